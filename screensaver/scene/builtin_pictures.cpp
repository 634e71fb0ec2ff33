#include "screensaver/scene/builtin_pictures.h"

#include <span>

#include "ui/picture/picture_file.h"

extern "C" {
extern const unsigned char tavrel_billding_jpg[];
extern const unsigned long tavrel_billding_jpg_size;
extern const unsigned char tavrel_haikei_jpg[];
extern const unsigned long tavrel_haikei_jpg_size;
extern const unsigned char tavrel_elv_jpg[];
extern const unsigned long tavrel_elv_jpg_size;
extern const unsigned char tavrel_hito_bmp[];
extern const unsigned long tavrel_hito_bmp_size;
}

namespace tavrel {

namespace {

ui::Bitmap Decode(const unsigned char* bytes, unsigned long size, const char* extension) {
  return ui::DecodePicture(std::span<const uint8_t>(bytes, size), extension);
}

}  // namespace

ui::Bitmap BuiltInBackdrop() { return Decode(tavrel_billding_jpg, tavrel_billding_jpg_size, ".jpg"); }
ui::Bitmap BuiltInShaft() { return Decode(tavrel_haikei_jpg, tavrel_haikei_jpg_size, ".jpg"); }
ui::Bitmap BuiltInCar() { return Decode(tavrel_elv_jpg, tavrel_elv_jpg_size, ".jpg"); }
ui::Bitmap BuiltInPerson() { return Decode(tavrel_hito_bmp, tavrel_hito_bmp_size, ".bmp"); }

}  // namespace tavrel
