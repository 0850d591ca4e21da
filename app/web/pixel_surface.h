// A drawing surface of the page: its drawings live in an RGBA image in the module's memory,
// which the page copies onto the surface's canvas when it presents a frame. Lines and
// fills are written straight into the image without antialiasing, so palette colours stay
// exact and a picture drawn again leaves the same pixels.
//
// The frame that every history redraws is put back from an overlay, and only where the
// tracks drew over it: at a device pixel ratio of 2 a run had spent a third of its time
// putting the frame back inside the boxes of the lines drawn since (the opening beam edges
// of every history reach over the whole cone), and more again drawing those edges over
// themselves. The frame stays in this one image rather than in a canvas layer of its own:
// the canvas, the saved picture and the tests keep seeing one picture, and the copy to the
// canvas (a tenth of the time) is no larger for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "views/closing_lines.h"
#include "views/drawing_surface.h"
#include "views/overlay_cache.h"

namespace vumo::web {

// A pixel as the canvas takes it: red, green, blue and alpha bytes in memory order.
using Rgba = std::uint32_t;
constexpr Rgba MakeRgba(int red, int green, int blue) {
  return 0xff000000u | static_cast<Rgba>(blue) << 16 | static_cast<Rgba>(green) << 8 |
         static_cast<Rgba>(red);
}

// A colour 0xAARRGGBB as the canvas takes it.
constexpr Rgba CanvasRgba(std::uint32_t argb) {
  return MakeRgba(static_cast<int>(argb >> 16 & 0xff), static_cast<int>(argb >> 8 & 0xff),
                  static_cast<int>(argb & 0xff));
}

// A text written by the page's own fonts: opaque pixels wherever a glyph touches one (the
// text blended over the surface's back colour), 0 elsewhere. Its top-left corner lies
// `margin` pixels left of the text's place, which leaves room for an italic overhang.
struct TextStamp {
  int width = 0, height = 0, margin = 0;
  std::vector<Rgba> pixels;
};
using WriteText = std::function<TextStamp(std::string_view text, int colour)>;

// Pixels changed since the last frame: [left, right) × [top, bottom).
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
};

class PixelSurface final : public DrawingSurface {
 public:
  PixelSurface(int width, int height, SurfaceUnits units, Rgba back, WriteText writeText);

  void Clear() override;
  void SetPenWidth(int pixels) override;
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override;
  void DrawRect(double x1, double y1, double x2, double y2, int colour) override;
  void FillRect(double x1, double y1, double x2, double y2, int colour) override;
  void DrawText(double x, double y, std::string_view text, int colour) override;
  // Copies back the picture's pixels that were drawn over since the last time, from an
  // image of them drawn once per picture, parameter and pen.
  void RedrawFixedPicture(const FixedPicture& picture) override;

  // A new pixel size (the screen shows the surface larger or smaller, or at another
  // density): what was drawn is scaled once to it, and the last fixed picture drawn again
  // sharp over it. Nothing new is drawn at the old size afterwards.
  void Resize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const Rgba* pixels() const { return image_.data(); }
  // What changed since the last call, which starts anew.
  PixelBox TakeChanged();

 private:
  struct Overlay {
    FixedPicture picture{};
    int penBefore = 1, penAfter = 1;
    std::vector<Rgba> pixels;
    std::vector<std::uint64_t> opaque;  // a bit per pixel: the picture drew it
    bool Opaque(std::size_t pixel) const { return (opaque[pixel >> 6] >> (pixel & 63) & 1) != 0; }
    struct Run {
      int x, length;
    };
    std::vector<Run> runs;          // along the rows, row by row
    std::vector<std::size_t> rows;  // the first run of each row, and the end of the last
    PixelBox bounds;
    std::vector<SurfaceLine> closingLines;
  };

  double PixelX(double units) const { return (units - units_.left) * pixelsPerUnitX_; }
  double PixelY(double units) const { return (units - units_.top) * pixelsPerUnitY_; }
  void Mark(int left, int top, int right, int bottom);
  void Show(const PixelBox& box);
  void Put(int x, int y, Rgba value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(x);
    (*target_)[pixel] = value;
    if (watched_ != nullptr && watched_->Opaque(pixel)) NoteOverwritten(x, y, pixel);
  }
  void NoteOverwritten(int x, int y, std::size_t pixel);
  void DrawnEverywhere();
  void FillPixels(int left, int top, int right, int bottom, Rgba value);
  void Stroke(double x1, double y1, double x2, double y2, int colour);
  Overlay& OverlayFor(const FixedPicture& picture);
  void PutBack(const Overlay& overlay);

  static constexpr std::size_t kMostTextStamps = 64;
  static constexpr std::size_t kMostOverlays = 4;
  static constexpr std::size_t kMostOverwritten = 1 << 16;  // beyond: put everything back

  int width_, height_;
  SurfaceUnits units_;
  Rgba back_;
  double pixelsPerUnitX_, pixelsPerUnitY_;
  WriteText writeText_;
  std::vector<Rgba> image_;
  std::vector<Rgba>* target_ = &image_;
  int penWidth_ = 1;
  PixelBox changed_;
  std::unordered_map<std::string, TextStamp> textStamps_;  // "colour|text"
  OverlayCache<Overlay, kMostOverlays> overlays_;
  // The picture put back last, and the pixels of it drawn over since (watched_ is that
  // picture while all its other pixels are in place, null when everything is to be put
  // back): a frame costs the few pixels where tracks crossed it, not its whole drawing.
  std::vector<std::uint32_t> overwritten_;
  PixelBox overwrittenBounds_;
  bool drawnEverywhere_ = true;
  const Overlay* putBack_ = nullptr;
  const Overlay* watched_ = nullptr;
  ClosingLines closingLines_;
  std::optional<FixedPicture> lastFixedPicture_;
};

}  // namespace vumo::web
