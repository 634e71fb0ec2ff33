// A picture with transparency, for the places a desktop shows a program by:
// its window list, title bars, the task switcher. Rows top-down of
// 0xAARRGGBB, alpha straight (not premultiplied).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace ui {

struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // width * height
};

// The pictures of a Windows icon file (a program's own icon, built into it),
// one per size it holds. Each is a bitmap with a one-bit mask, where a set bit
// is a transparent pixel; a 32-bit one's own alpha counts instead when it has
// any. Entries stored as PNG are left out. A malformed file raises the bitmap
// error of picture_file.h.
std::vector<IconPicture> DecodeIco(std::span<const uint8_t> bytes);

}  // namespace ui
