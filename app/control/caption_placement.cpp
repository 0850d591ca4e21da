/*
 * Turns layout sizes into whole pixels at a given scale, places a caption or unit beside its box
 * and shrinks a caption to fit its frame.
 */
#include "app/control/caption_placement.h"

#include <cmath>

namespace vumo {

int ScaledPixels(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

// A 14.25-point font gives 14.25 × 96 / 72 = 19 pixels at scale 1.
int FontPixels(const FontSpec& font, double scale) {
  return static_cast<int>(std::lround(font.points * 96 / 72 * scale));
}

PixelPoint BesidePlace(Place place, const PixelRect& anchor, int width, int height, double scale) {
  const int gap = ScaledPixels(kBesideGap, scale);
  const int x =
      place == Place::LeftOf ? anchor.left - gap - width : anchor.left + anchor.width + gap;
  return {x, anchor.top + (anchor.height - height) / 2};
}

int CaptionFontPixels(const ControlRow& row, double scale,
                      const std::function<double(int pixels)>& textWidth) {
  int size = FontPixels(row.font, scale);
  // A row without room has no frame to fit, so textWidth is not called for it.
  if (row.room <= 0) return size;
  // Both edges rounded as the layout rounds them, less the frame's border of a pixel.
  const int room = Pixels(row.x + row.room, scale) - Pixels(row.x, scale) - 1;
  while (size > kSmallestCaptionPixels && textWidth(size) > room) --size;
  return size;
}

}  // namespace vumo
