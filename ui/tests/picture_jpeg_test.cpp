// JPEG decoding through libjpeg: a round trip keeps flat colours; photos that
// libjpeg reads with warnings, and CMYK and YCCK photos, decode; every rejection
// (libjpeg's fatal errors, and a stream that ends early) names libjpeg's message.
#include <gtest/gtest.h>

#include <cstdlib>

#include <jerror.h>

#include "ui/error.h"
#include "ui/picture/picture_file.h"
#include "ui/tests/picture_allocation_probe.h"
#include "ui/tests/picture_test_files.h"

namespace ui {
namespace {

using test::EncodeJpeg;
using test::Filled;

int Channel(uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); }

void ExpectNear(uint32_t actual, uint32_t expected, int tolerance, int x, int y) {
  for (int shift : {16, 8, 0}) {
    EXPECT_LE(std::abs(Channel(actual, shift) - Channel(expected, shift)), tolerance)
        << std::hex << actual << " vs " << expected << std::dec << " at " << x << "," << y;
  }
}

// Four flat quadrants in blocks of 8, the car's lime among them.
Bitmap Quadrants() {
  Bitmap picture = Filled(16, 16, 0);
  const uint32_t colours[4] = {0xA0FF41, 0xBE792F, 0x333333, 0xFFFFFF};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) picture.At(x, y) = colours[(y / 8) * 2 + x / 8];
  }
  return picture;
}

TEST(JpegDecode, RoundTripKeepsFlatColours) {
  const Bitmap original = Quadrants();
  const Bitmap decoded = DecodeJpeg(EncodeJpeg(original));
  ASSERT_EQ(decoded.width, 16);
  ASSERT_EQ(decoded.height, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ExpectNear(decoded.At(x, y), original.At(x, y), 6, x, y);
  }
}

TEST(JpegDecode, GreyPicturesComeOutGreyInRgb) {
  const Bitmap decoded = DecodeJpeg(EncodeJpeg(Filled(9, 7, 0x5A5A5A), 95, true));
  ASSERT_EQ(decoded.width, 9);
  ASSERT_EQ(decoded.height, 7);
  for (uint32_t p : decoded.pixels) ExpectNear(p, 0x5A5A5A, 2, 0, 0);
}

// A JPEG with its frame size rewritten in the SOF0 segment.
std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> bytes, int width, int height) {
  for (size_t i = 0; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 5] = static_cast<uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<uint8_t>(height);
      bytes[i + 7] = static_cast<uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<uint8_t>(width);
      return bytes;
    }
  }
  ADD_FAILURE() << "no SOF0 segment";
  return bytes;
}

// Noise compresses badly, so half the file holds only part of the scan.
std::vector<uint8_t> NoiseJpeg() {
  Bitmap noise = Filled(64, 64, 0);
  uint32_t seed = 12345;
  for (uint32_t& p : noise.pixels) p = (seed = seed * 1664525 + 1013904223) >> 8;
  return EncodeJpeg(noise, 90);
}

struct JpegFailure {
  const char* name;
  std::vector<uint8_t> bytes;
  int message_number;
};

std::vector<JpegFailure> Failures() {
  const std::vector<uint8_t> noise = NoiseJpeg();
  const std::vector<uint8_t> small = EncodeJpeg(Filled(8, 8, 0x808080));
  const std::string text = "not a picture at all";
  return {
      {"truncated_half_way", {noise.begin(), noise.begin() + std::ssize(noise) / 2}, JWRN_JPEG_EOF},
      {"truncated_in_header", {noise.begin(), noise.begin() + 30}, JWRN_JPEG_EOF},
      {"not_a_jpeg", {text.begin(), text.end()}, JERR_NO_SOI},
      {"empty", {}, JERR_INPUT_EMPTY},
      {"side_too_long", WithFrameSize(small, 20000, 8), JERR_IMAGE_TOO_BIG},
      {"area_too_large", WithFrameSize(small, 16000, 16000), JERR_IMAGE_TOO_BIG},
  };
}

class JpegFailures : public ::testing::TestWithParam<JpegFailure> {};

