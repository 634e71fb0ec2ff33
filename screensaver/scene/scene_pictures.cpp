/*
 * Builds picture file names from the folder and puts the pictures into the person and building
 * widgets. Both requests go through Load, which prefers the supplied loader and announces the file
 * name only after the widget has its picture.
 */
#include "screensaver/scene/scene_pictures.h"

namespace tavrel {

std::string PictureFolder(const std::string& data_dir) { return data_dir + "TavrelData\\"; }

std::string BuildingPictureName(const std::string& folder, int scene) {
  return folder + "Billding" + std::to_string(scene) + ".jpg";
}

std::string PersonPictureName(const std::string& folder, int look) {
  return folder + "Hito" + std::to_string(look) + ".bmp";
}

void ScenePictureFiles::Load(ui::Image* image, const std::string& file) {
  if (handling_.load)
    image->SetPicture(handling_.load(file));
  else
    image->LoadFromFile(file);
  if (handling_.loaded) handling_.loaded(file);
}

void ScenePictureFiles::LoadPersonPicture(int floor, int slot, int look) {
  Load(persons_[floor][slot], PersonPictureName(folder_, look));
}

void ScenePictureFiles::LoadBuildingPicture(int scene) {
  try {
    Load(building_, BuildingPictureName(folder_, scene));
  } catch (const std::exception& e) {
    // Going on needs both the switch and a report to receive the error; otherwise it reaches the
    // caller.
    if (!handling_.building_failure_goes_on || !report_) throw;
    report_(e);
  }
}

}  // namespace tavrel
