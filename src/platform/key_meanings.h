#pragma once

#include <cstdint>

#include "platform/keyboard_buffer.h"

namespace platform {

// A key by its place on the keyboard, whatever the layout makes it type: its USB HID
// usage (the keyboard page), which SDL's scancodes are and the DOM's `code` names stand
// for. Named here are the keys the PC gives a meaning of their own; every other key is
// its usage all the same.
enum class PhysicalKey : std::uint8_t {
  Unknown = 0,
  Digit1 = 0x1E,  // the number row, 1 to 9, then 0
  Digit0 = 0x27,
  Enter = 0x28,
  Escape = 0x29,
  Backspace = 0x2A,
  Tab = 0x2B,
  F1 = 0x3A,  // to F12, one after the other
  F2 = 0x3B,
  F3 = 0x3C,
  F4 = 0x3D,
  F5 = 0x3E,
  F6 = 0x3F,
  F7 = 0x40,
  F8 = 0x41,
  F9 = 0x42,
  F10 = 0x43,
  F11 = 0x44,
  F12 = 0x45,
  Pause = 0x48,
  Insert = 0x49,
  Home = 0x4A,
  PageUp = 0x4B,
  Delete = 0x4C,
  End = 0x4D,
  PageDown = 0x4E,
  Right = 0x4F,
  Left = 0x50,
  Down = 0x51,
  Up = 0x52,
  KeypadEnter = 0x58,
};

// Modifier keys held with a key, as each world tells them; the page sends these bits as
// they are (platform/browser/page_protocol.h).
namespace held {
inline constexpr unsigned Control = 1;
inline constexpr unsigned Alt = 2;     // either Alt key
inline constexpr unsigned System = 4;  // the Windows or Command key
inline constexpr unsigned Shift = 8;
inline constexpr unsigned AltGr = 16;  // the key with which a layout types its third characters (the DOM's AltGraph)
}  // namespace held

// A key-down as a world hands it over: the key, and the modifiers held with it. The text
// the layout typed with it comes beside it (the page's event) or after it (the window's).
struct KeyPress {
  PhysicalKey key = PhysicalKey::Unknown;
  unsigned held = 0;
};

// What a key-down gives the PC.
struct KeyMeaning {
  enum class Kind : std::uint8_t {
    Text,                // what the layout typed with it, if anything, through the code page
    Character,           // a control character or a digit: `code`
    Extended,            // a key without a character: 0, then scan code `code`
    ToggleFullScreen,    // taken by the world, not put in the keyboard buffer
    CycleScreenFit,      // the same
    ToggleReadingAloud,  // the same
    ConsoleBreak,        // Ctrl+Break
    None,                // nothing: the world keeps the key for itself
  };
  Kind kind = Kind::Text;
  std::uint8_t code = 0;
  friend bool operator==(const KeyMeaning&, const KeyMeaning&) = default;
};

// The worlds a player presses keys in: a desktop window and a browser page.
enum class KeyWorld : std::uint8_t { Desktop, Page };

// What the key means to the PC in `world`: the same in both, but where the page leaves
// a key to the browser or to the page around the program.
KeyMeaning MeaningOf(const KeyPress& press, KeyWorld world);

// Puts the code the meaning gives into the keyboard buffer; false when it gives none.
bool PutCode(const KeyMeaning& meaning, KeyboardBuffer& keyboard);

}  // namespace platform
