/*
 * Reads a Windows PE file into memory and digs resources out of it, then decodes a version
 * resource into strings and numbers. The constructor locates the resource section once and keeps
 * its image address and file offset; the lookups depend on that pair. Find walks the type, name
 * and language levels through Child and returns a copy of the bytes, which VersionStrings and
 * VersionNumbers take as input. An absent resource gives nullopt, while a read past the end of the
 * data throws.
 */
#include "tests/resources/pe_resources.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pe {

namespace {

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("truncated");
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | uint32_t{U16(b, at + 2)} << 16; }

// Leaves `at` just past the terminator, or where `end` stopped it, so the caller can go on to the
// value.
std::u16string ReadZ(const std::vector<uint8_t>& b, size_t& at, size_t end) {
  std::u16string s;
  while (at + 2 <= end) {
    char16_t c = U16(b, at);
    at += 2;
    if (c == 0) break;
    s += c;
  }
  return s;
}

// Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8. Offsets count from the start of the
// vector, so the version data must begin at index 0.
size_t Align4(size_t v) { return (v + 3) & ~size_t{3}; }

// One version block: wLength, wValueLength, wType, key, value, children.
void WalkVersion(const std::vector<uint8_t>& b, size_t at, size_t end, int depth,
                 std::map<std::u16string, std::u16string>& out) {
  while (at + 6 <= end) {
    size_t start = at;
    uint16_t length = U16(b, at), value_length = U16(b, at + 2), type = U16(b, at + 4);
    // A zero length would leave `at` on the same block for ever.
    if (length == 0) break;
    size_t block_end = std::min(end, start + length);
    at += 6;
    std::u16string key = ReadZ(b, at, block_end);
    at = Align4(at);
    // Text values (type 1) give their length in 16-bit characters, binary ones in bytes.
    size_t value_bytes = type == 1 ? value_length * 2u : value_length;
    if (depth == 3) {  // VS_VERSIONINFO > StringFileInfo > table > String
      std::u16string value;
      for (size_t i = at; i + 2 <= at + value_bytes && i + 2 <= block_end; i += 2) {
        char16_t c = U16(b, i);
        if (c == 0) break;
        value += c;
      }
      out[key] = value;
    }
    at = Align4(at + value_bytes);
    // At depth 1 only StringFileInfo is entered, so VarFileInfo adds nothing to the map.
    if (depth < 3 && (depth != 1 || key == u"StringFileInfo")) WalkVersion(b, at, block_end, depth + 1, out);
    at = Align4(block_end);
  }
}

}  // namespace

ResourceFile::ResourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  file_.assign(std::istreambuf_iterator<char>(in), {});
  uint32_t pe = U32(file_, 0x3C);
  if (U32(file_, pe) != 0x00004550) throw std::runtime_error("not a PE file");
  machine_ = U16(file_, pe + 4);
  uint16_t sections = U16(file_, pe + 6), optional_size = U16(file_, pe + 20);
  size_t opt = pe + 24;
  bool plus = U16(file_, opt) == 0x20B;
  subsystem_ = U16(file_, opt + 68);
  // The data directories start at 112 in PE32+ and 96 in PE32; the resource entry is number 2, at
  // 8 bytes each, so at 128 or 112.
  rsrc_rva_ = U32(file_, opt + (plus ? 112 : 96) + 2 * 8);
  size_t sec = opt + optional_size;
  for (int i = 0; i < sections; ++i, sec += 40) {
    uint32_t vsize = U32(file_, sec + 8), va = U32(file_, sec + 12), raw = U32(file_, sec + 20);
    if (rsrc_rva_ >= va && rsrc_rva_ < va + vsize) rsrc_file_offset_ = raw + (rsrc_rva_ - va);
  }
  if (rsrc_rva_ == 0 || rsrc_file_offset_ == 0) throw std::runtime_error("no resources");
}

