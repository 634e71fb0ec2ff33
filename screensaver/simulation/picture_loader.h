// The pictures the simulation asks for, loaded by whoever shows the scene.
// Either call may throw; the rules leave a consistent state behind and let the
// error reach the handler's caller.
#pragma once

namespace tavrel {

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // Loads person picture number `look` (0..3) into HitoImg[floor][slot].
  virtual void LoadPersonPicture(int floor, int slot, int look) = 0;
  // Loads the building picture of `scene` (1 busy, 2 quiet) into ImgBillding.
  virtual void LoadBuildingPicture(int scene) = 0;
};

}  // namespace tavrel
