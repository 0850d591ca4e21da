// What the physics draws on: a view, or the spectrum graph. Coordinates are the surface's
// own logical units (views: 5000 × 5000 from (−2500, −2000); graph: 6000 × 2500 from
// (0, 0)); colours are indices of the standard 16-colour palette.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vumo {

namespace palette {
inline constexpr int Black = 0;
inline constexpr int Grey = 8;
inline constexpr int LightGreen = 10;
inline constexpr int LightCyan = 11;
inline constexpr int LightRed = 12;
inline constexpr int LightMagenta = 13;
inline constexpr int BrightWhite = 15;

// The colours of the 16 indices, opaque 0xAARRGGBB.
inline constexpr std::array<std::uint32_t, 16> kRgb = {
    0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080,
    0xff808000, 0xffc0c0c0, 0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff,
    0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff,
};

// An index outside 0..15 gives black.
constexpr std::uint32_t Rgb(int index) {
  return index >= 0 && index < 16 ? kRgb[static_cast<std::size_t>(index)] : kRgb[0];
}
}  // namespace palette

// Coordinates handed to a surface stay finite and within reach of any rasteriser, even for
// a slab of 1e308 cm: far outside the view, where nothing is visible anyway.
// A NaN, which only a table the reader refuses could produce, is drawn at 0.
inline double BoundedUnits(double units) {
  constexpr double kReach = 1e6;
  if (units != units) return 0;
  return units < -kReach ? -kReach : (units > kReach ? kReach : units);
}

// The logical units that fill a surface's client area.
struct SurfaceUnits {
  double left, top, width, height;
};
inline constexpr SurfaceUnits kViewUnits{-2500, -2000, 5000, 5000};
inline constexpr SurfaceUnits kGraphUnits{0, 0, 6000, 2500};

class DrawingSurface;

// A picture drawn again and again, unchanged, over what changes: a view's frame after
// every history, the graph's plot outline after every left history. draw(surface,
// parameter) issues its operations; the same draw and parameter, from the same pen width,
// issue the same operations.
struct FixedPicture {
  void (*draw)(DrawingSurface& surface, double parameter);
  double parameter;  // the slab thickness of a frame
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  // Erase everything to the back colour. The pen width stays as it was.
  virtual void Clear() = 0;
  // Width in device-independent pixels (1 or 2) of later lines and rectangle outlines.
  virtual void SetPenWidth(int pixels) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual void DrawRect(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual void FillRect(double x1, double y1, double x2, double y2, int colour) = 0;
  // Text with its top-left corner at (x, y), transparent background.
  virtual void DrawText(double x, double y, std::string_view text, int colour) = 0;
  // The picture's operations. A surface that keeps its pixels may put back what they left
  // instead, as long as every pixel and the pen width end up as the operations leave them.
  virtual void RedrawFixedPicture(const FixedPicture& picture) {
    picture.draw(*this, picture.parameter);
  }
};

}  // namespace vumo
