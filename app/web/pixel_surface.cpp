#include "app/web/pixel_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "views/pixel_line.h"
#include "views/pixel_runs.h"

namespace vumo::web {
namespace {

Rgba PaletteColour(int index) { return CanvasRgba(palette::Rgb(index)); }

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Pixel edge of a logical coordinate, clamped so that the conversion to int is defined.
int PixelEdge(double pixels, int limit) {
  return static_cast<int>(std::lround(std::clamp(pixels, -1.0, limit + 1.0)));
}

// Lines are cut to the image before they reach the rasteriser, a line wider than a pixel
// this many pixels beyond the edges so that its pen still shows there.
constexpr double kClipMarginPixels = 4;
// The rasteriser takes end points of 0 or more: the cut lines are moved by this many whole
// pixels first and back after.
constexpr int kRasterOffset = 64;

}  // namespace

PixelSurface::PixelSurface(int width, int height, SurfaceUnits units, Rgba back,
                           WriteText writeText)
    : width_(width),
      height_(height),
      units_(units),
      back_(back),
      pixelsPerUnitX_(width / units.width),
      pixelsPerUnitY_(height / units.height),
      writeText_(std::move(writeText)),
      image_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), back) {
  Mark(0, 0, width_, height_);
}

void PixelSurface::Mark(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (target_ != &image_) return;
  Show({left, top, right, bottom});
}

void PixelSurface::Show(const PixelBox& box) {
  if (box.Empty()) return;
  changed_ =
      changed_.Empty()
          ? box
          : PixelBox{std::min(changed_.left, box.left), std::min(changed_.top, box.top),
                     std::max(changed_.right, box.right), std::max(changed_.bottom, box.bottom)};
}

void PixelSurface::DrawnEverywhere() {
  drawnEverywhere_ = true;
  overwritten_.clear();
  watched_ = nullptr;
}

void PixelSurface::NoteOverwritten(int x, int y, std::size_t pixel) {
  if (overwritten_.size() == kMostOverwritten) return DrawnEverywhere();
  overwritten_.push_back(static_cast<std::uint32_t>(pixel));
  overwrittenBounds_ =
      overwrittenBounds_.Empty()
          ? PixelBox{x, y, x + 1, y + 1}
          : PixelBox{std::min(overwrittenBounds_.left, x), std::min(overwrittenBounds_.top, y),
                     std::max(overwrittenBounds_.right, x + 1),
                     std::max(overwrittenBounds_.bottom, y + 1)};
}

PixelBox PixelSurface::TakeChanged() { return std::exchange(changed_, PixelBox{}); }

void PixelSurface::FillPixels(int left, int top, int right, int bottom, Rgba value) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    Rgba* row = target_->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    std::fill(row + left, row + right, value);
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    // Until the surface gives up noting and puts everything back.
    for (int x = left; watched_ != nullptr && x < right; ++x)
      if (watched_->Opaque(rowStart + static_cast<std::size_t>(x)))
        NoteOverwritten(x, y, rowStart + static_cast<std::size_t>(x));
  }
  Mark(left, top, right, bottom);
}

void PixelSurface::Clear() {
  closingLines_.Touched();
  std::fill(image_.begin(), image_.end(), back_);
  Mark(0, 0, width_, height_);
  DrawnEverywhere();
}

void PixelSurface::SetPenWidth(int pixels) { penWidth_ = std::clamp(pixels, 1, 16); }

