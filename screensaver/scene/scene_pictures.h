// The picture files of the data folder, loaded into the scene window's picture
// widgets when the simulation asks for them. Names are built from the data
// folder root as the program found it; every load reads its file anew. A load
// that fails raises the widget layer's ui::Error and leaves the widget's
// picture as it was.
#pragma once
#include <string>

#include "screensaver/simulation/geometry_input.h"
#include "screensaver/simulation/picture_loader.h"
#include "ui/widgets/image.h"

namespace tavrel {

// data_dir + "TavrelData\Billding<scene>.jpg" and "TavrelData\Hito<look>.bmp".
std::string BuildingPictureName(const std::string& data_dir, int scene);
std::string PersonPictureName(const std::string& data_dir, int look);

class ScenePictureFiles final : public PictureLoader {
 public:
  using PersonRow = ui::Image* [kSlotsPerFloor];
  // Keeps references: the widgets are made after this object, the data folder
  // root is set when the window is shown.
  ScenePictureFiles(const std::string& data_dir, ui::Image* const& building, const PersonRow* persons)
      : data_dir_(data_dir), building_(building), persons_(persons) {}

  void LoadPersonPicture(int floor, int slot, int look) override;
  void LoadBuildingPicture(int scene) override;

 private:
  const std::string& data_dir_;
  ui::Image* const& building_;
  const PersonRow* persons_;
};

}  // namespace tavrel
