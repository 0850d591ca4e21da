#include "app/qt/picture_surface.h"

#include <QPaintEvent>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "views/pixel_line.h"
#include "views/pixel_runs.h"

namespace vumo::qt {
namespace {

// Lines are cut to the visible area before they reach a rasteriser, so that a line
// reaching far outside (the focus lies 60 cm above the view) costs no more than one
// inside it: a line one pixel wide exactly at the edges, which the painter then draws as
// it is, a wider one this many pixels beyond them, so that its pen still shows at the edge.
constexpr double kClipMarginPixels = 4;

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Pixel edge of a logical coordinate, clamped so that the conversion to int is defined.
int PixelEdge(double pixels, int limit) {
  return static_cast<int>(std::lround(std::clamp(pixels, -1.0, limit + 1.0)));
}

}  // namespace

QColor PaletteColour(int index) { return QColor::fromRgb(palette::Rgb(index)); }

PictureSurface::PictureSurface(QWidget* parent, QSize outerSize, SurfaceUnits units,
                               QColor back, const QFont& font)
    : QWidget(parent),
      units_(units),
      back_(back),
      pixelsPerUnitX_((outerSize.width() - 2 * kBorder) / units.width),
      pixelsPerUnitY_((outerSize.height() - 2 * kBorder) / units.height),
      // Device pixels, so lines stay one device pixel sharp on a dense screen.
      image_((outerSize - QSize(2 * kBorder, 2 * kBorder)) * devicePixelRatio(),
             QImage::Format_RGB32) {
  resize(outerSize);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the image or the border
  image_.setDevicePixelRatio(devicePixelRatio());
  image_.fill(back_);
  font_ = font;
  BeginPainting(image_);
}

void PictureSurface::Resize(QSize outerSize, const QFont& font) {
  painter_.end();
  const QSize client = outerSize - QSize(2 * kBorder, 2 * kBorder);
  pixelsPerUnitX_ = client.width() / units_.width;
  pixelsPerUnitY_ = client.height() / units_.height;
  image_ = image_.scaled(client * devicePixelRatio(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
               .convertToFormat(QImage::Format_RGB32);
  image_.setDevicePixelRatio(devicePixelRatio());
  resize(outerSize);
  font_ = font;
  // What was kept at the old size is of no use at the new one.
  textStamps_.clear();
  overlays_.Clear();
  drawnBoxes_.clear();
  drawnEverywhere_ = true;
  putBack_ = nullptr;
  closingLines_.Touched();
  penPixels_ = 0;
  BeginPainting(image_);
  MarkChanged(QRect(QPoint(0, 0), client));
}

void PictureSurface::BeginPainting(QImage& target) {
  target_ = &target;
  painter_.begin(target_);
  painter_.setFont(font_);
  painter_.setRenderHint(QPainter::Antialiasing, false);  // palette colours stay exact
  penColour_ = -1;
}

// A row of the target's pixels to write into. A copy of the image handed out elsewhere
// shares its pixels until written to: the painter starts again on the image's own.
QRgb* PictureSurface::Row(int y) {
  if (!target_->isDetached()) {
    painter_.end();
    target_->detach();
    BeginPainting(*target_);
  }
  return reinterpret_cast<QRgb*>(target_->scanLine(y));
}

QRect PictureSurface::ClientRect() const {
  return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

QPointF PictureSurface::ToPixels(double x, double y) const {
  return {(x - units_.left) * pixelsPerUnitX_, (y - units_.top) * pixelsPerUnitY_};
}

void PictureSurface::Clear() {
  closingLines_.Touched();
  const QRect all(QPoint(0, 0), ClientRect().size());
  painter_.fillRect(all, back_);
  MarkChanged(all);
  drawnEverywhere_ = true;
}

void PictureSurface::SetPenWidth(int pixels) { penWidth_ = std::clamp(pixels, 1, 16); }

// A cosmetic pen: its width is in device pixels, whatever the transform, so it is the
// width in screen pixels times the device pixel ratio, never a number of logical units.
void PictureSurface::UsePen(int colour) {
  if (colour == penColour_ && penWidth_ == penPixels_) return;
  QPen pen(PaletteColour(colour), penWidth_ * image_.devicePixelRatio(), Qt::SolidLine,
           Qt::SquareCap);
  pen.setCosmetic(true);
  painter_.setPen(pen);
  penColour_ = colour;
  penPixels_ = penWidth_;
}

void PictureSurface::MarkChanged(const QRectF& pixels) {
  if (drawingOverlay_) return;
  const int grow = penWidth_ + 1;
  const QRect box = pixels.toAlignedRect().adjusted(-grow, -grow, grow, grow) &
                    QRect(QPoint(0, 0), ClientRect().size());
  changed_ |= box;
  if (drawnEverywhere_ || box.isEmpty()) return;
  if (drawnBoxes_.size() == kMostDrawnBoxes) {
    drawnEverywhere_ = true;
    drawnBoxes_.clear();
  } else {
    drawnBoxes_.push_back(box);
  }
}

void PictureSurface::StrokeClipped(double x1, double y1, double x2, double y2, int colour) {
  if (!AllFinite({x1, y1, x2, y2})) return;
  QPointF from = ToPixels(x1, y1), to = ToPixels(x2, y2);
  const QSizeF size = ClientRect().size();
  const QRectF box = QRectF(QPointF(0, 0), size)
                         .adjusted(-kClipMarginPixels, -kClipMarginPixels, kClipMarginPixels,
                                   kClipMarginPixels);
  double fx = from.x(), fy = from.y(), tx = to.x(), ty = to.y();
  const QRectF clip = penWidth_ == 1 ? QRectF(QPointF(0, 0), size) : box;
  if (!ClipSegment(fx, fy, tx, ty, clip.left(), clip.top(), clip.right(), clip.bottom())) return;
  if (fx == tx || fy == ty) {
    FillSpan(std::min(fx, tx), std::min(fy, ty), std::max(fx, tx), std::max(fy, ty), colour);
    return;
  }
  if (!plain_ && penWidth_ == 1 && image_.devicePixelRatio() == 1) {
    RasteriseLine(fx, fy, tx, ty, colour);
    return;
  }
  UsePen(colour);
  from = {fx, fy};
  to = {tx, ty};
  painter_.drawLine(from, to);
  MarkChanged(QRectF(from, to).normalized());
}

// A level or upright line is a rectangle of whole pixels, pen-wide across and reaching
// half the pen beyond each end, as the square cap of a drawn line does. The slab
// outline, the depth scale and the grid are such lines, redrawn after every history: a
// filled rectangle costs a fraction of a stroked line.
void PictureSurface::FillSpan(double left, double top, double right, double bottom,
                              int colour) {
  const double half = penWidth_ / 2.0;
  const int x = static_cast<int>(std::lround(left - half));
  const int y = static_cast<int>(std::lround(top - half));
  const int width = std::max(1, static_cast<int>(std::lround(right + half)) - x);
  const int height = std::max(1, static_cast<int>(std::lround(bottom + half)) - y);
  const QRect pixels = QRect(x, y, width, height) & QRect(QPoint(0, 0), ClientRect().size());
  if (pixels.isEmpty()) return;
  painter_.fillRect(pixels, PaletteColour(colour));
  MarkChanged(pixels);
}

// The same pixels as the painter's line one pixel wide with square caps (pixel_line.h),
// straight into the image.
void PictureSurface::RasteriseLine(double x1, double y1, double x2, double y2, int colour) {
  const QRgb value = PaletteColour(colour).rgb();
  const int width = target_->width(), height = target_->height();
  Row(0);  // the image's own pixels, before the loop takes their address
  uchar* const bits = target_->bits();
  const qsizetype stride = target_->bytesPerLine();
  PixelLine(x1, y1, x2, y2, [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      reinterpret_cast<QRgb*>(bits + y * stride)[x] = value;
  });
  MarkChanged(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PictureSurface::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  if (closingLines_.Skip({x1, y1, x2, y2, colour, penWidth_},
                         putBack_ ? &putBack_->closingLines : nullptr))
    return;
  StrokeClipped(x1, y1, x2, y2, colour);
}

void PictureSurface::DrawRect(double x1, double y1, double x2, double y2, int colour) {
  closingLines_.Touched();
  StrokeClipped(x1, y1, x2, y1, colour);
  StrokeClipped(x2, y1, x2, y2, colour);
  StrokeClipped(x2, y2, x1, y2, colour);
  StrokeClipped(x1, y2, x1, y1, colour);
}

// Whole pixels between the rounded corners, at least one each way: a histogram bar of
// 14 units (0.9 pixel) is one pixel wide and its neighbour the next pixel, and a slab of
// no thickness is still a one-pixel line.
void PictureSurface::FillRect(double x1, double y1, double x2, double y2, int colour) {
  closingLines_.Touched();
  if (!AllFinite({x1, y1, x2, y2})) return;
  const QSize size = ClientRect().size();
  const QPointF a = ToPixels(std::min(x1, x2), std::min(y1, y2));
  const QPointF b = ToPixels(std::max(x1, x2), std::max(y1, y2));
  const int left = PixelEdge(a.x(), size.width()), top = PixelEdge(a.y(), size.height());
  const int right = std::max(PixelEdge(b.x(), size.width()), left + 1);
  const int bottom = std::max(PixelEdge(b.y(), size.height()), top + 1);
  const QRect pixels = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) &
                       QRect(QPoint(0, 0), size);
  if (pixels.isEmpty()) return;
  painter_.fillRect(pixels, PaletteColour(colour));
  MarkChanged(pixels);
}

void PictureSurface::DrawText(double x, double y, std::string_view text, int colour) {
  closingLines_.Touched();
  if (!AllFinite({x, y})) return;
  const QPointF at = ToPixels(x, y);
  const QSizeF size = ClientRect().size();
  if (at.x() > size.width() || at.y() > size.height()) return;
  const QString key = QString::number(colour) + QLatin1Char('|') +
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  auto stamp = textStamps_.constFind(key);
  if (stamp == textStamps_.cend()) {
    if (textStamps_.size() >= kMostTextStamps) textStamps_.clear();
    stamp = textStamps_.insert(key, MakeTextStamp(key.mid(key.indexOf('|') + 1), colour));
  }
  const QPointF corner = at - QPointF(TextStampMargin(), 0);
  painter_.drawImage(corner, *stamp);
  MarkChanged(QRectF(corner, stamp->deviceIndependentSize()));
}

// The frame's scale labels are written again after every history: the text is laid out
// and rasterised once, then copied. The margin on the left holds an italic overhang.
// The stamp is the text already blended over the surface's own back colour, opaque
// wherever the glyphs touch a pixel and empty elsewhere: a label written again in the same
// place leaves exactly the pixels it left the first time, where blending its smooth edges
// over themselves would darken them a little more with every history.
int PictureSurface::TextStampMargin() const { return painter_.fontMetrics().height() / 4; }

QImage PictureSurface::MakeTextStamp(const QString& text, int colour) const {
  const QFont& font = painter_.font();
  const QFontMetrics metrics(font);
  const int margin = TextStampMargin();
  const QSize size(metrics.horizontalAdvance(text) + 2 * margin, metrics.height());
  const qreal ratio = image_.devicePixelRatio();
  const auto write = [&](QColor background) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter writer(&image);
    writer.setFont(font);
    writer.setPen(PaletteColour(colour));
    writer.drawText(QRect(QPoint(margin, 0), size),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return image;
  };
  const QImage coverage = write(Qt::transparent);
  QImage stamp = write(back_);
  for (int y = 0; y < stamp.height(); ++y) {
    const auto* covered = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
    auto* pixel = reinterpret_cast<QRgb*>(stamp.scanLine(y));
    for (int x = 0; x < stamp.width(); ++x)
      if (qAlpha(covered[x]) == 0) pixel[x] = 0;
  }
  return stamp;
}

void PictureSurface::RedrawFixedPicture(const FixedPicture& picture) {
  if (plain_) {
    picture.draw(*this, picture.parameter);
    return;
  }
  PutBack(OverlayFor(picture));
}

// Drawn once through the surface's own operations onto a transparent image. Every
// operation writes opaque pixels whatever lies below (lines and fills without
// antialiasing, text stamps opaque where they touch), so the opaque pixels of that image
// are exactly what the operations would leave on any drawing.
PictureSurface::Overlay& PictureSurface::OverlayFor(const FixedPicture& picture) {
  if (Overlay* kept = overlays_.Find(picture, penWidth_)) return *kept;
  auto overlay = std::make_unique<Overlay>();
  overlay->picture = picture;
  overlay->penBefore = penWidth_;
  overlay->pixels = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
  overlay->pixels.setDevicePixelRatio(image_.devicePixelRatio());
  overlay->pixels.fill(Qt::transparent);

  painter_.end();
  BeginPainting(overlay->pixels);
  drawingOverlay_ = true;
  closingLines_.Record(&overlay->closingLines);
  picture.draw(*this, picture.parameter);
  closingLines_.Record(nullptr);
  drawingOverlay_ = false;
  painter_.end();
  BeginPainting(image_);
  overlay->penAfter = penWidth_;
  penWidth_ = overlay->penBefore;

  const QImage& pixels = overlay->pixels;
  overlay->rows.resize(static_cast<std::size_t>(pixels.height()));
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    ForEachRun(pixels.width(), [row](int x) { return qAlpha(row[x]) != 0; },
               [&](int start, int length) {
                 overlay->rows[static_cast<std::size_t>(y)].push_back({start, length});
                 overlay->bounds |= QRect(start, y, length, 1);
               });
  }
  return overlays_.Keep(std::move(overlay), putBack_);
}

// The overlay's pixels inside every box drawn on since it was last put back: everywhere
// else they are still in place. After another picture, a Clear or too many boxes, all
// of them.
void PictureSurface::PutBack(const Overlay& overlay) {
  const qreal ratio = image_.devicePixelRatio();
  std::vector<QRect> boxes;
  if (putBack_ != &overlay || drawnEverywhere_) {
    boxes.push_back(overlay.bounds);
  } else {
    for (const QRect& box : drawnBoxes_) {
      const QRect device =
          QRectF(QPointF(box.topLeft()) * ratio, QSizeF(box.size()) * ratio).toAlignedRect() &
          overlay.bounds;
      if (!device.isEmpty()) boxes.push_back(device);
    }
  }
  for (const QRect& box : boxes) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
      QRgb* target = nullptr;
      const auto* source = reinterpret_cast<const QRgb*>(overlay.pixels.constScanLine(y));
      for (const Overlay::Run& run : overlay.rows[static_cast<std::size_t>(y)]) {
        const int from = std::max(run.x, box.left());
        const int to = std::min(run.x + run.length, box.right() + 1);
        if (from >= to) continue;
        if (!target) target = Row(y);
        std::memcpy(target + from, source + from, static_cast<std::size_t>(to - from) * sizeof(QRgb));
      }
    }
    changed_ |= QRectF(QPointF(box.topLeft()) / ratio, QSizeF(box.size()) / ratio).toAlignedRect();
  }
  drawnBoxes_.clear();
  drawnEverywhere_ = false;
  putBack_ = &overlay;
  penWidth_ = overlay.penAfter;
  closingLines_.PutBack();
}

bool PictureSurface::PresentChanges() {
  if (changed_.isEmpty()) return false;
  update(changed_.translated(kBorder, kBorder));
  changed_ = QRect();
  return true;
}

void PictureSurface::paintEvent(QPaintEvent* event) {
  QPainter screen(this);
  const QRect client = ClientRect();
  const QRect exposed = event->rect() & client;
  if (!exposed.isEmpty()) {
    const qreal ratio = image_.devicePixelRatio();
    const QRect source = QRectF(QPointF(exposed.topLeft() - client.topLeft()) * ratio,
                                QSizeF(exposed.size()) * ratio)
                             .toAlignedRect();
    screen.drawImage(exposed, image_, source);
  }
  if (client.contains(event->rect())) return;  // the border is not exposed
  // Sunken border, two pixels: shadow and dark shadow above and left, light below and right.
  const QRect outer = rect();
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  // Each side a rectangle one pixel wide: whole screen pixels at any device pixel ratio.
  auto bevel = [&screen](const QRect& r, QColor topLeft, QColor bottomRight) {
    screen.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    screen.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    screen.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    screen.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
  };
  bevel(outer, QColor(128, 128, 128), QColor(255, 255, 255));
  bevel(inner, QColor(64, 64, 64), QColor(223, 223, 223));
}

}  // namespace vumo::qt
