#pragma once

#include <cstddef>

// How the page hands its events to the program (PageTakeEvent in page_imports.h), named
// here once for both sides: the build writes the page's copy of these numbers
// (page_protocol.js, by tools/make_page_protocol.cpp), so no script types them again.
namespace platform {

namespace page_event {
// What happened: the first of an event's numbers. None: nothing is queued.
enum class Kind : int {
  None = 0,
  Key = 1,
  PointerMove = 2,
  PointerDown = 3,
  PointerUp = 4,
  Resize = 5,  // x and y: the canvas's new size in device pixels
  ToggleReadingAloud = 6,
};

// Where each of an event's numbers is among them; one the event does not have is 0.
namespace field {
inline constexpr std::size_t Kind = 0;
inline constexpr std::size_t X = 1;  // the picture's pixel under the pointer, or the new width
inline constexpr std::size_t Y = 2;
inline constexpr std::size_t Button = 3;
inline constexpr std::size_t Modifiers = 4;  // of a key: the modifiers held (`held` in key_meanings.h)
inline constexpr std::size_t Touch = 5;      // of the pointer: 1 for a finger or a pen
}  // namespace field
inline constexpr std::size_t Numbers = 6;

// The room for a key's DOM `code` and for the text it typed, each with its closing 0.
inline constexpr std::size_t CodeBytes = 32;
inline constexpr std::size_t TextBytes = 16;

// A pointer's buttons; a finger or a pen is the left one.
namespace button {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Other = -1;  // another button, or none (a pointer's cancel)
}  // namespace button
}  // namespace page_event

}  // namespace platform
