// The installer's window TForm1 (Form1): the label that invites the install,
// the install and cancel buttons, and the install run from the install button.
#pragma once
#include <string>

#include "installer/install_plan.h"
#include "ui/app/application.h"
#include "ui/widgets/button.h"
#include "ui/widgets/form.h"
#include "ui/widgets/label.h"

namespace tavrel {

class TForm1 : public ui::Form {
 public:
  // fs is where the install copies and what opens the read-me; it outlives the form.
  TForm1(ui::Application& app, FileSystem& fs);

  ui::Label* Label1;
  ui::Button* ButtonInst;
  ui::Button* ButtonCancel;

  void FormCreate(ui::Component& sender);
  void ButtonCancelClick(ui::Component& sender);
  void ButtonInstClick(ui::Component& sender);

  // The distribution folder, with its trailing separator; set by FormCreate.
  const std::string& SrcDir() const { return src_dir_; }

 private:
  FileSystem& fs_;
  std::string src_dir_;
};

// The one window of the installer while it runs; null before and after.
extern TForm1* Form1;

}  // namespace tavrel
