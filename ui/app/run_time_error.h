// The run time's report of an error that no handler caught (an error in the
// entry, outside any event): a modal box titled "アプリケーション エラー" naming
// the error class, the program file and a code address, then the message; the
// program then ends with exit code 1.
#pragma once
#include <exception>
#include <string>

#include "ui/platform/platform.h"

namespace ui {

// "EOSError" for a ui::Error of that class, "Exception" for an error the layer
// does not know; callers with their own error classes pass the name themselves.
std::string ErrorClassName(const std::exception& e);

// The box's text.
std::string RunTimeErrorText(const std::string& class_name, const std::string& module_name,
                             uintptr_t address, const std::string& message);

// Shows the box and returns the exit code, 1.
int ReportRunTimeError(Platform& platform, const std::string& class_name,
                       const std::string& message);

}  // namespace ui
