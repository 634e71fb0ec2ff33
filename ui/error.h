// The error that the widget layer raises from a framework call (a picture that
// will not load, a window that cannot be created). Its message is the system's
// own text; the class name is what the run time's error box names.
#pragma once
#include <stdexcept>
#include <string>

namespace ui {

class Error : public std::runtime_error {
 public:
  Error(std::string class_name, const std::string& message)
      : std::runtime_error(message), class_name_(std::move(class_name)) {}
  const std::string& class_name() const { return class_name_; }

 private:
  std::string class_name_;
};

}  // namespace ui
