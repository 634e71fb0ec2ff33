#include "screensaver/tavrel_form.h"

#include <algorithm>
#include <iterator>

#include "screensaver/preview_form.h"
#include "screensaver/scene/builtin_pictures.h"
#include "screensaver/scene/data_dir.h"

namespace tavrel {

namespace {

constexpr const char kFace[] = "ＭＳ Ｐゴシック";

ui::Font BoldFont(int height, uint32_t color) { return ui::Font{ui::FontSpec{kFace, height, true}, color}; }

void Place(ui::Control* control, const Rect& r) { control->SetBounds(r.left, r.top, r.width, r.height); }

// Mirrors the model into the widgets when a handler ends, also when it ends
// on an error on its way to the application's guard, and tells the car timer
// what of the model's future it now knows.
class MirrorOnExit {
 public:
  explicit MirrorOnExit(TTavrelForm& form) : form_(form) {}
  ~MirrorOnExit() {
    form_.Mirror();
    form_.SpareQuietWakes();
  }
  MirrorOnExit(const MirrorOnExit&) = delete;
  MirrorOnExit& operator=(const MirrorOnExit&) = delete;

 private:
  TTavrelForm& form_;
};

}  // namespace

TTavrelForm::TTavrelForm(ui::Application& app, SceneOptions options)
    : Form(app, "TavrelForm", "TTavrelForm"),
      options_(std::move(options)),
      pictures_(picture_folder_, ImgBillding, HitoImg, options_.pictures) {
  // The window as designed. Its font comes first: every widget starts from it.
  SetBorderStyle(ui::BorderStyle::kNone);
  SetBorderIcons(0);
  SetWindowState(ui::WindowState::kMaximized);
  SetPosition(ui::FormPosition::kDesktopCenter);
  SetCaption("");
  SetBounds(244, 117, 700, 550);
  SetClientSize(700, 550);
  SetColor(ui::clr::kMaroon);
  SetFont(ui::Font{ui::FontSpec{kFace, 12, false}, ui::clr::kWindowText});
  SetKeyPreview(true);
  SetDesignDpi(kDesignDpi);

  // Drawn elements in stacking order, lowest first; then the two templates of
  // the call buttons and the timers.
  ImgBillding = Add<ui::Image>("ImgBillding");
  ImgBillding->SetBounds(0, 0, 700, 550);
  ImgBillding->SetStretch(true);
  ImgBillding->SetPicture(BuiltInBackdrop());

  LblManin = Add<ui::Label>("LblManin");
  LblManin->SetAutoSize(false);
  LblManin->SetBounds(496, 8, kDesignedManin.width, kDesignedManin.height);
  LblManin->SetFont(BoldFont(20, ui::clr::kFuchsia));
  LblManin->SetColor(ui::clr::kSilver);
  LblManin->SetCaption("満員");
  LblManin->SetVisible(false);
  LblManin->SetEnabled(false);

  ImgHaikei = Add<ui::Image>("ImgHaikei");
  ImgHaikei->SetBounds(150, 40, 400, 510);
  ImgHaikei->SetStretch(true);
  ImgHaikei->SetPicture(BuiltInShaft());

  ImgElv = Add<ui::Image>("ImgElv");
  ImgElv->SetBounds(173, 450, kDesignedElv.width, kDesignedElv.height);
  ImgElv->SetStretch(true);
  ImgElv->SetPicture(BuiltInCar());
  // The car moves every tick of ElvTimer with its panel riding on it, and
  // little else moves: kept as a picture of itself (or the window's overlay),
  // each move costs a copy instead of drawing the car and its panel again.
  SetMovingWidget(ImgElv);

  Label1 = Add<ui::Label>("Label1");
  Label1->SetAutoSize(false);
  Label1->SetBounds(8, 8, kDesignedLabel1.width, kDesignedLabel1.height);
  Label1->SetAlignment(ui::Alignment::kCenter);
  Label1->SetColor(ui::clr::kGray);
  Label1->SetFont(BoldFont(16, ui::clr::kRed));
  Label1->SetCaption("B");
  Label1->SetVisible(false);
  Label1->SetEnabled(false);

  LblKyakuCount = Add<ui::Label>("LblKyakuCount");
  LblKyakuCount->SetAutoSize(false);
  LblKyakuCount->SetBounds(233, 479, kDesignedKyakuCount.width, kDesignedKyakuCount.height);
  LblKyakuCount->SetAlignment(ui::Alignment::kCenter);
  LblKyakuCount->SetTransparent(true);
  LblKyakuCount->SetWordWrap(true);
  LblKyakuCount->SetFont(BoldFont(20, ui::clr::kPurple));
  LblKyakuCount->SetCaption("0人");

  LblElvManin = Add<ui::Label>("LblElvManin");
  LblElvManin->SetLeft(179);
  LblElvManin->SetTop(497);
  LblElvManin->SetTransparent(true);
  LblElvManin->SetFont(BoldFont(16, ui::clr::kPurple));
  LblElvManin->SetCaption("満員");

  ImgHito = Add<ui::Image>("ImgHito");
  ImgHito->SetBounds(32, 8, kDesignedHito.width, kDesignedHito.height);
  ImgHito->SetStretch(true);
  ImgHito->SetTransparent(true);
  ImgHito->SetPicture(BuiltInPerson());
  ImgHito->SetVisible(false);

  BitBtn1 = Add<ui::BitBtn>("BitBtn1");
  BitBtn1->SetBounds(56, 8, kDesignedBitBtn.width, kDesignedBitBtn.height);
  BitBtn1->SetFont(BoldFont(20, ui::clr::kRed));
  BitBtn1->SetCaption("↑");
  BitBtn1->SetVisible(false);
  BitBtn1->SetEnabled(false);

  BitBtn2 = Add<ui::BitBtn>("BitBtn2");
  BitBtn2->SetBounds(88, 8, kDesignedBitBtn.width, kDesignedBitBtn.height);
  BitBtn2->SetFont(BoldFont(20, ui::clr::kRed));
  BitBtn2->SetCaption("↓");
  BitBtn2->SetVisible(false);
  BitBtn2->SetEnabled(false);

  Timer1 = AddTimer("Timer1");
  Timer1->SetInterval(3000);
  Timer1->SetEnabled(false);
  Timer1->SetOnTimer([this](ui::Component& s) { Timer1Timer(s); });
  ElvTimer = AddTimer("ElvTimer");
  ElvTimer->SetInterval(100);
  ElvTimer->SetEnabled(true);
  ElvTimer->SetOnTimer([this](ui::Component& s) { ElvTimerTimer(s); });

  // Which elements end the scene on a click or a moved mouse. LblManin is
  // never shown, so its handler never runs; everything else takes its events
  // and does nothing with them.
  auto down = [this](ui::Component& s, ui::MouseButton b, ui::ShiftState k, int x, int y) {
    ImgHaikeiMouseDown(s, b, k, x, y);
  };
  auto move = [this](ui::Component& s, ui::ShiftState k, int x, int y) { ImgHaikeiMouseMove(s, k, x, y); };
  OnMouseDown = down;
  OnMouseMove = move;
  ImgBillding->OnMouseDown = down;
  ImgBillding->OnMouseMove = move;
  ImgHaikei->OnMouseDown = down;
  ImgHaikei->OnMouseMove = move;
  LblManin->OnMouseDown = down;

  if (options_.fit_to_window) {
    // Over every drawn widget; the buttons, drawn above, hide while it shows.
    ImgStill = Add<ui::Image>("ImgStill");
    ImgStill->SetBounds(0, 0, 700, 550);
    ImgStill->SetStretch(true);
    ImgStill->SetVisible(false);  // its picture is decoded when it is first shown
    ImgStill->OnMouseDown = down;
    ImgStill->OnMouseMove = move;
  }

  if (options_.window == SceneWindow::kOwnWindow) {
    // A window to try the scene in: framed, resizable, closed by its close box.
    SetBorderStyle(ui::BorderStyle::kSizeable);
    SetBorderIcons(ui::border_icons::kSystemMenu | ui::border_icons::kMinimize | ui::border_icons::kMaximize);
    SetWindowState(ui::WindowState::kNormal);
    SetCaption("タブレル");
    SetClientSize(1024, 768);
  }
  if (options_.window != SceneWindow::kFullScreen) OnResize = [this](ui::Component& s) { FormResize(s); };

  pictures_.SetReport([this](const std::exception& e) { App().HandleException(e); });

  OnCreate = [this](ui::Component& s) { FormCreate(s); };
  OnShow = [this](ui::Component& s) { FormShow(s); };
  OnClose = [this](ui::Component& s, ui::CloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](ui::Component& s, uint16_t& k, ui::ShiftState m) { FormKeyDown(s, k, m); };
}

ui::ScreenInfo TTavrelForm::SceneArea() const {
  ui::Platform& platform = App().GetPlatform();
  ui::ScreenInfo area = platform.Screen();
  if (options_.window == SceneWindow::kOwnWindow) {
    area.width = ClientWidth();
    area.height = ClientHeight();
  } else if (options_.window == SceneWindow::kHostWindow) {
    ui::Rect host;
    if (platform.GetWindowRect(options_.host, &host)) {
      area.width = host.Width();
      area.height = host.Height();
    }
  } else if (options_.monitor >= 0) {
    const std::vector<ui::MonitorInfo> monitors = platform.Monitors();
    if (static_cast<size_t>(options_.monitor) < monitors.size()) {
      const ui::MonitorInfo& m = monitors[static_cast<size_t>(options_.monitor)];
      area = {m.rect.Width(), m.rect.Height(), m.dpi};
    }
  }
  return area;
}

int TTavrelForm::ScalingDpi(int screen_dpi) {
  if (!options_.lower_dpi_to_fit) return screen_dpi;
  // Before the form is scaled its client area is the designed one: a window
  // of its own grows with the DPI it is scaled to.
  ui::ScreenInfo area = SceneArea();
  if (options_.window == SceneWindow::kOwnWindow) {
    area.width = area.width * area.dpi / kDesignDpi;
    area.height = area.height * area.dpi / kDesignDpi;
  }
  scene_dpi_ = FittingDpi(Screen{area.width, area.height, area.dpi});
  return scene_dpi_;
}

void TTavrelForm::FormCreate(ui::Component&) {
  MouseX0 = -1;
  MouseY0 = -1;

  // The scene is laid out for the area it is shown in, as if that were the screen.
  const ui::ScreenInfo screen = SceneArea();
  if (options_.window != SceneWindow::kOwnWindow) SetBounds(0, 0, screen.width, screen.height);
  const int dpi = options_.lower_dpi_to_fit ? scene_dpi_ : screen.dpi;
  LayOutDesigned(screen.width, screen.height, dpi);
  CreateRunTimeWidgets();
  InitSimulation(sim, geometry.simulation);
  Mirror();
  if (options_.fit_to_window && !SceneFits(Screen{screen.width, screen.height, dpi})) ShowStill(true);
}

void TTavrelForm::LayOutDesigned(int width, int height, int dpi) {
  laid_out_ = {width, height};
  for (auto& floor : mirrored_)
    for (MirroredPerson& m : floor) m.known = false;
  mirrored_lamps_.reset();
  mirrored_car_.reset();
  geometry = ComputeSceneGeometry(Screen{width, height, dpi}, Size{LblElvManin->Width(), LblElvManin->Height()});
  const SceneGeometry& g = geometry;
  Place(ImgBillding, g.ImgBillding);
  Place(ImgHaikei, g.ImgHaikei);
  Place(ImgElv, g.ImgElv);
  ImgHito->SetBounds(ImgHito->Left(), ImgHito->Top(), g.ImgHito.width, g.ImgHito.height);
  BitBtn1->SetLeft(g.call_column_left);
  BitBtn2->SetLeft(g.call_column_left);
}

void TTavrelForm::CreateRunTimeWidgets() {
  const SceneGeometry& g = geometry;
  auto make_button = [this](const char* name, const ui::BitBtn* from, const Rect& r) {
    ui::BitBtn* b = Add<ui::BitBtn>(name);
    Place(b, r);
    b->SetFont(from->GetFont());
    b->SetCaption(from->Caption());
    b->SetEnabled(false);
    return b;
  };
  for (int i = 0; i + 1 < kFloors; ++i) UpCallBtn[i] = make_button("", BitBtn1, g.UpCallBtn[i]);
  for (int i = 1; i < kFloors; ++i) DownCallBtn[i] = make_button("", BitBtn2, g.DownCallBtn[i]);
  // Their places come from the car panel, mirrored below.
  ElvUpBtn = make_button("", BitBtn1, Rect{0, 0, g.BitBtn1.width, g.BitBtn1.height});
  ElvDownBtn = make_button("", BitBtn2, Rect{0, 0, g.BitBtn1.width, g.BitBtn1.height});

  for (int i = 0; i < kFloors; ++i) {
    ui::Label* floor = Add<ui::Label>("");
    floor->SetAutoSize(false);
    floor->SetBounds(0, 0, Label1->Width(), Label1->Height());
    floor->SetColor(Label1->Color());
    floor->SetFont(Label1->GetFont());
    floor->SetCaption(i == 0 ? std::string("B") : std::to_string(i));
    floor->SetAlignment(ui::Alignment::kCenter);
    floor->SetEnabled(false);
    ElvFloorLbl[i] = floor;

    ui::Label* full = Add<ui::Label>("");
    full->SetAutoSize(false);
    Place(full, g.ManinLbl[i]);
    full->SetFont(LblManin->GetFont());
    full->SetCaption(LblManin->Caption());
    full->SetColor(LblManin->Color());
    full->SetEnabled(false);
    ManinLbl[i] = full;

    for (int s = 0; s < kSlotsPerFloor; ++s) {
      ui::Image* person = Add<ui::Image>("");
      person->SetBounds(0, 0, ImgHito->Width(), ImgHito->Height());
      person->SetStretch(true);
      person->SetTransparent(true);
      person->SetVisible(false);
      HitoImg[i][s] = person;
    }
  }
}

void TTavrelForm::Mirror() {
  MirrorLamps();
  MirrorCar();
  MirrorPersons();
}

void TTavrelForm::MirrorLamps() {
  MirroredLamps lamps;
  std::copy(std::begin(sim.UpCall), std::end(sim.UpCall), lamps.up);
  std::copy(std::begin(sim.DownCall), std::end(sim.DownCall), lamps.down);
  std::copy(std::begin(sim.FullLamp), std::end(sim.FullLamp), lamps.full);
  if (mirrored_lamps_ == lamps) return;
  for (int i = 0; i < kFloors; ++i) {
    if (UpCallBtn[i]) UpCallBtn[i]->SetEnabled(sim.UpCall[i]);
    if (DownCallBtn[i]) DownCallBtn[i]->SetEnabled(sim.DownCall[i]);
    ManinLbl[i]->SetEnabled(sim.FullLamp[i]);
  }
  mirrored_lamps_ = lamps;
}

void TTavrelForm::MirrorCar() {
  const SimulationGeometry& g = sim.geometry;
  const CarPanel& panel = sim.Panel;
  if (mirrored_car_ && mirrored_car_->top == sim.CarTop && mirrored_car_->panel == panel &&
      std::equal(std::begin(sim.CarCall), std::end(sim.CarCall), mirrored_car_->calls) &&
      mirrored_car_->up == sim.UpLamp && mirrored_car_->down == sim.DownLamp &&
      mirrored_car_->count == sim.KyakuCountText && mirrored_car_->full == sim.ElvManinText)
    return;
  ImgElv->SetBounds(g.car_left, sim.CarTop, g.car.width, g.car.height);
  for (int i = 0; i < kFloors; ++i) {
    Place(ElvFloorLbl[i], panel.ElvFloorLbl[i]);
    ElvFloorLbl[i]->SetEnabled(sim.CarCall[i]);
  }
  Place(ElvUpBtn, panel.ElvUpBtn);
  ElvUpBtn->SetEnabled(sim.UpLamp);
  Place(ElvDownBtn, panel.ElvDownBtn);
  ElvDownBtn->SetEnabled(sim.DownLamp);
  // Compared first: a caption is a string, and a tick must not build one.
  if (LblKyakuCount->Caption() != sim.KyakuCountText) LblKyakuCount->SetCaption(sim.KyakuCountText);
  Place(LblKyakuCount, panel.LblKyakuCount);
  if (LblElvManin->Caption() != sim.ElvManinText) LblElvManin->SetCaption(sim.ElvManinText);
  Place(LblElvManin, panel.LblElvManin);
  // Kept as the widgets now hold them, so that the comparison above builds
  // no string: the captions only change at stops.
  if (!mirrored_car_) mirrored_car_.emplace();
  MirroredCar& m = *mirrored_car_;
  m.top = sim.CarTop;
  m.panel = panel;
  std::copy(std::begin(sim.CarCall), std::end(sim.CarCall), m.calls);
  m.up = sim.UpLamp;
  m.down = sim.DownLamp;
  if (m.count != sim.KyakuCountText) m.count = sim.KyakuCountText;
  if (m.full != sim.ElvManinText) m.full = sim.ElvManinText;
}

void TTavrelForm::MirrorPersons() {
  const SimulationGeometry& g = sim.geometry;
  for (int f = 0; f < kFloors; ++f) {
    for (int s = 0; s < kSlotsPerFloor; ++s) {
      const PersonPicture& p = sim.HitoImg[f][s];
      const ui::Rect bounds = ui::Rect::FromBounds(p.left, p.top, g.person.width, g.person.height);
      MirroredPerson& m = mirrored_[f][s];
      if (m.known && m.visible == p.visible && m.bounds == bounds) continue;
      ui::Image* image = HitoImg[f][s];
      image->SetBounds(p.left, p.top, g.person.width, g.person.height);
      image->SetVisible(p.visible);
      m = {true, p.visible, bounds};
    }
  }
}

void TTavrelForm::FormShow(ui::Component&) {
  ui::Platform& platform = App().GetPlatform();
  App().HideApplicationWindow();
  if (options_.window == SceneWindow::kFullScreen) platform.ShowCursor(false);
  DataDir = DataDirFromProgramPath(App().ExeName());
  picture_folder_ = options_.data_folder.empty() ? PictureFolder(DataDir) : options_.data_folder;
  if (!picture_folder_.empty() && picture_folder_.back() != '/' && picture_folder_.back() != '\\')
    picture_folder_ += '/';
  SetImeMode(ui::ImeMode::kDisable);
  random_ = Pcg32Random(options_.seed.value_or(static_cast<uint64_t>(platform.TimeOfDayMs())));

  shown_ = true;
  StartSimulation();
}

void TTavrelForm::StartSimulation() {
  if (ShowsStill()) return;  // it starts when the scene fits again
  MirrorOnExit mirror(*this);
  ResetSimulation(sim, random_);
  // A failure here (building picture, clock text) ends the show before the
  // arrivals timer starts; the car timer runs by its own design setting.
  FormShowTail(sim, App().GetPlatform().LongTimeText(), pictures_);
  Timer1->SetInterval(3000);
  Timer1->SetEnabled(true);
  ElvTimer->SetEnabled(true);
}

void TTavrelForm::Timer1Timer(ui::Component&) {
  MirrorOnExit mirror(*this);
  tavrel::Timer1Timer(sim, App().GetPlatform().LongTimeText(), random_, pictures_);
}

void TTavrelForm::ElvTimerTimer(ui::Component&) {
  MirrorOnExit mirror(*this);
  // The ticks that came without a wake of their own run first, as they
  // would have on time: each only adds to the dwell.
  for (int n = ElvTimer->TicksPassedOver(); n > 0; --n) tavrel::ElvTimerTimer(sim);
  tavrel::ElvTimerTimer(sim);
}

void TTavrelForm::SpareQuietWakes() {
  if (!options_.spare_quiet_wakes) return;
  // No further than the next wave, which may change anything and looks again.
  const int ticks_to_a_wave = Timer1->Interval() / ElvTimer->Interval();
  ElvTimer->PassOver(QuietCarTicks(sim, ticks_to_a_wave));
}

void TTavrelForm::ImgHaikeiMouseDown(ui::Component&, ui::MouseButton, ui::ShiftState, int, int) {
  if (options_.input_ends_it) Close();
}

void TTavrelForm::FormKeyDown(ui::Component&, uint16_t&, ui::ShiftState) {
  if (options_.input_ends_it) Close();
}

void TTavrelForm::ImgHaikeiMouseMove(ui::Component&, ui::ShiftState, int x, int y) {
  if (!options_.input_ends_it) return;
  // The window gets a move when it appears under a resting pointer: the first
  // position is only recorded.
  if (MouseX0 == -1 && MouseY0 == -1) {
    MouseX0 = x;
    MouseY0 = y;
  } else if (x != MouseX0 || y != MouseY0) {
    Close();
  }
}

void TTavrelForm::FormClose(ui::Component&, ui::CloseAction&) {
  if (options_.window == SceneWindow::kFullScreen) App().GetPlatform().ShowCursor(true);
  // One scene of several (one per monitor): input on any ends them all.
  if (App().MainForm() != this) App().Terminate();
}

void TTavrelForm::FormResize(ui::Component&) {
  if (ClientWidth() == laid_out_.width && ClientHeight() == laid_out_.height) return;
  const int desktop_dpi = App().GetPlatform().Screen().dpi;
  if (options_.window == SceneWindow::kHostWindow && !HostFitsTheScene(ClientWidth(), ClientHeight(), desktop_dpi)) {
    // A host's window too small for the scene: the run gives way to the preview picture.
    layout_outdated_ = true;
    App().Terminate();
    return;
  }
  if (options_.lower_dpi_to_fit && options_.window == SceneWindow::kHostWindow &&
      FittingDpi(Screen{ClientWidth(), ClientHeight(), desktop_dpi}) != scene_dpi_) {
    // Another DPI suits the new size: the scene starts afresh, scaled to it.
    layout_outdated_ = true;
    App().Terminate();
    return;
  }
  // The scene laid out again for the new size, and started afresh in it.
  const int dpi = options_.lower_dpi_to_fit ? scene_dpi_ : desktop_dpi;
  LayOutDesigned(ClientWidth(), ClientHeight(), dpi);
  const SceneGeometry& g = geometry;
  for (int i = 0; i < kFloors; ++i) {
    if (UpCallBtn[i]) Place(UpCallBtn[i], g.UpCallBtn[i]);
    if (DownCallBtn[i]) Place(DownCallBtn[i], g.DownCallBtn[i]);
    Place(ManinLbl[i], g.ManinLbl[i]);
  }
  InitSimulation(sim, g.simulation);
  if (options_.fit_to_window) ShowStill(!SceneFits(Screen{ClientWidth(), ClientHeight(), dpi}));
  if (shown_)
    StartSimulation();
  else
    Mirror();
}

void TTavrelForm::ShowStill(bool still) {
  if (!ImgStill) return;
  ImgStill->SetBounds(0, 0, ClientWidth(), ClientHeight());
  if (still == ImgStill->Visible()) return;
  if (still && !ImgStill->GetPicture()) ImgStill->SetPicture(BuiltInPreview());
  ImgStill->SetVisible(still);
  // Buttons are drawn above pictures and labels: they hide behind nothing.
  for (ui::BitBtn* b : {ElvUpBtn, ElvDownBtn})
    if (b) b->SetVisible(!still);
  for (int i = 0; i < kFloors; ++i) {
    if (UpCallBtn[i]) UpCallBtn[i]->SetVisible(!still);
    if (DownCallBtn[i]) DownCallBtn[i]->SetVisible(!still);
  }
  if (still) {
    Timer1->SetEnabled(false);
    ElvTimer->SetEnabled(false);
  }
}

void TTavrelForm::CreateParams(ui::CreateParams& params) {
  Form::CreateParams(params);
  params.monitor = options_.monitor;
  params.layer = options_.layer;
  // Known once the form is scaled, before its window is made; the frame
  // sizes asked for before that do not depend on it.
  if (options_.fit_to_window && options_.window == SceneWindow::kOwnWindow && scene_dpi_ > 0) {
    const Size fits = SmallestFittingArea(scene_dpi_);
    params.min_client = {fits.width, fits.height};
  }
  if (options_.window != SceneWindow::kHostWindow) return;
  params.parent = options_.host;
  params.style &= ~ui::ws::kPopup;
  params.style |= ui::ws::kChild;
  params.fills_parent = true;
}

bool TTavrelForm::SysCommand(uint32_t command, intptr_t* result) {
  // The system asks the active window before it starts a screensaver; while
  // this scene runs it starts none. The command word is compared whole.
  if (command == ui::sc::kScreenSave) {
    *result = 1;
    return true;
  }
  return false;
}

}  // namespace tavrel
