/*
 * Composes the final report of an uncaught error, shows it through the platform and hands back the
 * exit code for the caller to return.
 */
#include "ui/app/run_time_error.h"

#include <cstdio>

#include "ui/app/full_stop.h"
#include "ui/error.h"

namespace ui {

std::string ErrorClassName(const std::exception& e) {
  // The pointer form of dynamic_cast yields null for a foreign exception instead of throwing.
  if (auto* ui_error = dynamic_cast<const Error*>(&e)) return ui_error->class_name();
  return "Exception";
}

std::string RunTimeErrorText(const std::string& class_name, const std::string& module_name,
                             uintptr_t address, const std::string& message) {
  char hex[32];
  // Two digits for each byte of a pointer: with 8-byte pointers 0x401000 prints as
  // 0000000000401000, well within the buffer.
  std::snprintf(hex, sizeof hex, "%0*llX", static_cast<int>(sizeof(void*) * 2),
                static_cast<unsigned long long>(address));
  std::string text = "例外 ";
  text.append(class_name)
      .append(" がモジュール ")
      .append(module_name)
      .append(" のアドレス ")
      .append(hex)
      .append(" で発生しました。\r\n")
      .append(WithFullStop(message));
  return text;
}

int ReportRunTimeError(Platform& platform, const std::string& class_name,
                       const std::string& message) {
  std::string path = platform.ProgramFilePath();
  const size_t cut = path.find_last_of("\\/:");
  // Only the file name is reported; a path without any separator is kept whole.
  const std::string module = cut == std::string::npos ? path : path.substr(cut + 1);
  // The address of the report's caller: a code address inside this program.
  const auto address = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  platform.ShowMessageBox(0, RunTimeErrorText(class_name, module, address, message),
                      "アプリケーション エラー", MessageBoxIcon::kStop);
  return 1;
}

}  // namespace ui
