// Checks the committed picture files against the geometry the scene relies on:
// the shaft drawing's ranges and colours, the car, the person bitmaps' format
// and background, the sizes of the backdrops and the two icons' layout.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kRoot = TAVREL_SOURCE_DIR "/";

// A case's name in test listings: its file's path with every separator as "_".
std::string FileCaseName(std::string path) {
  for (char& c : path)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return path;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rgb {
  int r, g, b;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb At(int x, int y) const {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

struct JpegFailure {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegFailure*>(cinfo->err)->jump, 1); }

// Decoded as the program's reader does, with libjpeg's default settings.
Picture LoadJpeg(const std::string& path) {
  std::vector<uint8_t> bytes = ReadAll(path);
  Picture pic;
  if (bytes.empty()) return pic;
  jpeg_decompress_struct cinfo{};
  JpegFailure failure{};
  cinfo.err = jpeg_std_error(&failure.mgr);
  failure.mgr.error_exit = OnJpegError;
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return Picture{};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  pic.width = int(cinfo.output_width);
  pic.height = int(cinfo.output_height);
  pic.rgb.resize(size_t(pic.width) * size_t(pic.height) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pic.rgb.data() + size_t(cinfo.output_scanline) * size_t(pic.width) * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return pic;
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
  return v;
}

int MaxDiff(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBrown{190, 121, 47};
constexpr Rgb kGrey{51, 51, 51};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kSand{245, 223, 153};
constexpr Rgb kLime{160, 255, 65};
// Flat colours survive the JPEG round trip within a few levels; the worst
// pixels sit in blocks shared with the speckled sand.
constexpr int kFlatTolerance = 4;

constexpr int kBandTop[6] = {3, 83, 163, 243, 323, 403};
constexpr int kBandBottom[6] = {77, 157, 237, 317, 397, 476};
constexpr int kLabelBottom[6] = {77, 157, 237, 317, 397, 475};

class ShaftDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { drawing_ = new Picture(LoadJpeg(kRoot + "screensaver/pictures/haikei.jpg")); }
  static void TearDownTestSuite() { delete drawing_; }

  // What each pixel must be; the label glyphs and the sand are checked apart.
  enum Kind { kFlat, kLabel, kSandBand };
  static Kind Expect(int x, int y, Rgb& colour) {
    colour = kBlack;
    if (x >= 23 && x <= 117 && y >= 2 && y <= 477) {
      colour = kGrey;
      return kFlat;
    }
    for (int i = 0; i < 6; ++i) {
      if (x >= 1 && x <= 17 && y >= kBandTop[i] && y <= kLabelBottom[i]) return kLabel;
      if (x >= 123 && x <= 397 && y >= kBandTop[i] && y <= kBandBottom[i]) return kSandBand;
    }
    return kFlat;
  }
  static Picture* drawing_;
};
Picture* ShaftDrawing::drawing_ = nullptr;

TEST_F(ShaftDrawing, IsFourHundredByFiveHundredTen) {
  ASSERT_EQ(drawing_->width, 400);
  ASSERT_EQ(drawing_->height, 510);
}

// Every pixel of the shaft, borders, separators, floor lines, top rows and
// bottom band, so a range off by one row shows up.
TEST_F(ShaftDrawing, FlatElementsHoldTheirColourToThePixel) {
  ASSERT_EQ(drawing_->width, 400);
  int failures = 0;
  for (int y = 0; y < 510; ++y)
    for (int x = 0; x < 400; ++x) {
      Rgb want{};
      if (Expect(x, y, want) != kFlat) continue;
      Rgb got = drawing_->At(x, y);
      if (MaxDiff(got, want) > kFlatTolerance && failures++ < 10)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << got.r << "," << got.g << "," << got.b
                      << " instead of " << want.r << "," << want.g << "," << want.b;
    }
  EXPECT_EQ(failures, 0);
}

TEST_F(ShaftDrawing, FloorLinesAreFiveBlackRowsCentredOnEachStorey) {
  ASSERT_EQ(drawing_->width, 400);
  for (int centre : {80, 160, 240, 320, 400}) {
    for (int y = centre - 2; y <= centre + 2; ++y)
      for (int x : {1, 9, 17, 123, 128, 260, 397})
        EXPECT_LE(MaxDiff(drawing_->At(x, y), kBlack), kFlatTolerance) << "line " << centre << " at " << x << "," << y;
    // The rows just outside the line are band again, and the shaft is never crossed.
    EXPECT_GT(drawing_->At(260, centre - 3).r, 150) << centre;
    EXPECT_GT(drawing_->At(260, centre + 3).r, 150) << centre;
    EXPECT_LE(MaxDiff(drawing_->At(70, centre), kGrey), kFlatTolerance) << centre;
  }
  // Floor "B" stands 3 rows inside the bottom band, which begins at row 477.
  EXPECT_GT(drawing_->At(260, 476).r, 150);
  EXPECT_LE(MaxDiff(drawing_->At(260, 477), kBlack), kFlatTolerance);
  EXPECT_LE(MaxDiff(drawing_->At(70, 477), kGrey), kFlatTolerance);
  EXPECT_LE(MaxDiff(drawing_->At(70, 478), kBlack), kFlatTolerance);
}

TEST_F(ShaftDrawing, FloorBandsAreSandSpeckleAveragingTheSandColour) {
  ASSERT_EQ(drawing_->width, 400);
  for (int band = 0; band < 6; ++band) {
    double sum[3] = {}, sum2 = 0;
    int n = 0;
    for (int y = kBandTop[band]; y <= kBandBottom[band]; ++y)
      for (int x = 123; x <= 397; ++x) {
        Rgb p = drawing_->At(x, y);
        sum[0] += p.r;
        sum[1] += p.g;
        sum[2] += p.b;
        sum2 += double(p.g) * p.g;
        ++n;
      }
    double mean_g = sum[1] / n;
    EXPECT_NEAR(sum[0] / n, kSand.r, 3) << "band " << band;
    EXPECT_NEAR(mean_g, kSand.g, 3) << "band " << band;
    EXPECT_NEAR(sum[2] / n, kSand.b, 3) << "band " << band;
    double spread = std::sqrt(sum2 / n - mean_g * mean_g);
    EXPECT_GT(spread, 1.5) << "band " << band << " is flat, not speckled";
    EXPECT_LT(spread, 20) << "band " << band << " is too rough to read as sand";
  }
}

// Each label segment is brown with a red label 20 rows tall inside the
// column, its top 18 to 22 rows below the segment's top.
TEST_F(ShaftDrawing, LabelColumnCarriesRedLabelsOnBrown) {
  ASSERT_EQ(drawing_->width, 400);
  for (int seg = 0; seg < 6; ++seg) {
    int red_top = -1, red_bottom = -1, red_pixels = 0, solid_red = 0;
    for (int y = kBandTop[seg]; y <= kLabelBottom[seg]; ++y)
      for (int x = 1; x <= 17; ++x) {
        Rgb p = drawing_->At(x, y);
        bool red = p.r > 200 && p.g < 70 && p.b < 70;
        solid_red += MaxDiff(p, kRed) <= 8;
        if (red) {
          if (red_top < 0) red_top = y;
          red_bottom = y;
          ++red_pixels;
        }
      }
    ASSERT_GE(red_top, 0) << "segment " << seg << " has no label";
    EXPECT_GE(red_top - kBandTop[seg], 18) << "segment " << seg;
    EXPECT_LE(red_top - kBandTop[seg], 22) << "segment " << seg;
    EXPECT_NEAR(red_bottom - red_top + 1, 20, 1) << "segment " << seg;
    EXPECT_GT(red_pixels, 40) << "segment " << seg << ": the label is not bold";
    EXPECT_GT(solid_red, 20) << "segment " << seg << ": the label is not pure red";
    // Away from the label the segment is plain brown.
    for (int y : {kBandTop[seg], kBandTop[seg] + 5, kLabelBottom[seg] - 5, kLabelBottom[seg]})
      for (int x : {1, 9, 17})
        EXPECT_LE(MaxDiff(drawing_->At(x, y), kBrown), kFlatTolerance) << "segment " << seg << " at " << x << "," << y;
    // Red sits only inside the column, never in the separator beside it.
    for (int y = red_top; y <= red_bottom; ++y)
      EXPECT_LE(MaxDiff(drawing_->At(18, y), kBlack), kFlatTolerance) << "segment " << seg << " row " << y;
  }
}

TEST(Car, IsLimeGreenInsideAFivePixelBlackFrame) {
  Picture car = LoadJpeg(kRoot + "screensaver/pictures/elv.jpg");
  ASSERT_EQ(car.width, 95);
  ASSERT_EQ(car.height, 70);
  int failures = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 95; ++x) {
      bool inside = x >= 5 && x <= 89 && y >= 5 && y <= 64;
      Rgb want = inside ? kLime : kBlack;
      if (MaxDiff(car.At(x, y), want) > kFlatTolerance && failures++ < 10) ADD_FAILURE() << "car pixel " << x << "," << y;
    }
  EXPECT_EQ(failures, 0);
}

struct Bmp8 {
  bool ok = false;
  int width = 0, height = 0, bits = 0;
  std::vector<Rgb> palette;
  std::vector<uint8_t> index;  // top-down
  uint8_t At(int x, int y) const { return index[size_t(y) * size_t(width) + size_t(x)]; }
};

Bmp8 LoadBmp8(const std::string& path) {
  std::vector<uint8_t> b = ReadAll(path);
  Bmp8 bmp;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 14, 4) != 40) return bmp;
  bmp.width = int(Le(b, 18, 4));
  int h = int(int32_t(Le(b, 22, 4)));
  bmp.height = std::abs(h);
  bmp.bits = int(Le(b, 28, 2));
  if (bmp.bits != 8 || Le(b, 30, 4) != 0 || bmp.width <= 0 || bmp.width > 64 || bmp.height > 128) return bmp;
  uint32_t colours = Le(b, 46, 4) ? Le(b, 46, 4) : 256;
  uint32_t offset = Le(b, 10, 4), stride = (uint32_t(bmp.width) + 3) / 4 * 4;
  if (54 + colours * 4 > offset || offset + stride * uint32_t(bmp.height) > b.size()) return bmp;
  for (uint32_t i = 0; i < colours; ++i) bmp.palette.push_back({b[54 + i * 4 + 2], b[54 + i * 4 + 1], b[54 + i * 4]});
  bmp.index.resize(size_t(bmp.width) * size_t(bmp.height));
  for (int row = 0; row < bmp.height; ++row) {
    int y = h > 0 ? bmp.height - 1 - row : row;
    for (int x = 0; x < bmp.width; ++x) bmp.index[size_t(y) * size_t(bmp.width) + size_t(x)] = b[offset + uint32_t(row) * stride + uint32_t(x)];
  }
  bmp.ok = true;
  return bmp;
}

