// The scene window TavrelForm (class TTavrelForm): the one window of a "/s"
// start. It covers the screen with the building picture, puts the
// shaft-and-floors drawing at the bottom centre, runs the elevator simulation
// from its two timers and closes on a key, a click or a moved mouse.
//
// The simulation lives in a plain Simulation object; after every handler,
// also one that ends on an error, the form copies the state into its widgets
// (Mirror), so the widgets always show the model. The widget setters skip
// values that did not change, so a car tick redraws only what moved.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "screensaver/scene/geometry.h"
#include "screensaver/scene/scene_pictures.h"
#include "screensaver/simulation/simulation.h"
#include "ui/app/application.h"
#include "ui/widgets/button.h"
#include "ui/widgets/form.h"
#include "ui/widgets/image.h"
#include "ui/widgets/label.h"
#include "ui/widgets/timer.h"

namespace tavrel {

// Where the scene is shown.
enum class SceneWindow {
  kFullScreen,  // borderless over the whole screen, pointer hidden (the Windows "/s")
  kOwnWindow,   // a resizable window of 1024 x 768 with a title bar, ended by closing it
  kHostWindow,  // a screensaver host's window, `host`, laid out as if it were the screen
};

struct SceneOptions {
  // Replaces the clock's seed (tools and tests that need a repeatable run).
  std::optional<uint64_t> seed;
  // Spares the program the wakes of car ticks that would change nothing
  // (the car dwelling or resting at a floor, until the next wave): they run
  // when it is awake next, before anything else, so the scene is the same
  // moment by moment, with about a third fewer wakes. Off: every tick wakes
  // it, as on Windows.
  bool spare_quiet_wakes = false;
  // The folder holding the six pictures; empty: TavrelData beside the program.
  std::string data_folder;
  // A key, a click or a moved mouse ends the scene (where the user, not a
  // host, owns the input).
  bool input_ends_it = true;
  SceneWindow window = SceneWindow::kFullScreen;
  ui::NativeHandle host = 0;
  // How the scene meets its pictures. By default as on Windows: every load
  // reads its file anew, and a building picture that fails ends its handler
  // (no arrivals wave, the scene shown stays and the load is tried again on
  // the next tick).
  ScenePictureHandling pictures;
  // Lays the scene out, template fonts and sizes included, at the DPI
  // FittingDpi chooses: the screen's own wherever the drawing fits at it;
  // where it would not (a high DPI setting makes the drawing taller than the
  // screen), the highest lower one, not below 96, at which it fits. Off:
  // laid out at the screen's DPI whatever it cuts.
  bool lower_dpi_to_fit = true;
  // Fits the scene to its window, as the Linux program does: besides the DPI
  // lowered as above, the still picture shown instead where the scene does
  // not fit at all, and a window of its own no smaller than the scene needs.
  // Off: the scene is drawn however much of it the window cuts, as on Windows.
  bool fit_to_window = false;
  // A full-screen scene covers this monitor (an index into
  // Platform::Monitors(); -1: the primary one, the screen), in this layer.
  int monitor = -1;
  ui::WindowLayer layer = ui::WindowLayer::kNormal;
  // A full-screen run covers every monitor, each with a scene of its own laid
  // out for its size (a form per monitor, the first the main one), also as
  // monitors come and go (Platform::WatchMonitors); closing any of them ends
  // the run.
  bool every_monitor = false;
};

class TTavrelForm : public ui::Form {
 public:
  explicit TTavrelForm(ui::Application& app, SceneOptions options = {});

  // Handlers, named after their component and event.
  void FormCreate(ui::Component& sender);
  void FormShow(ui::Component& sender);
  void Timer1Timer(ui::Component& sender);
  void ElvTimerTimer(ui::Component& sender);
  void ImgHaikeiMouseDown(ui::Component& sender, ui::MouseButton button, ui::ShiftState shift, int x, int y);
  void FormKeyDown(ui::Component& sender, uint16_t& key, ui::ShiftState shift);
  void ImgHaikeiMouseMove(ui::Component& sender, ui::ShiftState shift, int x, int y);
  void FormClose(ui::Component& sender, ui::CloseAction& action);

