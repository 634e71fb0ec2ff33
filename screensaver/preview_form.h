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

// Program-wide values of a preview start, set by the entry.
extern int32_t PrvParent;  // the host's window handle, as the command line gave it
extern ui::Rect PrvRect;   // its screen rectangle, outer edges; zeros when it could not be read
extern TPrvForm* PrvForm;

// A 32-bit handle as the platform's handle: sign-extended, as 64-bit Windows
// widens window handles.
ui::NativeHandle HandleFromInt32(int32_t handle);

// The preview picture compiled into the program, decoded.
ui::Bitmap BuiltInPreview();

class TPrvForm : public ui::Form {
 public:
  explicit TPrvForm(ui::Application& app);

  // Handlers, named after their component and event.
  void FormResize(ui::Component& sender);
  void ParentTimerTimer(ui::Component& sender);

  ui::Image* Image1;
  // Looks once a second whether PrvParent is still a window.
  ui::Timer* ParentTimer;

 protected:
  // Makes the window a child of PrvParent: parent set, WS_POPUP cleared, WS_CHILD set.
  void CreateParams(ui::CreateParams& params) override;
};

}  // namespace tavrel
