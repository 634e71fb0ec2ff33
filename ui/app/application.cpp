#include "ui/app/application.h"

#include <algorithm>

#include "ui/app/full_stop.h"
#include "ui/app/message_box_form.h"

namespace ui {

Application::Application(Platform& platform) : platform_(platform), texts_(platform) {}

Application::~Application() {
  // Forms go before the platform's windows are torn down; the main form last,
  // as it owns the others' place in the window hierarchy.
  while (!forms_.empty()) forms_.pop_back();
}

void Application::SetTitle(const std::string& title) {
  title_ = title;
  platform_.SetApplicationTitle(title);
}

void Application::AdoptForm(std::unique_ptr<Form> form) {
  Form* raw = form.get();
  forms_.push_back(std::move(form));
  raw->ScaleForDpi(raw->ScalingDpi(platform_.Screen().dpi));
  Guard([&] {
    if (raw->OnCreate) raw->OnCreate(*raw);
  });
  if (!main_form_) {
    main_form_ = raw;
    raw->HandleNeeded();
  }
}

void Application::DestroyForm(Form* form) {
  auto it = std::find_if(forms_.begin(), forms_.end(), [form](const std::unique_ptr<Form>& f) { return f.get() == form; });
  if (it == forms_.end()) return;
  const std::unique_ptr<Form> gone = std::move(*it);
  forms_.erase(it);
  if (main_form_ != form) return;
  main_form_ = nullptr;
  for (const std::unique_ptr<Form>& f : forms_)
    if (f.get() != modal_form_) {
      main_form_ = f.get();
      break;
    }
  if (!main_form_) Terminate();
}

void Application::Run() {
  if (!main_form_) return;
  main_form_->Show();
  if (!terminated_) platform_.RunMessageLoop();
}

void Application::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  platform_.PostQuit();
}

void Application::HideApplicationWindow() {
  app_window_hidden_ = true;
  platform_.ShowApplicationWindow(false);
}

void Application::ShowMessageBox(const std::string& text, const std::string& caption,
                             MessageBoxIcon icon) {
  if (platform_.MessageBoxesDrawnByForms()) {
    // Kept among the forms while open, so every event redraws it too.
    auto box = std::make_unique<MessageBoxForm>(*this, text, caption, icon);
    MessageBoxForm* raw = box.get();
    forms_.push_back(std::move(box));
    Form* outer = modal_form_;
    modal_form_ = raw;
    raw->Show();
    platform_.RunModalLoop([raw] { return !raw->Visible(); });
    modal_form_ = outer;
    std::erase_if(forms_, [raw](const std::unique_ptr<Form>& f) { return f.get() == raw; });
    return;
  }
  NativeHandle owner = 0;
  if (main_form_ && main_form_->Visible()) owner = main_form_->Handle();
  platform_.ShowMessageBox(owner, text, caption, icon);
}

void Application::HandleException(const std::exception& e) {
  if (OnException) {
    OnException(e);
    return;
  }
  ReportInBox(WithFullStop(e.what()));
}

void Application::ReportInBox(const std::string& text) {
  // One report at a time: the box runs its own loop in which timers keep
  // ticking, and a handler failing on every tick would otherwise stack boxes.
  if (reporting_) return;
  reporting_ = true;
  ShowMessageBox(text, title_, MessageBoxIcon::kStop);
  reporting_ = false;
}

void Application::UpdateFrames() {
  // Painting runs under the same guard as the handler before it: a failure
  // while painting (a font that cannot be made, memory for a picture, a
  // framebuffer the system refuses) is reported like the handler's own instead
  // of unwinding through the window procedure, and the next event paints again.
  // By index: a report adds its box form to forms_ and takes it away again.
  for (size_t i = 0; i < forms_.size(); ++i) {
    Form* form = forms_[i].get();
    Guard([form] { form->UpdateFrame(); });
  }
}

}  // namespace ui
