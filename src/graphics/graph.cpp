/*
 * Holds the single state record that the drawing calls share and turns viewport-relative requests
 * into screen coordinates for the raster code. A driver has to be registered before InitGraph can
 * open graphics; after that, most drawing calls check the open flag first and end the program if
 * it is false. The clip rectangle is kept in the raster code, so a viewport change counts only
 * once it has been passed on there. Palette calls bypass the raster code and write straight to the
 * video memory's colour tables.
 */
#include "graphics/graph.h"

#include <algorithm>
#include <array>

#include "graphics/graph_state.h"
#include "graphics/raster.h"
#include "platform/machine.h"
#include "speech/screen_text.h"

namespace graphics {

namespace {

// The driver is part of the library itself; its data only has to be recognised.
constexpr std::array<std::uint8_t, 8> VgaDriverSignature = {'T', 'B', 'V', 'G', 'A', '6', '4', '0'};

void ApplyViewport() {
  const ViewportSettings& v = State().viewport;
  if (v.clip) {
    raster::SetClipRectangle({v.x1, v.y1, v.x2, v.y2});
  } else {
    raster::SetClipRectangle(platform::WholeScreen);
  }
}

}  // namespace

GraphState& State() {
  static GraphState state;
  return state;
}

void RequireGraphicsOpen() {
  if (!State().open) {
    platform::ConsoleWrite("Graphics error: graphics not initialized (use InitGraph)\n");
    platform::EndProgram(1);
  }
}

void InitGraphicsLibrary() {
  State() = GraphState{};
  ApplyViewport();
}

std::span<const std::uint8_t> BuiltInVgaDriver() { return VgaDriverSignature; }

// The comparison covers length as well as content, so a longer or shorter block is refused. Each
// call overwrites the earlier result: a refused block also cancels a registration that had
// succeeded.
std::int16_t RegisterDriver(std::span<const std::uint8_t> driver) {
  State().driverRegistered =
      std::equal(driver.begin(), driver.end(), VgaDriverSignature.begin(), VgaDriverSignature.end());
  return State().driverRegistered ? VgaDriver : std::int16_t{-4};
}

void DetectGraph(std::int16_t& driver, std::int16_t& mode) {
  if (platform::DetectDisplay()) {
    driver = VgaDriver;
    mode = VgaHighMode;
  } else {
    driver = NoAdapterFound;
    mode = 0;
  }
}

// The path names where driver files would be looked for; every driver this library
// knows is built in, so a driver that was not registered is simply not found.
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view /*path*/) {
  GraphState& state = State();
  if (driver == DetectDriver) {
    DetectGraph(driver, mode);
  }
  // The order matters: the display is switched last, so an unregistered driver or an unsupported
  // mode fails without touching the screen.
  if (!state.driverRegistered || driver != VgaDriver || mode != VgaHighMode || !platform::EnterGraphicsMode()) {
    state.open = false;
    return;
  }
  // Resetting the whole state returns viewport, colours and text settings to their defaults. The
  // driver and font registrations are made before graphics opens, so they are carried across the
  // reset.
  const bool driverRegistered = state.driverRegistered;
  const std::span<const std::uint8_t> font = state.registeredFont;
  state = GraphState{};
  state.driverRegistered = driverRegistered;
  state.registeredFont = font;
  state.open = true;
  ApplyViewport();
}

void CloseGraph() {
  if (State().open) {
    platform::LeaveGraphicsMode();
    State().open = false;
  }
}

int GetMaxX() { return platform::ScreenWidth - 1; }

int GetMaxY() { return platform::ScreenHeight - 1; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  RequireGraphicsOpen();
  State().viewport = {x1, y1, x2, y2, clip};
  ApplyViewport();
}

void ClearViewPort() {
  RequireGraphicsOpen();
  const ViewportSettings& v = State().viewport;
  // The viewport's corners are already screen coordinates, so no origin is added here, unlike in
  // Bar and Line.
  raster::FillRectangle(v.x1, v.y1, v.x2, v.y2, 0);
  platform::TextOnScreen().Fill({v.x1, v.y1, v.x2, v.y2});
}

void SetColor(int colour) {
  RequireGraphicsOpen();
  // Only the low four bits count, so 17 selects colour 1.
  State().colour = static_cast<std::uint8_t>(colour & 15);
}

// Every fill is solid: the game asks for no other pattern.
void SetFillStyle(int /*pattern*/, int colour) {
  RequireGraphicsOpen();
  State().fillColour = static_cast<std::uint8_t>(colour & 15);
}

void Bar(int x1, int y1, int x2, int y2) {
  RequireGraphicsOpen();
  const ViewportSettings& v = State().viewport;
  raster::FillRectangle(v.x1 + x1, v.y1 + y1, v.x1 + x2, v.y1 + y2, State().fillColour);
  // The corners are put in order here, while FillRectangle orders its own. With the viewport at x
  // 100, Bar from x 30 to x 10 covers columns 110 to 130.
  platform::TextOnScreen().Fill(
      {v.x1 + std::min(x1, x2), v.y1 + std::min(y1, y2), v.x1 + std::max(x1, x2), v.y1 + std::max(y1, y2)});
}

// Only the front face is drawn: with depth 0 there is no side, and no top is asked for.
void Bar3D(int x1, int y1, int x2, int y2, int /*depth*/, bool /*top*/) {
  // Bar also makes the open check for this call, and it must run first, or its fill would cover
  // the outline.
  Bar(x1, y1, x2, y2);
  const ViewportSettings& v = State().viewport;
  const std::uint8_t colour = State().colour;
  const int left = v.x1 + x1;
  const int top = v.y1 + y1;
  const int right = v.x1 + x2;
  const int bottom = v.y1 + y2;
  raster::DrawLine(left, top, right, top, colour);
  raster::DrawLine(right, top, right, bottom, colour);
  raster::DrawLine(right, bottom, left, bottom, colour);
  raster::DrawLine(left, bottom, left, top, colour);
}

void Line(int x1, int y1, int x2, int y2) {
  RequireGraphicsOpen();
  const ViewportSettings& v = State().viewport;
  raster::DrawLine(v.x1 + x1, v.y1 + y1, v.x1 + x2, v.y1 + y2, State().colour);
}

void SetPalette(int entry, int colour) {
  // Unlike the drawing calls, a palette call made while graphics is closed, or for an entry out of
  // range, is ignored and does not end the program.
  if (!State().open || entry < 0 || entry > 15) {
    return;
  }
  platform::Video().paletteEntries[static_cast<std::size_t>(entry)] = static_cast<std::uint8_t>(colour & 63);
  platform::Video().MarkColoursChanged();
}

void SetRGBPalette(int colourRegister, int red, int green, int blue) {
  if (!State().open || colourRegister < 0 || colourRegister > 255) {
    return;
  }
  platform::Video().colourRegisters[static_cast<std::size_t>(colourRegister)] = {
      static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63), static_cast<std::uint8_t>(blue & 63)};
  platform::Video().MarkColoursChanged();
}

}  // namespace graphics
