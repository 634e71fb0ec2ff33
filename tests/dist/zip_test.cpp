// The zips of dist/, read at the byte level as an extractor reads them: every
// entry's name is marked UTF-8 (general purpose bit 11) in the central directory
// and in its local header, and the names are the distribution's own, so
// "タブレル.scr" arrives beside the installer under its name.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kUtf8Names = 1u << 11;

// A zip stores each name and its flags twice, and extractors differ in which copy they use, so
// both are kept for comparison.
struct Entry {
  std::string central_name;
  std::string local_name;
  uint16_t central_flags = 0;
  uint16_t local_flags = 0;
};

// Holds the whole file in memory. Reads past its end give 0 or an empty string, so a cut-off zip
// fails a signature check in Entries, and so does a file that could not be opened.
class ZipReader {
 public:
  explicit ZipReader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Every entry, in central directory order; fails the test on a malformed zip.
  std::vector<Entry> Entries() const {
    std::vector<Entry> entries;
    // The end record is 22 bytes long but may be followed by a comment, so the search starts at
    // the last place it fits and steps back one byte at a time.
    size_t end = bytes_.size() < 22 ? std::string::npos : bytes_.size() - 22;
    while (end != std::string::npos && U32(end) != 0x06054b50) end = end == 0 ? std::string::npos : end - 1;
    if (end == std::string::npos) {
      ADD_FAILURE() << "no end of central directory record";
      return entries;
    }
    // The end record holds the number of entries at offset 10 and the start of the central
    // directory at offset 16.
    const size_t count = U16(end + 10);
    size_t at = U32(end + 16);
    for (size_t i = 0; i < count; ++i) {
      if (at + 46 > bytes_.size() || U32(at) != 0x02014b50) {
        ADD_FAILURE() << "central directory entry " << i << " is not where the directory says";
        return entries;
      }
      Entry e;
      e.central_flags = static_cast<uint16_t>(U16(at + 8));
      const size_t name_size = U16(at + 28);
      e.central_name = Text(at + 46, name_size);
      const size_t local = U32(at + 42);
      if (local + 30 > bytes_.size() || U32(local) != 0x04034b50) {
        ADD_FAILURE() << e.central_name << ": no local header at " << local;
        return entries;
      }
      // The flags sit at offset 6 here but at 8 in the central entry, which has one more two-byte
      // version field before them.
      e.local_flags = static_cast<uint16_t>(U16(local + 6));
      e.local_name = Text(local + 30, U16(local + 26));
      entries.push_back(e);
      // An entry is 46 fixed bytes, then name, extra field and comment. With a 20-byte name and
      // neither of the others, the next one starts 66 bytes on.
      at += 46 + name_size + U16(at + 30) + U16(at + 32);
    }
    return entries;
  }

 private:
  size_t U16(size_t at) const {
    // Zip numbers are little-endian: the bytes 0x50 0x4b give 0x4b50.
    return at + 2 <= bytes_.size() ? static_cast<size_t>(bytes_[at] | bytes_[at + 1] << 8) : 0;
  }
  uint32_t U32(size_t at) const {
    return at + 4 <= bytes_.size() ? static_cast<uint32_t>(U16(at) | U16(at + 2) << 16) : 0;
  }
  std::string Text(size_t at, size_t size) const {
    if (at + size > bytes_.size()) return {};
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(at), bytes_.begin() + static_cast<std::ptrdiff_t>(at + size)};
  }

  std::vector<uint8_t> bytes_;
};

class DistZip : public ::testing::TestWithParam<const char*> {};

TEST_P(DistZip, EveryNameIsMarkedUtf8AndIsTheDistributionsOwn) {
  const std::string folder = GetParam();
  const std::string path = std::string(TAVREL_SOURCE_DIR) + "/dist/" + folder + ".zip";
  const std::vector<Entry> entries = ZipReader(path).Entries();
  ASSERT_FALSE(entries.empty()) << path;
  std::set<std::string> files;
  for (const Entry& e : entries) {
    EXPECT_TRUE(e.central_flags & kUtf8Names) << e.central_name << ": central directory";
    EXPECT_TRUE(e.local_flags & kUtf8Names) << e.central_name << ": local header";
    EXPECT_EQ(e.local_name, e.central_name);
    // Folder entries end in a slash; their flags and names are checked above, but they do not
    // count as files.
    if (!e.central_name.empty() && e.central_name.back() != '/') files.insert(e.central_name);
  }
  const std::string top = folder + "/";
  const std::set<std::string> expected = {
      top + "タブレル.scr",          top + "TavrelSetUp.exe",         top + "ReadMe.txt",
      top + "TavrelData/Billding1.jpg", top + "TavrelData/Billding2.jpg", top + "TavrelData/Hito0.bmp",
      top + "TavrelData/Hito1.bmp",  top + "TavrelData/Hito2.bmp",    top + "TavrelData/Hito3.bmp"};
  // Compares whole sets, so an extra file fails the test as surely as a missing one, while the
  // order in the zip does not matter.
  EXPECT_EQ(files, expected);
}

INSTANTIATE_TEST_SUITE_P(Download, DistZip, ::testing::Values("windows-x64", "windows-x86"),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           // Test names may hold only letters, digits and underscores, so
                           // windows-x64 becomes windows_x64.
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
