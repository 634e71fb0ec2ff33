// Loading picture files: the extension picks the reader, whatever its case;
// every failure raises the system's own text; Windows-style names work here too.
#include <gtest/gtest.h>

#include <jerror.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include <filesystem>

#include "ui/error.h"
#include "ui/picture/picture_error.h"
#include "ui/picture/picture_file.h"
#include "ui/tests/picture_test_files.h"

namespace ui {
namespace {

const std::string kFixtures = TAVREL_UI_FIXTURES;

// A fresh folder per test, so the names a test writes are its own.
class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) / "tavrel_picture_file" / info->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
 public:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    test::WriteFile(path, bytes);
    return path;
  }
  const std::filesystem::path& dir() const { return dir_; }

 protected:
  std::filesystem::path dir_;
};

std::vector<uint8_t> TinyBmp() {
  test::BmpLayout l;
  l.bits = 8;
  l.palette = {0x000000, 0xBE792F};
  return test::EncodeBmp(l, {0, 1, 0, 1, 1, 0});
}

void ExpectError(const std::string& file_name, const std::string& class_name, const std::string& message) {
  try {
    LoadPictureFile(file_name);
    ADD_FAILURE() << file_name << " loaded";
  } catch (const Error& e) {
    EXPECT_EQ(e.class_name(), class_name) << file_name;
    EXPECT_EQ(std::string(e.what()), message) << file_name;
  }
}

TEST_F(PictureFileTest, TheExtensionChoosesTheReaderInAnyCase) {
  const std::vector<uint8_t> jpeg = test::EncodeJpeg(test::Filled(5, 4, 0x336699));
  for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JPeG"}) {
    EXPECT_EQ(LoadPictureFile(Write(name, jpeg)).width, 5) << name;
  }
  for (const char* name : {"e.bmp", "f.BMP", "g.Bmp"}) {
    const Bitmap picture = LoadPictureFile(Write(name, TinyBmp()));
    EXPECT_EQ(picture.width, 3) << name;
    EXPECT_EQ(picture.At(1, 0), 0xBE792Fu) << name;
  }
  // The name, not the content, decides: JPEG bytes in a ".bmp" are a bad bitmap.
  ExpectError(Write("photo.bmp", jpeg), "EInvalidGraphic", "ビットマップイメージが不正です");
}

TEST_F(PictureFileTest, FailuresCarryTheSystemsTexts) {
  const std::string missing = (dir_ / "TavrelData" / "Billding2.jpg").string();
  ExpectError(missing, "EFOpenError", "ファイル " + missing + " は開けません");
  // The name is reported as given, separators and all.
  const std::string windows_style = dir_.string() + "\\TavrelData\\Hito2.bmp";
  ExpectError(windows_style, "EFOpenError", "ファイル " + windows_style + " は開けません");
  const std::string folder = (dir_ / "folder.bmp").string();
  std::filesystem::create_directory(folder);
  ExpectError(folder, "EFOpenError", "ファイル " + folder + " は開けません");
  ExpectError(Write("Hito0.png", TinyBmp()), "EInvalidGraphic", "不明な拡張子 (.png) のピクチャファイルです");
  ExpectError((dir_ / "Hito0").string(), "EInvalidGraphic", "不明な拡張子 () のピクチャファイルです");
}

TEST(PictureFixtures, EachDamagedFileRaisesItsFormatsError) {
  struct Case {
    const char* file;
    const char* class_name;
    std::string message;
  };
  const Case cases[] = {
      {"truncated.jpg", "EJPEG", "JPEG エラー #" + std::to_string(JWRN_JPEG_EOF)},
      {"oversized.jpg", "EJPEG", "JPEG エラー #" + std::to_string(JERR_IMAGE_TOO_BIG)},
      {"bad_header.bmp", "EInvalidGraphic", "ビットマップイメージが不正です"},
      {"oversized.bmp", "EInvalidGraphic", "ビットマップイメージが不正です"},
  };
  for (const Case& c : cases) ExpectError(kFixtures + "/" + c.file, c.class_name, c.message);
  const Bitmap flat = LoadPictureFile(kFixtures + "/flat.jpg");
  ASSERT_EQ(flat.width, 24);
  ASSERT_EQ(flat.height, 16);
  EXPECT_NEAR(static_cast<int>(flat.At(12, 8) >> 8 & 0xFF), 255, 3);
}

