#include "tools/tavrel-snapshot/jpeg_file.h"

#include <fstream>
#include <stdexcept>

// The encoder the picture tests build their JPEGs with: libjpeg at full
// chroma resolution, so the lamps' thin red and fuchsia strokes stay sharp.
#include "ui/tests/picture_test_files.h"

namespace tavrel {

void WriteJpeg(const std::string& path, const ui::Bitmap& picture, int quality) {
  const std::vector<uint8_t> bytes = ui::test::EncodeJpeg(picture, quality);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace tavrel
