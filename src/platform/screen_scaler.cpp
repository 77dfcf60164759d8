#include "platform/screen_scaler.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The first of `placed` picture pixels that shows screen pixel `source` of `screen`.
int FirstShowing(int source, int placed, int screen) { return (source * placed + screen - 1) / screen; }

}  // namespace

void ScreenScaler::Place(int pictureWidth, int pictureHeight) {
  pictureWidth_ = pictureWidth;
  pictureHeight_ = pictureHeight;
  const int scale = std::max(1, std::min(pictureWidth / ScreenWidth, pictureHeight / ScreenHeight));
  placement_.width = ScreenWidth * scale;
  placement_.height = ScreenHeight * scale;
  placement_.left = (pictureWidth - placement_.width) / 2;
  placement_.top = (pictureHeight - placement_.height) / 2;
  sourceColumn_.resize(static_cast<std::size_t>(placement_.width));
  for (int x = 0; x < placement_.width; ++x) {
    sourceColumn_[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(x * ScreenWidth / placement_.width);
  }
}

ScreenBox ScreenScaler::Draw(const VideoMemory& video, const ScreenBox& changed,
                             const std::array<std::uint32_t, 16>& colours, std::uint32_t* picture, int pitch) const {
  if (changed.Empty()) {
    return {};
  }
  const Placement& p = placement_;
  const ScreenBox drawn{
      std::max(p.left + FirstShowing(changed.left, p.width, ScreenWidth), 0),
      std::max(p.top + FirstShowing(changed.top, p.height, ScreenHeight), 0),
      std::min(p.left + FirstShowing(changed.right + 1, p.width, ScreenWidth) - 1, pictureWidth_ - 1),
      std::min(p.top + FirstShowing(changed.bottom + 1, p.height, ScreenHeight) - 1, pictureHeight_ - 1)};
  if (drawn.Empty()) {
    return {};
  }
  const std::uint32_t* previous = nullptr;
  int previousSourceRow = -1;
  for (int y = drawn.top; y <= drawn.bottom; ++y) {
    std::uint32_t* row = picture + static_cast<std::ptrdiff_t>(y) * pitch;
    const int sourceRow = (y - p.top) * ScreenHeight / p.height;
    if (sourceRow == previousSourceRow) {
      std::memcpy(row + drawn.left, previous + drawn.left, static_cast<std::size_t>(drawn.Width()) * 4);
    } else {
      const std::uint8_t* source = video.Row(sourceRow);
      const std::uint16_t* columns = sourceColumn_.data() + (drawn.left - p.left);
      for (int x = drawn.left; x <= drawn.right; ++x) {
        row[x] = colours[source[*columns++] & 15U];
      }
    }
    previous = row;
    previousSourceRow = sourceRow;
  }
  return drawn;
}

int ScreenScaler::ScreenX(int pictureX) const {
  return std::clamp((pictureX - placement_.left) * ScreenWidth / placement_.width, 0, ScreenWidth - 1);
}

int ScreenScaler::ScreenY(int pictureY) const {
  return std::clamp((pictureY - placement_.top) * ScreenHeight / placement_.height, 0, ScreenHeight - 1);
}

}  // namespace platform
