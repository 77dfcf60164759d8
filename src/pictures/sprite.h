#pragma once

#include <cstdint>
#include <vector>

// Drawing pictures (image blocks) with one colour transparent, eight pixels at a time
// on the planar data, and the simple moving sprite that the landing bird uses.
namespace pictures {

// key <= 0: nothing transparent; 1-15: that colour; 16 and more: colour 8 + key mod 8.
// x and y are relative to the viewport origin; a null picture draws nothing.
void DrawSprite(std::int16_t key, std::int16_t x, std::int16_t y, const std::uint8_t* picture);

// Moving-sprite mode: each draw first puts back the screen the previous one covered.
extern bool MovingSprite;
// The screen box under the picture last drawn in that mode; empty until the first.
extern std::vector<std::uint8_t> SavedBackground;
extern std::int16_t SavedX;
extern std::int16_t SavedY;

// Gives the sprite drawer's values their initial values at program start.
void InitSpriteDrawer();

}  // namespace pictures
