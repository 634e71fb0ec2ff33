#include "screensaver/scene/scene_pictures.h"

namespace tavrel {

namespace {

std::string DataFile(const std::string& data_dir, const char* stem, int number, const char* extension) {
  std::string name = data_dir;
  name.append("TavrelData\\").append(stem).append(std::to_string(number)).append(extension);
  return name;
}

}  // namespace

std::string BuildingPictureName(const std::string& data_dir, int scene) {
  return DataFile(data_dir, "Billding", scene, ".jpg");
}

std::string PersonPictureName(const std::string& data_dir, int look) {
  return DataFile(data_dir, "Hito", look, ".bmp");
}

void ScenePictureFiles::LoadPersonPicture(int floor, int slot, int look) {
  persons_[floor][slot]->LoadFromFile(PersonPictureName(data_dir_, look));
}

void ScenePictureFiles::LoadBuildingPicture(int scene) {
  building_->LoadFromFile(BuildingPictureName(data_dir_, scene));
}

}  // namespace tavrel
