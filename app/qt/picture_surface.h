// A drawing surface of the main window: a bordered widget whose drawings live in an image
// of its own, so they survive being covered, minimised and uncovered. Drawing goes into
// the image at once; the screen is told about it only when the window presents a frame.
#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "app/control/control_table.h"
#include "views/closing_lines.h"
#include "views/drawing_surface.h"
#include "views/overlay_cache.h"

namespace vumo::qt {

class PictureSurface final : public QWidget, public DrawingSurface {
 public:
  static constexpr int kBorder = kSurfaceBorder;

  // outerSize includes the border.
  PictureSurface(QWidget* parent, QSize outerSize, SurfaceUnits units, QColor back,
                 const QFont& font);

  void Clear() override;
  void SetPenWidth(int pixels) override;
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override;
  void DrawRect(double x1, double y1, double x2, double y2, int colour) override;
  void FillRect(double x1, double y1, double x2, double y2, int colour) override;
  void DrawText(double x, double y, std::string_view text, int colour) override;
  // Puts back the picture's pixels where anything was drawn since the last time, from an
  // image of them drawn once per picture, thickness and pen.
  void RedrawFixedPicture(const FixedPicture& picture) override;

  // Every operation through the painter, every picture drawn again: the plain way the
  // fast paths must match pixel for pixel. For tests and benchmarks.
  void UsePlainPainting() { plain_ = true; }

  // A new pixel size and font, for a window laid out again at another scale: the units
  // stay, what was drawn so far is stretched to the new size, and every later drawing is
  // made at it.
  void Resize(QSize outerSize, const QFont& font);

  // Asks for a repaint of what changed since the last call. False if nothing did.
  bool PresentChanges();

  // The retained drawing, at the widget's size times its device pixel ratio.
  const QImage& image() const { return image_; }
  // The client-area pixel (device-independent) of a point in logical units.
  QPointF ToPixels(double x, double y) const;
  QRect ClientRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // What a fixed picture left on a transparent image: its pixels as runs along the rows.
  struct Overlay {
    FixedPicture picture{};
    int penBefore = 1, penAfter = 1;
    QImage pixels;
    struct Run {
      int x, length;
    };
    std::vector<std::vector<Run>> rows;  // device rows of the image
    QRect bounds;                        // device pixels holding any run
    std::vector<SurfaceLine> closingLines;
  };

  void BeginPainting(QImage& target);
  QRgb* Row(int y);
  Overlay& OverlayFor(const FixedPicture& picture);
  void PutBack(const Overlay& overlay);
  void UsePen(int colour);
  void MarkChanged(const QRectF& pixels);
  void StrokeClipped(double x1, double y1, double x2, double y2, int colour);
  void RasteriseLine(double x1, double y1, double x2, double y2, int colour);
  void FillSpan(double left, double top, double right, double bottom, int colour);
  int TextStampMargin() const;
  QImage MakeTextStamp(const QString& text, int colour) const;

  static constexpr qsizetype kMostTextStamps = 64;
  static constexpr std::size_t kMostDrawnBoxes = 24;  // beyond: put everything back
  static constexpr std::size_t kMostOverlays = 4;

  SurfaceUnits units_;
  QColor back_;
  double pixelsPerUnitX_, pixelsPerUnitY_;
  QImage image_;
  QImage* target_ = &image_;  // what the painter and the line rasteriser draw on
  QPainter painter_;  // one painter for the image's whole life; ends before the image goes
  int penWidth_ = 1;
  int penColour_ = -1;  // palette index the painter's pen holds, -1 none yet
  int penPixels_ = 0;
  QRect changed_;  // client-area pixels drawn since the last PresentChanges
  QHash<QString, QImage> textStamps_;  // "colour|text" → the text, rasterised
  QFont font_;

  bool plain_ = false;
  bool drawingOverlay_ = false;
  OverlayCache<Overlay, kMostOverlays> overlays_;
  // Client-area pixels drawn on since a picture was last put back, and which one that was.
  std::vector<QRect> drawnBoxes_;
  bool drawnEverywhere_ = true;
  const Overlay* putBack_ = nullptr;
  ClosingLines closingLines_;
};

// The standard 16-colour palette; an index outside 0..15 gives black.
QColor PaletteColour(int index);

}  // namespace vumo::qt
