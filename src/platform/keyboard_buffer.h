#pragma once

#include <cstdint>
#include <deque>

namespace platform {

// Key codes as the original keyboard delivered them, in the order typed. It never
// drops a key: typing faster than the program reads only makes it longer.
class KeyboardBuffer {
 public:
  void PutCharacter(std::uint8_t code) { codes_.push_back(code); }
  // A key without a character: 0 followed by its scan code.
  void PutExtended(std::uint8_t scanCode) {
    codes_.push_back(0);
    codes_.push_back(scanCode);
  }
  [[nodiscard]] bool Empty() const { return codes_.empty(); }
  [[nodiscard]] std::size_t Size() const { return codes_.size(); }
  std::uint8_t Take() {
    const std::uint8_t code = codes_.front();
    codes_.pop_front();
    return code;
  }

 private:
  std::deque<std::uint8_t> codes_;
};

// Codes the game and the machines speak of.
namespace key {
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Escape = 27;
}  // namespace key

namespace scan {
inline constexpr std::uint8_t F1 = 0x3B;
inline constexpr std::uint8_t F3 = 0x3D;
inline constexpr std::uint8_t F4 = 0x3E;
inline constexpr std::uint8_t F5 = 0x3F;
inline constexpr std::uint8_t F6 = 0x40;
inline constexpr std::uint8_t F7 = 0x41;
inline constexpr std::uint8_t F8 = 0x42;
inline constexpr std::uint8_t F9 = 0x43;
inline constexpr std::uint8_t F10 = 0x44;
inline constexpr std::uint8_t Home = 0x47;
inline constexpr std::uint8_t Up = 0x48;
inline constexpr std::uint8_t PageUp = 0x49;
inline constexpr std::uint8_t Left = 0x4B;
inline constexpr std::uint8_t Right = 0x4D;
inline constexpr std::uint8_t End = 0x4F;
inline constexpr std::uint8_t Down = 0x50;
inline constexpr std::uint8_t PageDown = 0x51;
inline constexpr std::uint8_t Insert = 0x52;
inline constexpr std::uint8_t Delete = 0x53;
inline constexpr std::uint8_t F11 = 0x85;
inline constexpr std::uint8_t F12 = 0x86;
}  // namespace scan

}  // namespace platform
