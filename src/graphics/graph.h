#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The drawing library: a 640x480 16-colour graphics mode on the machine's video
// memory, with a viewport, solid bars, lines, two fonts, image blocks and the palette.
// Positions are relative to the viewport's origin; colours are palette entries 0-15.
namespace graphics {

inline constexpr std::int16_t DetectDriver = 0;
inline constexpr std::int16_t VgaDriver = 9;
inline constexpr std::int16_t VgaHighMode = 2;  // 640x480, 16 colours
inline constexpr std::int16_t NoAdapterFound = -2;

inline constexpr std::int16_t DefaultFont = 0;
inline constexpr std::int16_t RegisteredFontNumber = 8;
inline constexpr std::int16_t InvalidFontData = -13;
inline constexpr int HorizontalDirection = 0;
inline constexpr int SolidFill = 1;
inline constexpr bool ClipOn = true;
inline constexpr bool ClipOff = false;
inline constexpr int CopyPut = 0;

// The VGA driver built into the program, as handed to RegisterDriver.
std::span<const std::uint8_t> BuiltInVgaDriver();

// The library starting with the program: nothing registered, graphics not open.
void InitGraphicsLibrary();

std::int16_t RegisterDriver(std::span<const std::uint8_t> driver);
void DetectGraph(std::int16_t& driver, std::int16_t& mode);
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path);
void CloseGraph();
int GetMaxX();
int GetMaxY();

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();
void SetColor(int colour);
void SetFillStyle(int pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
void Line(int x1, int y1, int x2, int y2);

// 8 for valid stroked font data, a negative number otherwise.
std::int16_t RegisterFont(std::span<const std::uint8_t> font);
void SetTextStyle(int font, int direction, int size);
void OutTextXY(int x, int y, std::string_view text);

std::uint16_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, std::uint8_t* buffer);
void PutImage(int x, int y, const std::uint8_t* block, int mode);

void SetPalette(int entry, int colour);
void SetRGBPalette(int colourRegister, int red, int green, int blue);

}  // namespace graphics
