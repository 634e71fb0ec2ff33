#include "screensaver/scene/scene_pictures.h"

namespace tavrel {

std::string PictureFolder(const std::string& data_dir) { return data_dir + "TavrelData\\"; }

std::string BuildingPictureName(const std::string& folder, int scene) {
  return folder + "Billding" + std::to_string(scene) + ".jpg";
}

std::string PersonPictureName(const std::string& folder, int look) {
  return folder + "Hito" + std::to_string(look) + ".bmp";
}

void ScenePictureFiles::LoadPersonPicture(int floor, int slot, int look) {
  persons_[floor][slot]->LoadFromFile(PersonPictureName(folder_, look));
}

void ScenePictureFiles::LoadBuildingPicture(int scene) {
  building_->LoadFromFile(BuildingPictureName(folder_, scene));
}

}  // namespace tavrel