void PixelSurface::Stroke(double x1, double y1, double x2, double y2, int colour) {
  if (!AllFinite({x1, y1, x2, y2})) return;
  double fx = PixelX(x1), fy = PixelY(y1), tx = PixelX(x2), ty = PixelY(y2);
  const double margin = penWidth_ == 1 ? 0 : kClipMarginPixels;
  if (!ClipSegment(fx, fy, tx, ty, -margin, -margin, width_ + margin, height_ + margin)) return;
  const Rgba value = PaletteColour(colour);
  if (fx == tx || fy == ty) {
    // A level or upright line: pen-wide across, half the pen beyond each end, as a square
    // cap reaches.
    const double half = penWidth_ / 2.0;
    const int x = static_cast<int>(std::lround(std::min(fx, tx) - half));
    const int y = static_cast<int>(std::lround(std::min(fy, ty) - half));
    const int right = std::max(x + 1, static_cast<int>(std::lround(std::max(fx, tx) + half)));
    const int bottom = std::max(y + 1, static_cast<int>(std::lround(std::max(fy, ty) + half)));
    FillPixels(x, y, right, bottom, value);
    return;
  }
  const bool upright = std::abs(ty - fy) > std::abs(tx - fx);
  const int across = penWidth_;
  const double o = kRasterOffset;
  if (across == 1) {
    // The tracks, most of the pixels of a run: a loop of its own, which the compiler keeps
    // tight.
    PixelLine(fx + o, fy + o, tx + o, ty + o, [&](int column, int row) {
      Put(column - kRasterOffset, row - kRasterOffset, value);
    });
  } else {
    // A wider pen: the line again beside itself, across its direction.
    PixelLine(fx + o, fy + o, tx + o, ty + o, [&](int column, int row) {
      const int x = column - kRasterOffset, y = row - kRasterOffset;
      for (int k = 0; k < across; ++k) upright ? Put(x + k, y, value) : Put(x, y + k, value);
    });
  }
  Mark(static_cast<int>(std::floor(std::min(fx, tx))) - across,
       static_cast<int>(std::floor(std::min(fy, ty))) - across,
       static_cast<int>(std::ceil(std::max(fx, tx))) + across + 1,
       static_cast<int>(std::ceil(std::max(fy, ty))) + across + 1);
}

void PixelSurface::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  if (closingLines_.Skip({x1, y1, x2, y2, colour, penWidth_},
                         putBack_ ? &putBack_->closingLines : nullptr))
    return;
  Stroke(x1, y1, x2, y2, colour);
}

void PixelSurface::DrawRect(double x1, double y1, double x2, double y2, int colour) {
  closingLines_.Touched();
  Stroke(x1, y1, x2, y1, colour);
  Stroke(x2, y1, x2, y2, colour);
  Stroke(x2, y2, x1, y2, colour);
  Stroke(x1, y2, x1, y1, colour);
}

// Whole pixels between the rounded corners, at least one each way: a histogram bar of
// 14 units (0.9 pixel) is one pixel wide and its neighbour the next pixel.
void PixelSurface::FillRect(double x1, double y1, double x2, double y2, int colour) {
  closingLines_.Touched();
  if (!AllFinite({x1, y1, x2, y2})) return;
  const int left = PixelEdge(PixelX(std::min(x1, x2)), width_);
  const int top = PixelEdge(PixelY(std::min(y1, y2)), height_);
  const int right = std::max(PixelEdge(PixelX(std::max(x1, x2)), width_), left + 1);
  const int bottom = std::max(PixelEdge(PixelY(std::max(y1, y2)), height_), top + 1);
  FillPixels(left, top, right, bottom, PaletteColour(colour));
}

// Stamped, not blended: a label written again in the same place leaves exactly the pixels
// it left the first time.
void PixelSurface::DrawText(double x, double y, std::string_view text, int colour) {
  closingLines_.Touched();
  if (!AllFinite({x, y})) return;
  const double px = PixelX(x), py = PixelY(y);
  if (px > width_ || py > height_) return;
  std::string key = std::to_string(colour) + '|';
  key += text;
  auto stamp = textStamps_.find(key);
  if (stamp == textStamps_.end()) {
    if (textStamps_.size() >= kMostTextStamps) textStamps_.clear();
    stamp = textStamps_.emplace(key, writeText_(text, colour)).first;
  }
  const TextStamp& s = stamp->second;
  const int left = static_cast<int>(std::lround(px)) - s.margin;
  const int top = static_cast<int>(std::lround(py));
  for (int row = 0; row < s.height; ++row) {
    for (int column = 0; column < s.width; ++column) {
      const Rgba pixel = s.pixels[static_cast<std::size_t>(row * s.width + column)];
      if (pixel != 0) Put(left + column, top + row, pixel);
    }
  }
  Mark(left, top, left + s.width, top + s.height);
}

