// The picture files of the data folder, loaded into the scene window's picture
// widgets when the simulation asks for them. Names are built from the picture
// folder as the program found it; every load reads its file anew. A load
// that fails raises the widget layer's ui::Error and leaves the widget's
// picture as it was.
#pragma once
#include <string>

#include "screensaver/simulation/geometry_input.h"
#include "screensaver/simulation/picture_loader.h"
#include "ui/widgets/image.h"

namespace tavrel {

// The folder of the pictures beside the program: data_dir + "TavrelData\".
std::string PictureFolder(const std::string& data_dir);
// folder + "Billding<scene>.jpg" and folder + "Hito<look>.bmp"; the folder
// ends in a path separator.
std::string BuildingPictureName(const std::string& folder, int scene);
std::string PersonPictureName(const std::string& folder, int look);

class ScenePictureFiles final : public PictureLoader {
 public:
  using PersonRow = ui::Image* [kSlotsPerFloor];
  // Keeps references: the widgets are made after this object, the picture
  // folder is set when the window is shown.
  ScenePictureFiles(const std::string& folder, ui::Image* const& building, const PersonRow* persons)
      : folder_(folder), building_(building), persons_(persons) {}

  void LoadPersonPicture(int floor, int slot, int look) override;
  void LoadBuildingPicture(int scene) override;

 private:
  const std::string& folder_;
  ui::Image* const& building_;
  const PersonRow* persons_;
};

}  // namespace tavrel
