// Loading a picture file by its name: the extension, in any case, chooses the
// reader; an unknown extension and a missing file raise their own errors; a
// file that is there decodes exactly as its bytes do in memory. The name is
// joined with "/" or "\", and the file lives in a private temporary folder.
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <exception>
#include <fstream>
#include <optional>

#include "fuzz/picture_checks.h"
#include "ui/error.h"
#include "ui/picture/picture_file.h"

namespace {

std::string folder;  // made once per process, removed by nobody: it is in /tmp

// Name bytes: letters, digits, "." and "_" stay (so the dictionary's
// extensions do); anything else becomes one of them.
char NameCharacter(uint8_t b) {
  static constexpr std::string_view kOthers = "._bmpjegBMPJEG";
  if (std::isalnum(b) || b == '.' || b == '_') return static_cast<char>(b);
  return kOthers[b % kOthers.size()];
}

// The extension as the system reads it: from the last "." of the last name on.
std::string ExtensionOf(const std::string& leaf) {
  const size_t dot = leaf.rfind('.');
  return dot == std::string::npos ? std::string() : leaf.substr(dot);
}

bool KnownExtension(std::string extension) {
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".jpg" || extension == ".jpeg" || extension == ".bmp";
}

struct Outcome {
  std::optional<ui::Bitmap> picture;
  std::string error_class;
  std::string message;
};

template <typename Load>
Outcome Run(Load load) {
  Outcome outcome;
  try {
    outcome.picture = load();
  } catch (const ui::Error& e) {
    outcome.error_class = e.class_name();
    outcome.message = e.what();
  } catch (const std::exception& e) {
    tavrel_fuzz::Broken("only ui::Error leaves the loader", e.what());
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/tavrel-fuzz-picture-XXXXXX";
  if (mkdtemp(name) == nullptr) tavrel_fuzz::Broken("cannot make a temporary folder");
  folder = name;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel_fuzz;
  FuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const bool missing = flags & 1;
  const char separator = flags & 2 ? '\\' : '/';
  std::string leaf = "p";  // never "." or "..", never empty
  for (char c : in.Text(16)) leaf += NameCharacter(static_cast<uint8_t>(c));
  const std::span<const uint8_t> bytes = in.Rest();

  const std::string posix_name = folder + "/" + leaf;
  const std::string name = folder + separator + leaf;
  if (missing) {
    unlink(posix_name.c_str());
  } else {
    std::ofstream(posix_name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
  }

  const Outcome loaded = Run([&] { return ui::LoadPictureFile(name); });
  const std::string extension = ExtensionOf(leaf);
  if (!KnownExtension(extension)) {
    Require(loaded.error_class == "EInvalidGraphic" &&
                loaded.message == "不明な拡張子 (" + extension + ") のピクチャファイルです",
            "an unknown extension is named in its error", name + " -> " + loaded.message);
  } else if (missing) {
    Require(loaded.error_class == "EFOpenError" && loaded.message == "ファイル " + name + " は開けません",
            "a missing file is named, as given, in its error", name + " -> " + loaded.message);
  } else {
    const Outcome decoded = Run([&] { return ui::DecodePicture(bytes, extension); });
    Require(loaded.error_class == decoded.error_class && loaded.message == decoded.message,
            "a file fails as its bytes do", loaded.message + " / " + decoded.message);
    Require(loaded.picture.has_value() == decoded.picture.has_value(), "a file loads as its bytes decode");
    if (loaded.picture) {
      RequireSoundPicture(*loaded.picture);
      Require(SamePicture(*loaded.picture, *decoded.picture), "a file loads the picture its bytes hold");
    }
  }
  if (!missing) unlink(posix_name.c_str());
  return 0;
}