TEST_P(JpegFailures, NameLibjpegsMessageNumber) {
  test::LargestAllocation probe;
  try {
    DecodeJpeg(GetParam().bytes);
    FAIL() << "decoded";
  } catch (const Error& e) {
    EXPECT_EQ(e.class_name(), "EJPEG");
    EXPECT_EQ(std::string(e.what()), "JPEG エラー #" + std::to_string(GetParam().message_number));
  }
  EXPECT_LT(probe.bytes(), 1u << 20);
}

// A JPEG kept as its bytes is checked all through first: it fails alike.
TEST_P(JpegFailures, KeptAsItsBytesFailAlike) {
  try {
    KeepJpegEncoded(GetParam().bytes);
    FAIL() << "kept";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "JPEG エラー #" + std::to_string(GetParam().message_number));
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, JpegFailures, ::testing::ValuesIn(Failures()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// What users put in the data folder: files that libjpeg reads with a warning,
// and four-component files. Each holds a flat picture of the car's lime.
struct JpegPhoto {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Fixture(const std::string& name) {
  return test::ReadFile(std::string(TAVREL_UI_FIXTURES) + "/" + name);
}

std::vector<JpegPhoto> Photos() {
  const Bitmap lime = Filled(16, 8, 0xA0FF41);
  return {
      {"stray_bytes_before_a_marker", Fixture("stray_bytes.jpg")},
      {"jfif_revision_2_01", Fixture("jfif_2_01.jpg")},
      {"ycck_from_an_editor", Fixture("ycck.jpg")},
      {"cmyk_with_adobe_marker", test::EncodeCmykJpeg(lime, true)},
      {"cmyk_without_adobe_marker", test::EncodeCmykJpeg(lime, false)},
      {"ycck_with_adobe_marker", test::EncodeCmykJpeg(lime, true, true)},
  };
}

void PrintTo(const JpegPhoto& photo, std::ostream* os) { *os << photo.name; }

class JpegPhotos : public ::testing::TestWithParam<JpegPhoto> {};

TEST_P(JpegPhotos, DecodeToTheirRgbColours) {
  Bitmap decoded;
  try {
    decoded = DecodeJpeg(GetParam().bytes);
  } catch (const Error& e) {
    FAIL() << "rejected: " << e.what();
  }
  ASSERT_GT(decoded.width, 0);
  ASSERT_GT(decoded.height, 0);
  for (int y = 0; y < decoded.height; ++y) {
    for (int x = 0; x < decoded.width; ++x) ExpectNear(decoded.At(x, y), 0xA0FF41, 6, x, y);
  }
}

INSTANTIATE_TEST_SUITE_P(Warnings, JpegPhotos, ::testing::ValuesIn(Photos()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Kept as its bytes and decoded row by row, any run of rows comes out as the
// whole decode has them; rows above the run are skipped.
TEST(JpegRows, AnyRunOfRowsIsAsTheWholeDecodeHasIt) {
  const std::vector<uint8_t> bytes = NoiseJpeg();
  const Bitmap whole = DecodeJpeg(bytes);
  const Bitmap kept = KeepJpegEncoded(bytes);
  ASSERT_EQ(kept.width, whole.width);
  ASSERT_EQ(kept.height, whole.height);
  EXPECT_TRUE(kept.pixels.empty()) << "kept as its bytes, not its pixels";
  for (auto [first, last] : {std::pair{0, 64}, std::pair{17, 18}, std::pair{40, 64}, std::pair{63, 90}}) {
    std::vector<int> seen;
    DecodeJpegRows(kept, first, last, [&](int y, const uint32_t* row) {
      seen.push_back(y);
      for (int x = 0; x < whole.width; ++x)
        if (row[x] != whole.At(x, y)) return ADD_FAILURE() << "row " << y << " column " << x;
    });
    std::vector<int> wanted;
    for (int y = first; y < std::min(last, whole.height); ++y) wanted.push_back(y);
    EXPECT_EQ(seen, wanted) << first << ".." << last;
  }
  EXPECT_EQ(DecodedPixels(kept).pixels, whole.pixels);
}

TEST(JpegDecode, AFailureLeavesTheDecoderUsable) {
  const std::vector<uint8_t> noise = NoiseJpeg();
  EXPECT_THROW(DecodeJpeg({noise.data(), noise.size() / 2}), Error);
  EXPECT_EQ(DecodeJpeg(noise).width, 64);
}

}  // namespace
}  // namespace ui
