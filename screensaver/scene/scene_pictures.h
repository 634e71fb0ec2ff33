// The picture files of the data folder, loaded into the scene window's picture
// widgets when the simulation asks for them. Names are built from the picture
// folder as the program found it; every load reads its file anew. A load
// that fails raises the widget layer's ui::Error and leaves the widget's
// picture as it was.
#pragma once
#include <exception>
#include <functional>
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

// What a program asks of the scene's picture loads beyond reading them.
struct ScenePictureHandling {
  // Reads and decodes a picture file; empty: ui::LoadPictureFile, anew each time.
  std::function<ui::Picture(const std::string& file)> load;
  // A building picture that fails to load is reported and the scene goes on
  // as if it had loaded: the picture shown before stays, the waves run and
  // the next switch of scene tries the file again. Off: the failure ends the
  // handler.
  bool building_failure_goes_on = false;
  // Every picture file that loaded, by name.
  std::function<void(const std::string& file)> loaded;
};

class ScenePictureFiles final : public PictureLoader {
 public:
  using PersonRow = ui::Image* [kSlotsPerFloor];
  // Keeps references: the widgets are made after this object, the picture
  // folder is set when the window is shown.
  ScenePictureFiles(const std::string& folder, ui::Image* const& building, const PersonRow* persons,
                    const ScenePictureHandling& handling)
      : folder_(folder), building_(building), persons_(persons), handling_(handling) {}

  // Where a building picture's failure goes when the scene goes on after it.
  void SetReport(std::function<void(const std::exception&)> report) { report_ = std::move(report); }

  void LoadPersonPicture(int floor, int slot, int look) override;
  void LoadBuildingPicture(int scene) override;

 private:
  void Load(ui::Image* image, const std::string& file);

  const std::string& folder_;
  ui::Image* const& building_;
  const PersonRow* persons_;
  const ScenePictureHandling& handling_;
  std::function<void(const std::exception&)> report_;
};

}  // namespace tavrel