class PersonBitmap : public ::testing::TestWithParam<const char*> {};

// 8 bits with a palette, 18 × 50; the bottom-left colour (undrawn on screen)
// is the background at both ends of the top and bottom rows, the figure
// reaches the top row (head) and the bottom row (feet), and no figure pixel
// shares the background's colour, which would punch a hole in the person.
TEST_P(PersonBitmap, IsAnEightBitFigureOnAUniformBackground) {
  Bmp8 bmp = LoadBmp8(kRoot + GetParam());
  ASSERT_TRUE(bmp.ok) << GetParam() << " is not an 8-bit Windows bitmap";
  ASSERT_EQ(bmp.width, 18);
  ASSERT_EQ(bmp.height, 50);
  ASSERT_EQ(bmp.palette.size(), 256u);
  uint8_t bg = bmp.At(0, 49);
  for (auto [x, y] : {std::pair{17, 49}, {0, 0}, {17, 0}, {1, 49}, {16, 49}}) EXPECT_EQ(bmp.At(x, y), bg) << x << "," << y;
  Rgb bg_colour = bmp.palette[bg];
  int top_row = 0, bottom_row = 0, figure = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 18; ++x) {
      uint8_t i = bmp.At(x, y);
      if (i == bg) continue;
      ++figure;
      top_row += y == 0;
      bottom_row += y == 49;
      EXPECT_GT(MaxDiff(bmp.palette[i], bg_colour), 0) << "see-through pixel at " << x << "," << y;
    }
  EXPECT_GT(top_row, 0) << "head does not reach the top row";
  EXPECT_GT(bottom_row, 0) << "feet do not reach the bottom row";
  EXPECT_GT(figure, 200) << "too little figure to read as a person";
  EXPECT_LT(figure, 18 * 50 / 2) << "the figure fills the picture";
}

