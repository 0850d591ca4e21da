// Two rules of the windows' layout that both shells follow: a caption or unit beside its
// input box, and a caption set smaller until it fits inside its frame. Each shell measures
// text with its own fonts and hands the measuring to the rule.
#pragma once

#include <functional>

#include "app/control/control_table.h"

namespace vumo {

// A control's rectangle in whole pixels, in its parent's client area.
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
};
struct PixelPoint {
  int x = 0, y = 0;
};

// Pixels at the layout scale, rounded to the nearest: the gaps and margins.
int ScaledPixels(int pixels, double scale);

// A font's size in pixels at 96 pixels to the inch and the layout scale, rounded to the nearest.
int FontPixels(const FontSpec& font, double scale);

// The top left corner of a control of width × height pixels placed beside its anchor
// (Place::LeftOf or Place::RightOf): the beside gap away from it, vertically centred on it
// with half the difference of heights rounded toward zero.
PixelPoint BesidePlace(Place place, const PixelRect& anchor, int width, int height, double scale);

// Below this a caption would no longer be read; a caption that still does not fit keeps it.
inline constexpr int kSmallestCaptionPixels = 8;

// The pixel size of a caption's font at the layout scale: the row's own size, or for a row
// with room (ControlRow::room) a pixel smaller at a time until the caption clears the
// frame's border. textWidth gives the caption's width in pixels at a font pixel size.
int CaptionFontPixels(const ControlRow& row, double scale,
                      const std::function<double(int pixels)>& textWidth);

}  // namespace vumo
