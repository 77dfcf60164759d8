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

// The screen pixels that picture pixel `i` of the `placed` along a side covers, shrunk:
// `first` to `last`, the first and the last in part, those between wholly; each share in
// 1/placed of a screen pixel, so that a picture pixel's come to `screen`. In those units
// picture pixel i runs from i * screen to (i + 1) * screen, screen pixel j from j * placed
// to (j + 1) * placed.
struct Cover {
  Cover(int i, int placed, int screen)
      : first(i * screen / placed),
        last(((i + 1) * screen - 1) / placed),
        firstShare(first == last ? screen : (first + 1) * placed - i * screen),
        lastShare((i + 1) * screen - last * placed),
        wholeShare(placed) {}
  [[nodiscard]] std::uint32_t Share(int source) const {
    return static_cast<std::uint32_t>(source == first ? firstShare : source == last ? lastShare : wholeShare);
  }
  int first;
  int last;
  int firstShare;
  int lastShare;
  int wholeShare;
};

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

ScreenScaler::Placement ScreenScaler::PlacementIn(int pictureWidth, int pictureHeight, ScreenFit fit) {
  const bool wide = pictureWidth * ScreenHeight > pictureHeight * ScreenWidth;
  const int scale = std::max(1, std::min(pictureWidth / ScreenWidth, pictureHeight / ScreenHeight));
  if (fit == ScreenFit::WholePixelsOrAspect) {
    const bool wholePixelsFill =
        wide ? scale * ScreenHeight * 10 >= pictureHeight * 9 : scale * ScreenWidth * 10 >= pictureWidth * 9;
    fit = wholePixelsFill ? ScreenFit::WholePixels : ScreenFit::Aspect;
  }
  // Below the screen's own size there are no whole pixels: only its shape fits.
  if (pictureWidth < ScreenWidth || pictureHeight < ScreenHeight) {
    fit = ScreenFit::Aspect;
  }
  Placement p;
  if (fit == ScreenFit::Aspect) {
    if (wide) {
      p.height = std::max(pictureHeight, 1);
      p.width = std::max((pictureHeight * ScreenWidth + ScreenHeight / 2) / ScreenHeight, 1);
    } else {
      p.width = std::max(pictureWidth, 1);
      p.height = std::max((pictureWidth * ScreenHeight + ScreenWidth / 2) / ScreenWidth, 1);
    }
  } else {
    p.width = ScreenWidth * scale;
    p.height = ScreenHeight * scale;
  }
  p.left = (pictureWidth - p.width) / 2;
  p.top = (pictureHeight - p.height) / 2;
  return p;
}

void ScreenScaler::Place(int pictureWidth, int pictureHeight, ScreenFit fit) {
  pictureWidth_ = pictureWidth;
  pictureHeight_ = pictureHeight;
  placement_ = PlacementIn(pictureWidth, pictureHeight, fit);
  shrunk_ = placement_.width < ScreenWidth;
  blended_ = !shrunk_ && (placement_.width % ScreenWidth != 0 || placement_.height % ScreenHeight != 0);
  columns_ = shrunk_ ? std::vector<Tap>{} : Taps(placement_.width, ScreenWidth);
  rows_ = shrunk_ ? std::vector<Tap>{} : Taps(placement_.height, ScreenHeight);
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
  if (shrunk_) {
    DrawShrunk(video, drawn, colours, picture, pitch);
    return drawn;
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

// Each picture pixel shows the mean of the screen pixels it covers, each by the share it
// covers, so that no line of the screen is lost, however thin.
void ScreenScaler::DrawShrunk(const VideoMemory& video, const ScreenBox& drawn,
                              const std::array<std::uint32_t, 16>& colours, std::uint32_t* picture, int pitch) const {
  const Placement& p = placement_;
  // A picture pixel's shares, across times down, come to 640 x 480.
  constexpr std::uint32_t Whole = static_cast<std::uint32_t>(ScreenWidth) * ScreenHeight;
  // Each drawn column covers the same screen columns on every row.
  std::vector<Cover> columns;
  columns.reserve(static_cast<std::size_t>(drawn.Width()));
  for (int x = drawn.left; x <= drawn.right; ++x) {
    columns.emplace_back(x - p.left, p.width, ScreenWidth);
  }
  for (int y = drawn.top; y <= drawn.bottom; ++y) {
    const Cover rows(y - p.top, p.height, ScreenHeight);
    std::uint32_t* row = picture + static_cast<std::ptrdiff_t>(y) * pitch + drawn.left;
    for (const Cover& column : columns) {
      // The four eight-bit channels, two and two, each in 32 bits of its own.
      std::uint64_t redBlue = 0;
      std::uint64_t alphaGreen = 0;
      for (int sourceRow = rows.first; sourceRow <= rows.last; ++sourceRow) {
        const std::uint8_t* source = video.Row(sourceRow);
        const std::uint64_t rowShare = rows.Share(sourceRow);
        for (int sourceColumn = column.first; sourceColumn <= column.last; ++sourceColumn) {
          const std::uint64_t share = rowShare * column.Share(sourceColumn);
          const std::uint64_t colour = colours[source[sourceColumn] & 15U];
          redBlue += share * ((colour & 0xFFU) | ((colour & 0xFF0000U) << 16U));
          alphaGreen += share * (((colour >> 8U) & 0xFFU) | ((colour & 0xFF000000U) << 8U));
        }
      }
      const auto lane = [](std::uint64_t sums, unsigned at) {
        return static_cast<std::uint32_t>((((sums >> at) & 0xFFFFFFFFU) + Whole / 2) / Whole);
      };
      *row++ = lane(redBlue, 0) | lane(alphaGreen, 0) << 8U | lane(redBlue, 32) << 16U | lane(alphaGreen, 32) << 24U;
    }
  }
}

// Shrunk, a picture pixel covers several screen pixels: one of them, spread so that the
// first picture pixel points at the screen's first pixel and the last at its last.
int ScreenScaler::ScreenPixel(int placedAt, int placed, int screen) const {
  int at = placedAt * screen / placed;
  if (shrunk_) {
    at = placed > 1 ? placedAt * (screen - 1) / (placed - 1) : 0;
  }
  return std::clamp(at, 0, screen - 1);
}

int ScreenScaler::ScreenX(int pictureX) const {
  return ScreenPixel(pictureX - placement_.left, placement_.width, ScreenWidth);
}

int ScreenScaler::ScreenY(int pictureY) const {
  return ScreenPixel(pictureY - placement_.top, placement_.height, ScreenHeight);
}

}  // namespace platform