INSTANTIATE_TEST_SUITE_P(Files, PersonBitmap,
                         ::testing::Values("screensaver/pictures/hito.bmp", "data/TavrelData/Hito0.bmp",
                                           "data/TavrelData/Hito1.bmp", "data/TavrelData/Hito2.bmp",
                                           "data/TavrelData/Hito3.bmp"),
                         [](const auto& param_info) { return FileCaseName(param_info.param); });

TEST(PersonBitmaps, TemplateIsOnBlackAndTheFourLooksDiffer) {
  Bmp8 templ = LoadBmp8(kRoot + "screensaver/pictures/hito.bmp");
  ASSERT_TRUE(templ.ok);
  EXPECT_EQ(MaxDiff(templ.palette[templ.At(0, 49)], kBlack), 0);
  std::vector<std::vector<Rgb>> looks;
  for (int k = 0; k < 4; ++k) {
    Bmp8 bmp = LoadBmp8(kRoot + "data/TavrelData/Hito" + std::to_string(k) + ".bmp");
    ASSERT_TRUE(bmp.ok) << k;
    std::vector<Rgb> pixels;
    for (uint8_t i : bmp.index) pixels.push_back(bmp.palette[i]);
    for (size_t j = 0; j < looks.size(); ++j) {
      int differing = 0;
      for (size_t p = 0; p < pixels.size(); ++p) differing += MaxDiff(pixels[p], looks[j][p]) > 0;
      EXPECT_GT(differing, 60) << "Hito" << k << " looks like Hito" << j;
    }
    looks.push_back(pixels);
  }
}

