// tavrel-artgen --out <repo-root>: (re)writes every picture of the system from
// code alone, with fixed seeds, so the committed files can be regenerated and
// reviewed as a diff of this program.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/artgen/artwork.h"
#include "tools/artgen/writers.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tavrel-artgen --out <repository root>\n");
  return 2;
}

void Report(const std::string& path, size_t bytes) { std::printf("%8zu  %s\n", bytes, path.c_str()); }

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  artgen::WriteFile(path, bytes);
  Report(path, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--out") != 0) return Usage();
  std::string root = argv[2];
  if (!root.empty() && root.back() != '/') root += '/';
  try {
    using namespace artgen;
    const std::string pictures = root + "screensaver/pictures/";
    const std::string data = root + "data/TavrelData/";

    // Flat colours and one-pixel lines must survive the JPEG round trip.
    const JpegOptions exact{100, true};
    const JpegOptions photo{92, false};

    Canvas shaft = DrawShaftAndFloors();
    Canvas car = DrawCar();
    Write(pictures + "haikei.jpg", EncodeJpeg(shaft, exact));
    Write(pictures + "elv.jpg", EncodeJpeg(car, exact));
    Write(pictures + "hito.bmp", EncodeBmp8(DrawTemplatePerson()));

    Canvas night = DrawNightSkyline(733, 550);
    Write(pictures + "billding.jpg", EncodeJpeg(night, photo));

    Canvas day = DrawDaySkyline(1280, 960);
    Write(data + "Billding1.jpg", EncodeJpeg(day, JpegOptions{86, false}));
    Write(data + "Billding2.jpg", EncodeJpeg(DrawEveningSkyline(1280, 960), JpegOptions{86, false}));
    for (int k = 0; k < 4; ++k)
      Write(data + "Hito" + std::to_string(k) + ".bmp", EncodeBmp8(DrawPerson(k)));

    // preview.jpg is rendered from the running scene by tavrel-snapshot (README.md).

    IconImage24 icon = DrawProgramIcon();
    Write(root + "screensaver/res/tavrel.ico", EncodeIco24(icon.canvas, icon.opaque));
    IconImage4 setup = DrawInstallerIcon();
    Write(root + "installer/res/setup.ico", EncodeIco4(setup.picture, setup.opaque));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavrel-artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