// Holds only for addresses in the section of the resource directory. With the directory at address
// 0x5000 and file offset 0x2400, 0x5120 gives 0x2520.
uint32_t ResourceFile::Rva(uint32_t rva) const { return rsrc_file_offset_ + (rva - rsrc_rva_); }

// `dir` counts from the start of the resource data. The target comes back with its high bit
// intact, since Find needs it to tell a subdirectory from a leaf.
std::optional<uint32_t> ResourceFile::Child(uint32_t dir, const ResourceId& id) const {
  size_t base = rsrc_file_offset_ + dir;
  size_t count = size_t{U16(file_, base + 12)} + U16(file_, base + 14);
  for (size_t i = 0; i < count; ++i) {
    size_t e = base + 16 + 8 * i;
    uint32_t name = U32(file_, e), target = U32(file_, e + 4);
    bool match;
    if (name & 0x80000000u) {
      size_t s = rsrc_file_offset_ + (name & 0x7FFFFFFFu);
      std::u16string text;
      // Directory names carry a length in front and have no terminator, so ReadZ does not fit
      // here.
      for (size_t k = 0, n = U16(file_, s); k < n; ++k) text += static_cast<char16_t>(U16(file_, s + 2 + 2 * k));
      match = !id.name.empty() && text == id.name;
    } else {
      match = id.name.empty() && name == id.number;
    }
    if (match) return target;
  }
  return std::nullopt;
}

bool ResourceFile::HasType(uint16_t type) const { return Child(0, ResourceId::Of(type)).has_value(); }

std::optional<std::vector<uint8_t>> ResourceFile::Find(ResourceId type, ResourceId name) const {
  auto t = Child(0, type);
  if (!t || !(*t & 0x80000000u)) return std::nullopt;
  auto n = Child(*t & 0x7FFFFFFFu, name);
  if (!n || !(*n & 0x80000000u)) return std::nullopt;
  size_t langs = rsrc_file_offset_ + (*n & 0x7FFFFFFFu);
  if (U16(file_, langs + 12) + U16(file_, langs + 14) == 0) return std::nullopt;
  // Takes the first language listed, whichever it is.
  uint32_t leaf = U32(file_, langs + 16 + 4);
  size_t data = rsrc_file_offset_ + leaf;
  uint32_t rva = U32(file_, data), size = U32(file_, data + 4);
  // The leaf gives an image address, unlike the directory offsets above, hence the conversion.
  size_t at = Rva(rva);
  if (at + size > file_.size()) throw std::runtime_error("resource outside the file");
  const auto first = file_.begin() + static_cast<std::ptrdiff_t>(at);
  return std::vector<uint8_t>(first, first + size);
}

std::map<std::u16string, std::u16string> VersionStrings(const std::vector<uint8_t>& version) {
  std::map<std::u16string, std::u16string> out;
  WalkVersion(version, 0, version.size(), 0, out);
  return out;
}

std::optional<FixedVersions> VersionNumbers(const std::vector<uint8_t>& version) {
  // VS_VERSIONINFO: wLength, wValueLength, wType, the key, then its value, the
  // VS_FIXEDFILEINFO, on a 4-byte boundary and marked by its signature.
  size_t at = 6;
  ReadZ(version, at, version.size());
  at = Align4(at);
  // The length is tested first, so a block without a value returns before the signature is read.
  if (U16(version, 2) == 0 || U32(version, at) != 0xFEEF04BDu) return std::nullopt;
  // The high word of each pair comes second in little-endian order: bytes 02 00 01 00 read as
  // "1.2".
  auto dotted = [&](size_t ms) {
    return std::to_string(U16(version, ms + 2)) + "." + std::to_string(U16(version, ms)) + "." +
           std::to_string(U16(version, ms + 6)) + "." + std::to_string(U16(version, ms + 4));
  };
  return FixedVersions{dotted(at + 8), dotted(at + 16)};
}

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes for the rest: 0x30BF becomes E3 82 BF.
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace pe