struct JpegCase {
  const char* path;
  int width, height;
  size_t max_bytes;
};
// Names the case by its file in test listings.
void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.path; }

class Backdrop : public ::testing::TestWithParam<JpegCase> {};

TEST_P(Backdrop, DecodesAtItsSizeAndStaysSmall) {
  const JpegCase& c = GetParam();
  std::vector<uint8_t> bytes = ReadAll(kRoot + c.path);
  EXPECT_LE(bytes.size(), c.max_bytes) << c.path;
  Picture pic = LoadJpeg(kRoot + c.path);
  EXPECT_EQ(pic.width, c.width) << c.path;
  EXPECT_EQ(pic.height, c.height) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Files, Backdrop,
                         ::testing::Values(JpegCase{"screensaver/pictures/billding.jpg", 733, 550, 300000},
                                           JpegCase{"screensaver/pictures/preview.jpg", 400, 300, 100000},
                                           JpegCase{"data/TavrelData/Billding1.jpg", 1280, 960, 400000},
                                           JpegCase{"data/TavrelData/Billding2.jpg", 1280, 960, 400000}),
                         [](const auto& param_info) { return FileCaseName(param_info.param.path); });

struct IconCase {
  const char* path;
  int size, bits, colours;
};
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.path; }

class Icon : public ::testing::TestWithParam<IconCase> {};

// One image of the stated size and depth, and a file exactly as long as its
// header, palette, colour rows and AND mask, as resource compilers expect.
TEST_P(Icon, HoldsOneImageOfItsSizeAndDepth) {
  const IconCase& c = GetParam();
  std::vector<uint8_t> b = ReadAll(kRoot + c.path);
  ASSERT_GE(b.size(), 62u) << c.path;
  EXPECT_EQ(Le(b, 0, 2), 0u);
  EXPECT_EQ(Le(b, 2, 2), 1u);
  ASSERT_EQ(Le(b, 4, 2), 1u) << "one image";
  EXPECT_EQ(b[6], c.size);
  EXPECT_EQ(b[7], c.size);
  EXPECT_EQ(b[8], c.colours);
  EXPECT_EQ(Le(b, 12, 2), uint32_t(c.bits));
  uint32_t length = Le(b, 14, 4), offset = Le(b, 18, 4);
  ASSERT_EQ(offset + length, b.size());
  EXPECT_EQ(Le(b, offset, 4), 40u);
  EXPECT_EQ(Le(b, offset + 4, 4), uint32_t(c.size));
  EXPECT_EQ(Le(b, offset + 8, 4), uint32_t(c.size * 2)) << "colour rows and mask";
  EXPECT_EQ(Le(b, offset + 14, 2), uint32_t(c.bits));
  size_t palette = c.bits <= 8 ? (size_t(1) << c.bits) * 4 : 0;
  size_t colour_rows = size_t((c.size * c.bits + 31) / 32 * 4 * c.size);
  size_t mask_rows = size_t((c.size + 31) / 32 * 4 * c.size);
  EXPECT_EQ(length, 40 + palette + colour_rows + mask_rows);
}

INSTANTIATE_TEST_SUITE_P(Files, Icon,
                         ::testing::Values(IconCase{"screensaver/res/tavrel.ico", 48, 24, 0},
                                           IconCase{"installer/res/setup.ico", 32, 4, 16}),
                         [](const auto& param_info) { return FileCaseName(param_info.param.path); });

}  // namespace
