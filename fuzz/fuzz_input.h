// What every fuzz target shares: reading typed values off the fuzzer's bytes,
// and stopping with a message when a promise is broken. An exhausted input
// reads as zeros, so every prefix of an input is itself a valid input.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace tavrel_fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : bytes_(data, size) {}

  bool empty() const { return bytes_.empty(); }
  size_t remaining() const { return bytes_.size(); }

  uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const uint8_t b = bytes_.front();
    bytes_ = bytes_.subspan(1);
    return b;
  }
  uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  uint32_t U32() { return uint32_t{U16()} | uint32_t{U16()} << 16; }
  bool Bool() { return (Byte() & 1) != 0; }

  // A value in [low, high], both included; high - low below 2^32.
  int64_t InRange(int64_t low, int64_t high) {
    const uint64_t span = static_cast<uint64_t>(high - low) + 1;
    return low + static_cast<int64_t>(U32() % span);
  }

  // Up to `max_length` bytes, the length taken from the input first.
  std::string Text(size_t max_length) {
    size_t length = Byte() % (max_length + 1);
    if (length > bytes_.size()) length = bytes_.size();
    std::string text(reinterpret_cast<const char*>(bytes_.data()), length);
    bytes_ = bytes_.subspan(length);
    return text;
  }

  // Whatever is left.
  std::span<const uint8_t> Rest() {
    const std::span<const uint8_t> rest = bytes_;
    bytes_ = {};
    return rest;
  }

 private:
  std::span<const uint8_t> bytes_;
};

// A broken promise: says which, then aborts so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "broken: %.*s", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) std::fprintf(stderr, " [%.*s]", static_cast<int>(detail.size()), detail.data());
  std::fputc('\n', stderr);
  std::abort();
}

inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) Broken(what, detail);
}

}  // namespace tavrel_fuzz
