// The preview window PrvForm (class TPrvForm): the one window of a "/p" start.
// A borderless child of the host's preview area, sized to it, showing the
// built-in preview picture stretched over it. Besides that it only watches
// that the host's window still exists: a host whose process dies may take its
// window away without our child ever hearing of it, and the program must not
// stay behind without a window.
#pragma once
#include <cstdint>

#include "ui/app/application.h"
#include "ui/picture/bitmap.h"
#include "ui/platform/geometry.h"
#include "ui/widgets/form.h"
#include "ui/widgets/image.h"
#include "ui/widgets/timer.h"

namespace tavrel {

class TPrvForm;

// What a preview run owns: the values the entry sets and the window reads.
struct PreviewRun {
  int32_t PrvParent = 0;  // the host's window handle, as the command line gave it
  ui::Rect PrvRect;       // its screen rectangle, outer edges; zeros when it could not be read
  TPrvForm* PrvForm = nullptr;
  // A host that hands over its window (X11): the preview covers that window
  // and follows its size; once the scene fits it (HostFitsTheScene) the run
  // ends with `outgrown` set, for the scene to take its place.
  bool hosted = false;
  bool outgrown = false;
};

// Whether the scene fits a host's window of this size at the desktop's DPI
// (lowered as FittingDpi lowers it); a smaller one, such as a settings
// dialog's preview area, shows the preview picture.
bool HostFitsTheScene(int width, int height, int desktop_dpi);

// A 32-bit handle as the platform's handle: sign-extended, as 64-bit Windows
// widens window handles.
ui::NativeHandle HandleFromInt32(int32_t handle);

// The preview picture compiled into the program, decoded.
ui::Bitmap BuiltInPreview();

class TPrvForm : public ui::Form {
 public:
  TPrvForm(ui::Application& app, PreviewRun& run);

  // Handlers, named after their component and event.
  void FormResize(ui::Component& sender);
  void ParentTimerTimer(ui::Component& sender);

  ui::Image* Image1;
  // Looks once a second whether PrvParent is still a window.
  ui::Timer* ParentTimer;

 protected:
  // Makes the window a child of PrvParent: parent set, WS_POPUP cleared, WS_CHILD set.
  void CreateParams(ui::CreateParams& params) override;

 private:
  PreviewRun& run_;
};

}  // namespace tavrel
