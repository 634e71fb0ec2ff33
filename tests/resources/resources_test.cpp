// The resources of the shipped programs, read back from dist/: architecture and
// subsystem, the version record, the icon and the manifest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/resources/pe_resources.h"

namespace {

constexpr uint16_t kRtString = 6, kRtGroupIcon = 14, kRtVersion = 16, kRtManifest = 24;
constexpr uint16_t kAmd64 = 0x8664, kI386 = 0x14C, kGuiSubsystem = 2;

std::string Dist(const std::string& arch) { return std::string(TAVREL_SOURCE_DIR) + "/dist/windows-" + arch; }

struct Program {
  std::string file;
  // The numbers of the record's fixed part, and of the manifest's identity.
  std::string numbers;
  std::map<std::string, std::string> version;  // every string of the record
  int icon_size;
  int icon_bits;
};

// The screensaver carries the project's version (project() in the top
// CMakeLists.txt); the installer has a version of its own.
const Program kScreensaver{"タブレル.scr",
                           TAVREL_PROJECT_VERSION,
                           {{"FileVersion", TAVREL_PROJECT_VERSION},
                            {"ProductVersion", TAVREL_PROJECT_VERSION},
                            {"ProductName", "タブレル"},
                            {"InternalName", "タブレル"},
                            {"OriginalFilename", "タブレル.scr"},
                            {"CompanyName", ""},
                            {"FileDescription", ""},
                            {"LegalTrademarks", ""},
                            {"Comments", ""}},
                           48,
                           24};

const Program kSetUp{"TavrelSetUp.exe",
                     "1.0.0.0",
                     {{"FileVersion", "1.0.0.0"},
                      {"ProductVersion", "1.0.0.0"},
                      {"ProductName", "タブレルセットアップ"},
                      {"InternalName", "タブレルセットアップ"},
                      {"OriginalFilename", "TavrelSetUp.exe"},
                      {"CompanyName", ""},
                      {"FileDescription", ""},
                      {"LegalTrademarks", ""},
                      {"Comments", ""}},
                     32,
                     4};

void CheckProgram(const Program& program, const std::string& arch, uint16_t machine) {
  SCOPED_TRACE(program.file + " " + arch);
  pe::ResourceFile file(Dist(arch) + "/" + program.file);
  EXPECT_EQ(file.machine(), machine);
  EXPECT_EQ(file.subsystem(), kGuiSubsystem);

  auto version = file.Find(pe::ResourceId::Of(kRtVersion), pe::ResourceId::Of(1));
  ASSERT_TRUE(version.has_value());
  auto strings = pe::VersionStrings(*version);
  for (const auto& [key, value] : program.version) {
    std::u16string k(key.begin(), key.end());
    ASSERT_TRUE(strings.count(k)) << key;
    EXPECT_EQ(pe::Utf8(strings[k]), value) << key;
  }
  const auto numbers = pe::VersionNumbers(*version);
  ASSERT_TRUE(numbers.has_value()) << "no fixed part in the version record";
  EXPECT_EQ(numbers->file, program.numbers) << "FILEVERSION";
  EXPECT_EQ(numbers->product, program.numbers) << "PRODUCTVERSION";

  // The icon group: one image of the given size and colour depth.
  auto group = file.Find(pe::ResourceId::Of(kRtGroupIcon), pe::ResourceId::Named(u"MAINICON"));
  ASSERT_TRUE(group.has_value()) << "no MAINICON";
  ASSERT_GE(group->size(), 6u + 14u);
  EXPECT_EQ((*group)[4] | (*group)[5] << 8, 1) << "images in the icon";
  EXPECT_EQ((*group)[6], program.icon_size);
  EXPECT_EQ((*group)[7], program.icon_size);
  EXPECT_EQ((*group)[6 + 6] | (*group)[6 + 7] << 8, program.icon_bits);

  auto manifest = file.Find(pe::ResourceId::Of(kRtManifest), pe::ResourceId::Of(1));
  ASSERT_TRUE(manifest.has_value());
  std::string text(manifest->begin(), manifest->end());
  EXPECT_NE(text.find("dpiAware"), std::string::npos);
  EXPECT_NE(text.find("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"), std::string::npos) << "Windows 10 and 11";
  EXPECT_NE(text.find("version=\"" + program.numbers + "\""), std::string::npos) << "the manifest's identity";
}

TEST(Resources, ScreensaverVersionRecordIconAndManifest) {
  CheckProgram(kScreensaver, "x64", kAmd64);
  CheckProgram(kScreensaver, "x86", kI386);
}

TEST(Resources, InstallerVersionRecordIconAndAdministratorManifest) {
  for (auto [arch, machine] : {std::pair{"x64", kAmd64}, {"x86", kI386}}) {
    CheckProgram(kSetUp, arch, machine);
    // Only administrators may write into the Windows folder.
    pe::ResourceFile file(Dist(arch) + "/TavrelSetUp.exe");
    auto manifest = file.Find(pe::ResourceId::Of(kRtManifest), pe::ResourceId::Of(1));
    ASSERT_TRUE(manifest.has_value());
    EXPECT_NE(std::string(manifest->begin(), manifest->end()).find("level=\"requireAdministrator\""),
              std::string::npos)
        << arch;
  }
}

TEST(Resources, ScreensaverHasNoDescriptionString) {
  for (const char* arch : {"x64", "x86"}) {
    pe::ResourceFile file(Dist(arch) + "/タブレル.scr");
    // String 1 would live in string-table block 1; hosts would show it instead of the file name.
    EXPECT_FALSE(file.Find(pe::ResourceId::Of(kRtString), pe::ResourceId::Of(1)).has_value()) << arch;
  }
}

}  // namespace
