// The base of every form and widget: a name, and the event signatures that
// handlers are written against (the sender comes first, as form handlers expect).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/platform/input.h"
#include "ui/text/text_rasterizer.h"

namespace ui {

class Component {
 public:
  explicit Component(std::string name) : name_(std::move(name)) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

enum class CloseAction { kNone, kHide, kFree };

using NotifyEvent = std::function<void(Component& sender)>;
using CloseEvent = std::function<void(Component& sender, CloseAction& action)>;
// Setting key to 0 stops the key's further handling.
using KeyEvent = std::function<void(Component& sender, uint16_t& key, ShiftState shift)>;
using MouseEvent =
    std::function<void(Component& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Component& sender, ShiftState shift, int x, int y)>;

// A widget's font: the face, pixel height and weight, and the text colour.
struct Font {
  FontSpec spec;
  uint32_t color = 0x000000;  // 0x00RRGGBB
  bool operator==(const Font&) const = default;
};

// Named colours of the designs.
namespace clr {
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kMaroon = 0x800000;
constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kPurple = 0x800080;
constexpr uint32_t kGray = 0x808080;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kFuchsia = 0xFF00FF;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBtnFace = 0xF0F0F0;
constexpr uint32_t kWindowText = 0x000000;
}  // namespace clr

}  // namespace ui
