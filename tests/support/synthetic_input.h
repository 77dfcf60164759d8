#pragma once

#include <cstdint>
#include <string_view>

// Window events made up by a program instead of a player, put in the window's event
// queue for a window backend in the same process to take at its next poll. For tests
// and benchmarks, which may not see the window library themselves.
namespace platform::synthetic {

enum class Modifier : std::uint8_t { None, Shift, Ctrl, Alt, AltGr };

// `keyName` as the window library names keys: "Escape", "Up", "Keypad Enter", "F12", "A".
void KeyDown(std::string_view keyName, Modifier modifier = Modifier::None);
// What the key typed, in UTF-8; it follows the key-down of the key that typed it.
void Text(std::string_view utf8);
// Positions in window pixels; MouseDriver::Left or MouseDriver::Right.
void MouseMove(int x, int y);
void MouseButton(int button, bool pressed, int x, int y);
void WindowFocus(bool gained);
void WindowClose();
// Gives the window this size, as a window manager would.
void ResizeWindow(int width, int height);

}  // namespace platform::synthetic
