#include "platform/scaler/screen_scaler.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The first of `placed` picture pixels that shows screen pixel `source` of `screen`.
int FirstShowing(int source, int placed, int screen) { return source * placed / screen; }
// The last of them.
int LastShowing(int source, int placed, int screen) { return ((source + 1) * placed + screen - 1) / screen - 1; }

// `a` and `b` mixed with `weight`/256 of `b`, each 8-bit channel on its own.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t redBlue = (((a & 0xFF00FFU) * keep + (b & 0xFF00FFU) * weight) >> 8U) & 0xFF00FFU;
  const std::uint32_t alphaGreen = (((a >> 8U) & 0xFF00FFU) * keep + ((b >> 8U) & 0xFF00FFU) * weight) & 0xFF00FF00U;
  return redBlue | alphaGreen;
}

}  // namespace

std::vector<ScreenScaler::Tap> ScreenScaler::Taps(int placed, int screen) {
  std::vector<Tap> taps(static_cast<std::size_t>(placed));
  for (int i = 0; i < placed; ++i) {
    // In 1/screen of a picture pixel: how far the picture pixel reaches past its first
    // screen pixel.
    const int source = i * screen / placed;
    const int over = std::max((i + 1) * screen - (source + 1) * placed, 0);
    taps[static_cast<std::size_t>(i)] = {static_cast<std::uint16_t>(source),
                                         static_cast<std::uint16_t>((over * 256 + screen / 2) / screen)};
  }
  return taps;
}

void ScreenScaler::Place(int pictureWidth, int pictureHeight, ScreenFit fit) {
  pictureWidth_ = pictureWidth;
  pictureHeight_ = pictureHeight;
  Placement& p = placement_;
  if (fit == ScreenFit::Aspect && pictureWidth >= ScreenWidth && pictureHeight >= ScreenHeight) {
    if (pictureWidth * ScreenHeight <= pictureHeight * ScreenWidth) {
      p.width = pictureWidth;
      p.height = (pictureWidth * ScreenHeight + ScreenWidth / 2) / ScreenWidth;
    } else {
      p.height = pictureHeight;
      p.width = (pictureHeight * ScreenWidth + ScreenHeight / 2) / ScreenHeight;
    }
  } else {
    const int scale = std::max(1, std::min(pictureWidth / ScreenWidth, pictureHeight / ScreenHeight));
    p.width = ScreenWidth * scale;
    p.height = ScreenHeight * scale;
  }
  p.left = (pictureWidth - p.width) / 2;
  p.top = (pictureHeight - p.height) / 2;
  columns_ = Taps(p.width, ScreenWidth);
  rows_ = Taps(p.height, ScreenHeight);
  blended_ = p.width % ScreenWidth != 0 || p.height % ScreenHeight != 0;
}

ScreenBox ScreenScaler::Draw(const VideoMemory& video, const ScreenBox& changed,
                             const std::array<std::uint32_t, 16>& colours, std::uint32_t* picture, int pitch) const {
  if (changed.Empty()) {
    return {};
  }
  const Placement& p = placement_;
  const ScreenBox drawn{std::max(p.left + FirstShowing(changed.left, p.width, ScreenWidth), 0),
                        std::max(p.top + FirstShowing(changed.top, p.height, ScreenHeight), 0),
                        std::min(p.left + LastShowing(changed.right, p.width, ScreenWidth), pictureWidth_ - 1),
                        std::min(p.top + LastShowing(changed.bottom, p.height, ScreenHeight), pictureHeight_ - 1)};
  if (drawn.Empty()) {
    return {};
  }
  if (blended_) {
    DrawBlended(video, drawn, colours, picture, pitch);
    return drawn;
  }
  const std::uint32_t* previous = nullptr;
  int previousSourceRow = -1;
  for (int y = drawn.top; y <= drawn.bottom; ++y) {
    std::uint32_t* row = picture + static_cast<std::ptrdiff_t>(y) * pitch;
    const int sourceRow = rows_[static_cast<std::size_t>(y - p.top)].source;
    if (sourceRow == previousSourceRow) {
      std::memcpy(row + drawn.left, previous + drawn.left, static_cast<std::size_t>(drawn.Width()) * 4);
    } else {
      const std::uint8_t* source = video.Row(sourceRow);
      const Tap* column = columns_.data() + (drawn.left - p.left);
      for (int x = drawn.left; x <= drawn.right; ++x) {
        row[x] = colours[source[(column++)->source] & 15U];
      }
    }
    previous = row;
    previousSourceRow = sourceRow;
  }
  return drawn;
}

void ScreenScaler::DrawBlended(const VideoMemory& video, const ScreenBox& drawn,
                               const std::array<std::uint32_t, 16>& colours, std::uint32_t* picture, int pitch) const {
  const Placement& p = placement_;
  const auto width = static_cast<std::size_t>(drawn.Width());
  // A screen row mixed across the drawn columns. Two are kept, as neighbouring picture
  // rows show the same screen rows.
  struct Line {
    int sourceRow = -1;
    std::vector<std::uint32_t> pixels;
  };
  std::array<Line, 2> lines{Line{-1, std::vector<std::uint32_t>(width)}, Line{-1, std::vector<std::uint32_t>(width)}};
  // The mixed row `sourceRow`, made in place of any kept row but `keepRow`.
  const auto lineOf = [&](int sourceRow, int keepRow) -> const std::uint32_t* {
    for (const Line& line : lines) {
      if (line.sourceRow == sourceRow) {
        return line.pixels.data();
      }
    }
    Line& line = lines[lines[0].sourceRow == keepRow ? 1 : 0];
    line.sourceRow = sourceRow;
    const std::uint8_t* source = video.Row(sourceRow);
    const Tap* column = columns_.data() + (drawn.left - p.left);
    for (std::uint32_t& pixel : line.pixels) {
      const std::uint32_t first = colours[source[column->source] & 15U];
      pixel = column->next == 0 ? first : Mix(first, colours[source[column->source + 1] & 15U], column->next);
      ++column;
    }
    return line.pixels.data();
  };
  for (int y = drawn.top; y <= drawn.bottom; ++y) {
    std::uint32_t* row = picture + static_cast<std::ptrdiff_t>(y) * pitch + drawn.left;
    const Tap& tap = rows_[static_cast<std::size_t>(y - p.top)];
    const std::uint32_t* first = lineOf(tap.source, tap.source + 1);
    if (tap.next == 0) {
      std::memcpy(row, first, width * 4);
      continue;
    }
    const std::uint32_t* second = lineOf(tap.source + 1, tap.source);
    for (std::size_t x = 0; x < width; ++x) {
      row[x] = Mix(first[x], second[x], tap.next);
    }
  }
}

int ScreenScaler::ScreenX(int pictureX) const {
  return std::clamp((pictureX - placement_.left) * ScreenWidth / placement_.width, 0, ScreenWidth - 1);
}

int ScreenScaler::ScreenY(int pictureY) const {
  return std::clamp((pictureY - placement_.top) * ScreenHeight / placement_.height, 0, ScreenHeight - 1);
}

}  // namespace platform
