// The application object: title, forms with the main-window rule, the message
// loop, and the error guard around every event handler.
//
//   ui::Application app(platform);
//   app.SetTitle("タブレル");
//   app.CreateForm<TTavrelForm>();   // first form: the main form, window made at once
//   app.Run();                       // shows it, dispatches until it closes
//
// An error escaping a handler is reported in a modal box captioned with the
// title (stop icon, OK, the message followed by "." unless it ends with "." or
// "。"), and the loop goes on with the next event. Timers keep ticking while
// such a box is open; a report that comes up while one is already open is
// dropped rather than stacked, so a failing timer cannot pile up boxes behind
// the first.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/compositor/text_cache.h"
#include "ui/platform/platform.h"
#include "ui/widgets/form.h"

namespace ui {

class Application {
 public:
  explicit Application(Platform& platform);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Platform& GetPlatform() const { return platform_; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Constructs the form (its design), scales it to the screen's DPI, runs its
  // OnCreate under the error guard; the first form becomes the main form and
  // gets its native window at once (hidden). Errors making that window reach
  // the caller.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T* raw = form.get();
    AdoptForm(std::move(form));
    return raw;
  }
  Form* MainForm() const { return main_form_; }
  // Destroys a form and its window; not from within the form's own handlers.
  // The main form's part passes to the earliest form left, and without one
  // the loop ends as when the main form closes.
  void DestroyForm(Form* form);

  // Shows the main form and dispatches until it closes; returns at once
  // without a main form.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The application's own window (taskbar entry); once hidden it stays hidden,
  // also when the main form is shown.
  void HideApplicationWindow();
  bool ApplicationWindowHidden() const { return app_window_hidden_; }
  std::string ExeName() const { return platform_.ProgramFilePath(); }

  // Runs f; an error escaping it goes to HandleException.
  template <class F>
  void Guard(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
  // The default report, or OnException when set.
  void HandleException(const std::exception& e);
  std::function<void(const std::exception&)> OnException;
  // The default report's box with this text: one at a time, a report that
  // comes while one is open is dropped.
  void ReportInBox(const std::string& text);

  // A modal message box over the active form: the system's, or a form of
  // ours where the system has none (the other forms then take no input, their
  // timers go on).
  void ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxIcon icon);
  // The message box form while one is open, else null.
  Form* ModalForm() const { return modal_form_; }

  // Draws what changed on every form (after each event), under the guard.
  void UpdateFrames();
  TextCache& Texts() { return texts_; }

 private:
  void AdoptForm(std::unique_ptr<Form> form);

  Platform& platform_;
  std::string title_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* main_form_ = nullptr;
  bool terminated_ = false;
  bool app_window_hidden_ = false;
  bool reporting_ = false;
  Form* modal_form_ = nullptr;
  TextCache texts_;
};

}  // namespace ui