TEST_F(PictureFileTest, WindowsStyleNamesReadOnEveryPlatform) {
  std::filesystem::create_directory(dir_ / "TavrelData");
  Write("TavrelData/Hito0.bmp", TinyBmp());
  EXPECT_EQ(LoadPictureFile(dir_.string() + "\\TavrelData\\Hito0.bmp").height, 2);
}

TEST(DecodePicture, TakesTheExtensionWithOrWithoutItsDot) {
  const std::vector<uint8_t> bmp = TinyBmp();
  EXPECT_EQ(DecodePicture(bmp, ".bmp").width, 3);
  EXPECT_EQ(DecodePicture(bmp, "BMP").width, 3);
  EXPECT_THROW(DecodePicture(bmp, ".jpg"), Error);
  EXPECT_THROW(DecodePicture(bmp, ".gif"), Error);
}

// Why a picture would not load, in parts, for the programs that say it in
// their own words; the message stays the system's text.
struct FaultCase {
  const char* name;
  std::function<std::string(PictureFileTest&)> make;  // returns the file name
  PictureFault fault;
  FileFailure::Kind kind = FileFailure::Kind::kOpen;
  int system_error = 0;
  int number = 0;
};

class PictureFaults : public PictureFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PictureFaults, SayWhyWithTheFile) {
  const FaultCase& c = GetParam();
  const std::string file = c.make(*this);
  try {
    LoadPictureFile(file);
    ADD_FAILURE() << file << " loaded";
  } catch (const PictureError& e) {
    EXPECT_EQ(e.fault(), c.fault);
    EXPECT_EQ(e.file(), file);
    EXPECT_EQ(e.number(), c.number);
    if (c.fault == PictureFault::kUnreadable) {
      EXPECT_EQ(e.file_failure().kind, c.kind);
      EXPECT_EQ(e.file_failure().system_error, c.system_error);
    }
  }
}

const FaultCase kFaults[] = {
    {"Missing", [](PictureFileTest& t) { return (t.dir() / "gone.jpg").string(); }, PictureFault::kUnreadable,
     FileFailure::Kind::kOpen, ENOENT},
    {"FolderUnderTheName",
     [](PictureFileTest& t) {
       std::filesystem::create_directory(t.dir() / "Billding1.jpg");
       return (t.dir() / "Billding1.jpg").string();
     },
     PictureFault::kUnreadable, FileFailure::Kind::kFolder},
    // A pipe that nobody writes: opening it must not wait (the test would hang).
    {"PipeUnderTheName",
     [](PictureFileTest& t) {
       const std::string path = (t.dir() / "Hito0.bmp").string();
       EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
       return path;
     },
     PictureFault::kUnreadable, FileFailure::Kind::kSpecial},
    {"EmptyBitmap", [](PictureFileTest& t) { return t.Write("Hito1.bmp", {}); }, PictureFault::kEmpty},
    {"EmptyJpeg", [](PictureFileTest& t) { return t.Write("Billding2.jpg", {}); }, PictureFault::kEmpty, {}, 0,
     JERR_INPUT_EMPTY},
    {"BrokenBitmap", [](PictureFileTest& t) { return t.Write("Hito2.bmp", {'B', 'M', 1, 2}); },
     PictureFault::kInvalidBitmap},
    {"CutJpeg",
     [](PictureFileTest& t) {
       std::vector<uint8_t> jpeg = test::EncodeJpeg(test::Filled(64, 64, 0x336699));
       jpeg.resize(jpeg.size() / 2);
       return t.Write("cut.jpg", jpeg);
     },
     PictureFault::kJpeg, {}, 0, JWRN_JPEG_EOF},
    {"UnknownExtension", [](PictureFileTest& t) { return t.Write("Hito3.png", {1}); },
     PictureFault::kUnknownExtension},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ui
