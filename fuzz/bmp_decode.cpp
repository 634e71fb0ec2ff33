// Windows bitmap decoding: any bytes give a sound picture or the bitmap error,
// and nothing else leaves the decoder.
#include <exception>

#include "fuzz/picture_checks.h"
#include "ui/picture/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel_fuzz;
  try {
    RequireSoundPicture(ui::DecodeBmp({data, size}));
  } catch (const ui::Error& e) {
    Require(e.class_name() == "EInvalidGraphic", "a bad bitmap raises EInvalidGraphic", e.class_name());
    Require(std::string_view(e.what()) == "ビットマップイメージが不正です", "the bitmap error's text", e.what());
  } catch (const std::exception& e) {
    Broken("only the bitmap error leaves the decoder", e.what());
  }
  return 0;
}
