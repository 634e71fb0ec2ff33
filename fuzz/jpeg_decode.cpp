// JPEG decoding through libjpeg: any bytes give a sound picture or
// "JPEG エラー #n" with n one of libjpeg's message numbers.
#include <exception>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>
#include <jerror.h>

#include "fuzz/picture_checks.h"
#include "ui/picture/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel_fuzz;
  try {
    RequireSoundPicture(ui::DecodeJpeg({data, size}));
  } catch (const ui::Error& e) {
    Require(e.class_name() == "EJPEG", "a bad JPEG raises EJPEG", e.class_name());
    const std::string_view text = e.what();
    constexpr std::string_view kPrefix = "JPEG エラー #";
    Require(text.starts_with(kPrefix), "the JPEG error's text", text);
    const std::string number(text.substr(kPrefix.size()));
    Require(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos,
            "the JPEG error ends in a number", text);
    // Message 0 is libjpeg's "bogus message code": no failure of its own.
    const long code = std::stol(number);
    Require(code > 0 && code < JMSG_LASTMSGCODE, "the number is one of libjpeg's messages", text);
  } catch (const std::exception& e) {
    Broken("only the JPEG error leaves the decoder", e.what());
  }
  return 0;
}
