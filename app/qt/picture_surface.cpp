#include "app/qt/picture_surface.h"

#include <QPaintEvent>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>

namespace vumo::qt {
namespace {

constexpr std::array<QRgb, 16> kPalette = {
    0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080,
    0xff808000, 0xffc0c0c0, 0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff,
    0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff,
};

// Lines are cut to the visible area plus this many pixels before they reach the
// rasteriser, so that a line reaching far outside (the focus lies 60 cm above the view)
// costs no more than one inside it, and a wide pen still shows at the edge.
constexpr double kClipMarginPixels = 4;

// Liang–Barsky: the part of the segment inside the rectangle, false if none.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const QRectF& box) {
  const double dx = x2 - x1, dy = y2 - y1;
  double enter = 0, leave = 1;
  const std::array<double, 4> p = {-dx, dx, -dy, dy};
  const std::array<double, 4> q = {x1 - box.left(), box.right() - x1, y1 - box.top(),
                                   box.bottom() - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  x2 = x1 + leave * dx;
  y2 = y1 + leave * dy;
  x1 = x1 + enter * dx;
  y1 = y1 + enter * dy;
  return true;
}

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Pixel edge of a logical coordinate, clamped so that the conversion to int is defined.
int PixelEdge(double pixels, int limit) {
  return static_cast<int>(std::lround(std::clamp(pixels, -1.0, limit + 1.0)));
}

}  // namespace

QColor PaletteColour(int index) {
  return QColor::fromRgb(index >= 0 && index < 16 ? kPalette[static_cast<std::size_t>(index)]
                                                  : kPalette[0]);
}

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
  painter_.begin(&image_);
  painter_.setFont(font);
  painter_.setRenderHint(QPainter::Antialiasing, false);  // palette colours stay exact
}

QRect PictureSurface::ClientRect() const {
  return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

QPointF PictureSurface::ToPixels(double x, double y) const {
  return {(x - units_.left) * pixelsPerUnitX_, (y - units_.top) * pixelsPerUnitY_};
}

void PictureSurface::Clear() {
  const QRect all(QPoint(0, 0), ClientRect().size());
  painter_.fillRect(all, back_);
  MarkChanged(all);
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
  const int grow = penWidth_ + 1;
  changed_ |= pixels.toAlignedRect().adjusted(-grow, -grow, grow, grow) &
              QRect(QPoint(0, 0), ClientRect().size());
}

void PictureSurface::StrokeClipped(double x1, double y1, double x2, double y2, int colour) {
  if (!AllFinite({x1, y1, x2, y2})) return;
  QPointF from = ToPixels(x1, y1), to = ToPixels(x2, y2);
  const QSizeF size = ClientRect().size();
  const QRectF box = QRectF(QPointF(0, 0), size)
                         .adjusted(-kClipMarginPixels, -kClipMarginPixels, kClipMarginPixels,
                                   kClipMarginPixels);
  double fx = from.x(), fy = from.y(), tx = to.x(), ty = to.y();
  if (!ClipSegment(fx, fy, tx, ty, box)) return;
  if (fx == tx || fy == ty) {
    FillSpan(std::min(fx, tx), std::min(fy, ty), std::max(fx, tx), std::max(fy, ty), colour);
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

void PictureSurface::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  StrokeClipped(x1, y1, x2, y2, colour);
}

void PictureSurface::DrawRect(double x1, double y1, double x2, double y2, int colour) {
  StrokeClipped(x1, y1, x2, y1, colour);
  StrokeClipped(x2, y1, x2, y2, colour);
  StrokeClipped(x2, y2, x1, y2, colour);
  StrokeClipped(x1, y2, x1, y1, colour);
}

// Whole pixels between the rounded corners, at least one each way: a histogram bar of
// 14 units (0.9 pixel) is one pixel wide and its neighbour the next pixel, and a slab of
// no thickness is still a one-pixel line.
void PictureSurface::FillRect(double x1, double y1, double x2, double y2, int colour) {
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