  // Copies the simulation's state into the widgets.
  void Mirror();
  // Tells the car timer how many of its coming ticks would change nothing
  // (spare_quiet_wakes), after every handler that touched the model.
  void SpareQuietWakes();
  // A window of our own or a host's changed size: the scene is laid out for
  // the new size and started afresh. A host's window that became too low for
  // the scene ends the run (LayoutOutdated) for the preview to take its place.
  void FormResize(ui::Component& sender);
  bool LayoutOutdated() const { return layout_outdated_; }
  // The scene does not fit its window: the still picture covers it and the
  // simulation waits (fit_to_window only).
  bool ShowsStill() const { return ImgStill != nullptr && ImgStill->Visible(); }

  // Designed elements, in their order of declaration.
  ui::Image* ImgHaikei;
  ui::BitBtn* BitBtn1;
  ui::BitBtn* BitBtn2;
  ui::Image* ImgElv;
  ui::Image* ImgHito;
  ui::Label* Label1;
  ui::Timer* Timer1;
  ui::Timer* ElvTimer;
  ui::Label* LblKyakuCount;
  ui::Label* LblManin;
  ui::Label* LblElvManin;
  ui::Image* ImgBillding;

  // Created by FormCreate. UpCallBtn[5] and DownCallBtn[0] stay null: the top
  // floor has no up call and the bottom floor no down call.
  ui::BitBtn* UpCallBtn[kFloors] = {};
  ui::BitBtn* DownCallBtn[kFloors] = {};
  ui::BitBtn* ElvUpBtn = nullptr;
  ui::BitBtn* ElvDownBtn = nullptr;
  ui::Label* ElvFloorLbl[kFloors] = {};
  // The still picture, made only where the scene fits its window (fit_to_window).
  ui::Image* ImgStill = nullptr;
  ui::Label* ManinLbl[kFloors] = {};
  ui::Image* HitoImg[kFloors][kSlotsPerFloor] = {};

  // Program-wide values of the scene.
  int32_t MouseX0 = -1;
  int32_t MouseY0 = -1;
  std::string DataDir;
  SceneGeometry geometry;
  Simulation sim;

 protected:
  bool SysCommand(uint32_t command, intptr_t* result) override;
  int ScalingDpi(int screen_dpi) override;
  // A host's window: drawn into as the scene's own, the host keeping its input.
  void CreateParams(ui::CreateParams& params) override;

 private:
  void CreateRunTimeWidgets();
  // Mirror's parts; each touches its widgets only when the model changed
  // what they show since it last did.
  void MirrorLamps();
  void MirrorCar();
  void MirrorPersons();
  // Sizes and places the designed elements for an area of this size.
  void LayOutDesigned(int width, int height, int dpi);
  // The show's reset, clock rule and timers.
  void StartSimulation();
  // The area the scene is laid out in, as if it were the screen, with the
  // desktop's DPI there.
  ui::ScreenInfo SceneArea() const;
  // The still picture over everything, the timers stopped; or the scene again.
  void ShowStill(bool still);

  SceneOptions options_;
  Pcg32Random random_{0};
  std::string picture_folder_;  // ends in a path separator
  ScenePictureFiles pictures_;
  ui::Size laid_out_;  // the area FormCreate laid the scene out for
  int scene_dpi_ = 0;  // the DPI the scene is laid out at (lower_dpi_to_fit)
  bool layout_outdated_ = false;
  bool shown_ = false;
  // What Mirror last gave each passenger's picture: a tick then touches only
  // the few that changed, not all sixty widgets.
  struct MirroredPerson {
    bool known = false;
    bool visible = false;
    ui::Rect bounds;
  };
  MirroredPerson mirrored_[kFloors][kSlotsPerFloor];
  // What Mirror last gave the hall lamps, and the car with all that rides
  // on it: a tick that changed neither (the car standing, or only moving)
  // touches none of those widgets.
  struct MirroredLamps {
    bool up[kFloors] = {};
    bool down[kFloors] = {};
    bool full[kFloors] = {};
    bool operator==(const MirroredLamps&) const = default;
  };
  struct MirroredCar {
    int32_t top = 0;
    CarPanel panel;
    bool calls[kFloors] = {};
    bool up = false;
    bool down = false;
    std::string count;
    std::string full;
  };
  std::optional<MirroredLamps> mirrored_lamps_;
  std::optional<MirroredCar> mirrored_car_;
};

}  // namespace tavrel