void PixelSurface::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  closingLines_.Touched();
  // Each new pixel takes the old pixel under its centre.
  std::vector<Rgba> scaled(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::size_t from = static_cast<std::size_t>((2 * y + 1) * height_ / (2 * height)) *
                             static_cast<std::size_t>(width_);
    for (int x = 0; x < width; ++x) {
      scaled[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          image_[from + static_cast<std::size_t>((2 * x + 1) * width_ / (2 * width))];
    }
  }
  image_ = std::move(scaled);
  width_ = width;
  height_ = height;
  pixelsPerUnitX_ = width / units_.width;
  pixelsPerUnitY_ = height / units_.height;
  // Texts and fixed pictures were drawn for the old size.
  textStamps_.clear();
  overlays_.Clear();
  putBack_ = nullptr;
  DrawnEverywhere();
  changed_ = {};
  Mark(0, 0, width_, height_);
  if (lastFixedPicture_) RedrawFixedPicture(*lastFixedPicture_);
}

void PixelSurface::RedrawFixedPicture(const FixedPicture& picture) {
  lastFixedPicture_ = picture;
  const Overlay& overlay = OverlayFor(picture);
  if (putBack_ != &overlay || drawnEverywhere_) {
    PutBack(overlay);
  } else {
    for (const std::uint32_t pixel : overwritten_) image_[pixel] = overlay.pixels[pixel];
    Show(overwrittenBounds_);
  }
  overwritten_.clear();
  overwrittenBounds_ = {};
  drawnEverywhere_ = false;
  putBack_ = watched_ = &overlay;
  penWidth_ = overlay.penAfter;
  closingLines_.PutBack();
}

// Every pixel of the overlay, after a Clear, another picture or too many pixels drawn over.
void PixelSurface::PutBack(const Overlay& overlay) {
  for (int y = overlay.bounds.top; y < overlay.bounds.bottom; ++y) {
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (std::size_t i = overlay.rows[static_cast<std::size_t>(y)];
         i < overlay.rows[static_cast<std::size_t>(y) + 1]; ++i) {
      const std::size_t from = rowStart + static_cast<std::size_t>(overlay.runs[i].x);
      std::copy_n(overlay.pixels.begin() + static_cast<std::ptrdiff_t>(from),
                  overlay.runs[i].length, image_.begin() + static_cast<std::ptrdiff_t>(from));
    }
  }
  // Marked as changed for the screen only: putting back draws nothing new.
  Show(overlay.bounds);
}

// Drawn once through the surface's own operations onto a transparent image: every
// operation writes opaque pixels whatever lies below, so the opaque pixels of that image
// are exactly what the operations would leave on any drawing.
PixelSurface::Overlay& PixelSurface::OverlayFor(const FixedPicture& picture) {
  if (Overlay* kept = overlays_.Find(picture, penWidth_)) return *kept;
  auto overlay = std::make_unique<Overlay>();
  overlay->picture = picture;
  overlay->penBefore = penWidth_;
  overlay->pixels.assign(image_.size(), 0);
  const PixelBox changed = changed_;
  target_ = &overlay->pixels;
  watched_ = nullptr;  // the caller names the picture to watch next
  closingLines_.Record(&overlay->closingLines);
  picture.draw(*this, picture.parameter);
  closingLines_.Record(nullptr);
  target_ = &image_;
  changed_ = changed;
  overlay->penAfter = penWidth_;
  penWidth_ = overlay->penBefore;

  PixelBox& bounds = overlay->bounds;
  bounds = {width_, height_, 0, 0};
  overlay->opaque.assign((overlay->pixels.size() + 63) / 64, 0);
  for (int y = 0; y < height_; ++y) {
    overlay->rows.push_back(overlay->runs.size());
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    const Rgba* row = overlay->pixels.data() + rowStart;
    ForEachRun(width_, [row](int x) { return row[x] != 0; }, [&](int start, int length) {
      overlay->runs.push_back({start, length});
      for (std::size_t pixel = rowStart + static_cast<std::size_t>(start);
           pixel < rowStart + static_cast<std::size_t>(start + length); ++pixel)
        overlay->opaque[pixel >> 6] |= std::uint64_t{1} << (pixel & 63);
      bounds = {std::min(bounds.left, start), std::min(bounds.top, y),
                std::max(bounds.right, start + length), std::max(bounds.bottom, y + 1)};
    });
  }
  overlay->rows.push_back(overlay->runs.size());
  return overlays_.Keep(std::move(overlay), putBack_);
}

}  // namespace vumo::web
