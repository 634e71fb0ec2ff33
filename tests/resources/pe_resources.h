// A small reader of the resource section of a Windows program file (PE32 and
// PE32+): enough to read back its icon directory, version record and manifest.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pe {

struct ResourceId {
  uint16_t number = 0;  // when name is empty
  std::u16string name;
  static ResourceId Of(uint16_t n) { return {n, {}}; }
  static ResourceId Named(std::u16string s) { return {0, std::move(s)}; }
};

class ResourceFile {
 public:
  // Throws std::runtime_error when the file is not a PE file with resources.
  explicit ResourceFile(const std::string& path);
  uint16_t machine() const { return machine_; }
  uint16_t subsystem() const { return subsystem_; }
  // The data of the first language of type/name, or nothing.
  std::optional<std::vector<uint8_t>> Find(ResourceId type, ResourceId name) const;
  bool HasType(uint16_t type) const;

 private:
  std::vector<uint8_t> file_;
  uint16_t machine_ = 0, subsystem_ = 0;
  uint32_t rsrc_file_offset_ = 0, rsrc_rva_ = 0;
  uint32_t Rva(uint32_t rva) const;
  std::optional<uint32_t> Child(uint32_t dir, const ResourceId& id) const;  // offset within .rsrc
};

// The string values of a version record's StringFileInfo, by key.
std::map<std::u16string, std::u16string> VersionStrings(const std::vector<uint8_t>& version);
// The file and product versions of a version record's fixed part (the numbers
// the system's file properties show), each as "major.minor.patch.build";
// nothing when the record has no fixed part.
struct FixedVersions {
  std::string file, product;
};
std::optional<FixedVersions> VersionNumbers(const std::vector<uint8_t>& version);
std::string Utf8(const std::u16string& s);

}  // namespace pe
