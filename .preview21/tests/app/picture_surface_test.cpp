// A drawing surface on its own: logical units to pixels, pen widths in screen pixels at
// any device pixel ratio (this binary also runs with QT_SCALE_FACTOR=2), exact palette
// colours, text placed by its top-left corner, and lines far outside the view.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <cmath>
#include <limits>

#include "app/qt/control_builder.h"
#include "app/qt/picture_surface.h"
#include "views/projection_frame.h"
#include "window_driver.h"

namespace vumo::qt::testing {
namespace {

const QColor kBack(64, 64, 64);

class PictureSurfaceTest : public ::testing::Test {
 protected:
  PictureSurface view{nullptr, {585, 585}, kViewUnits, kBack, MakeFont({Face::Times, 18})};
  PictureSurface graph{nullptr, {393, 305}, kGraphUnits, QColor(192, 192, 192),
                       GraphFont({Face::Times, 15.75}, {393, 305})};
  qreal ratio() const { return view.image().devicePixelRatio(); }

  // Device pixels of colour in one device column of the image.
  static int RowsInColumn(const QImage& image, int column, QColor colour) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) rows += QColor(image.pixel(column, y)) == colour;
    return rows;
  }
};

TEST_F(PictureSurfaceTest, ImageHasTheClientAreaAtTheDevicePixelRatio) {
  EXPECT_EQ(view.ClientRect().size(), QSize(581, 581));
  EXPECT_EQ(view.image().size(), QSize(581, 581) * ratio());
  EXPECT_EQ(graph.image().size(), QSize(389, 301) * ratio());
  // Both corners of the unit rectangle land on the client area's corners.
  EXPECT_EQ(view.ToPixels(-2500, -2000), QPointF(0, 0));
  EXPECT_EQ(view.ToPixels(2500, 3000), QPointF(581, 581));
  EXPECT_EQ(graph.ToPixels(6000, 2500), QPointF(389, 301));
}

TEST_F(PictureSurfaceTest, PenWidthIsInScreenPixelsNotInUnits) {
  for (int width : {1, 2}) {
    SCOPED_TRACE(width);
    view.Clear();
    view.SetPenWidth(width);
    view.DrawLine(-2000, 500, 2000, 500, 12);
    const int column = static_cast<int>(view.ToPixels(0, 0).x() * ratio());
    EXPECT_EQ(RowsInColumn(view.image(), column, QColor(255, 0, 0)),
              static_cast<int>(width * ratio()));
  }
}

// The first count at 100 keV (bin 200): (3986, 2100) to (4000, 2090), one pixel.
TEST_F(PictureSurfaceTest, HistogramBarCoversItsWholePixel) {
  graph.FillRect(3986, 2100, 4000, 2090, 12);
  const QRect everything(QPoint(0, 0), graph.ClientRect().size());
  EXPECT_EQ(CountPixels(graph.image(), everything, QColor(255, 0, 0)), 1);
  EXPECT_EQ(CountPixels(graph.image(), QRect(258, 252, 1, 1), QColor(255, 0, 0)), 1);
  // The next bin's first count lies in the next pixel column.
  graph.FillRect(4001, 2100, 4015, 2090, 12);
  EXPECT_EQ(CountPixels(graph.image(), QRect(259, 252, 1, 1), QColor(255, 0, 0)), 1);
}

TEST_F(PictureSurfaceTest, PaletteColoursAreExact) {
  const std::pair<int, QColor> colours[] = {{0, QColor(0, 0, 0)},        {8, QColor(128, 128, 128)},
                                            {10, QColor(0, 255, 0)},     {11, QColor(0, 255, 255)},
                                            {12, QColor(255, 0, 0)},     {13, QColor(255, 0, 255)},
                                            {15, QColor(255, 255, 255)}, {99, QColor(0, 0, 0)}};
  for (auto [index, colour] : colours) {
    SCOPED_TRACE(index);
    view.FillRect(-100, -100, 100, 100, index);
    const QPoint centre = (view.ToPixels(0, 0) * ratio()).toPoint();
    EXPECT_EQ(QColor(view.image().pixel(centre)), colour);
  }
}

TEST_F(PictureSurfaceTest, TextHangsBelowAndRightOfItsPoint) {
  graph.DrawText(3000, 2300, "Photon energy in keV", 0);
  const QPointF corner = graph.ToPixels(3000, 2300);
  QRect ink;
  const QImage& image = graph.image();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)) != QColor(192, 192, 192)) ink |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), std::floor(corner.x() * ratio()));
  EXPECT_GE(ink.top(), std::floor(corner.y() * ratio()));
  EXPECT_LT(ink.top(), (corner.y() + 10) * ratio());
  EXPECT_GT(ink.width(), 100 * ratio());
}

// The ink of a text, as a rectangle of device pixels.
QRect InkOf(const QImage& image, QColor back) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)) != back) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The lowest text of the graph keeps its place and all of its descenders.
TEST_F(PictureSurfaceTest, AxisTitleFitsAboveTheBottomEdge) {
  const QColor back(192, 192, 192);
  graph.DrawText(3000, 1000, "Photon energy in keV", 0);
  const QRect roomy = InkOf(graph.image(), back);
  graph.Clear();
  graph.DrawText(3000, 2300, "Photon energy in keV", 0);
  const QRect lowest = InkOf(graph.image(), back);
  EXPECT_EQ(lowest.size(), roomy.size());
  EXPECT_LT(lowest.bottom(), graph.image().height() - 1) << "touches the border";
  EXPECT_EQ(lowest.top() - roomy.top(), std::lround((graph.ToPixels(0, 2300).y() - graph.ToPixels(0, 1000).y()) * ratio()));
}

// A label written after every history over the tracks looks as it did the first time.
TEST_F(PictureSurfaceTest, TextWrittenAgainLeavesTheSamePixels) {
  for (const char* label : {"-10", "20cm"}) {
    SCOPED_TRACE(label);
    view.Clear();
    view.DrawLine(-2400, -1200, -1800, -700, 10);  // a track through the label
    view.DrawText(-2300, -1100, label, 15);
    const QImage once = view.image().copy();
    for (int i = 0; i < 5; ++i) view.DrawText(-2300, -1100, label, 15);
    EXPECT_EQ(view.image(), once);
  }
}

// The client area is drawn edge to edge, inside a sunken border whose light lines are the
// outermost pixels on the right and at the bottom.
TEST_F(PictureSurfaceTest, BorderAroundTheWholeClientArea) {
  view.FillRect(-2500, -2000, 2500, 3000, 12);
  const QImage shown = view.grab().toImage();
  const int r = static_cast<int>(shown.devicePixelRatio());
  const int last = shown.width() - 1;
  ASSERT_EQ(shown.width(), 585 * r);
  for (int along : {3 * r, 300 * r, last - 3 * r}) {
    SCOPED_TRACE(along);
    EXPECT_EQ(QColor(shown.pixel(last, along)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shown.pixel(along, last)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(shown.pixel(last - r, along)), QColor(223, 223, 223));
    EXPECT_EQ(QColor(shown.pixel(along, last - r)), QColor(223, 223, 223));
    EXPECT_EQ(QColor(shown.pixel(last - 2 * r, along)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(along, last - 2 * r)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(0, along)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(shown.pixel(r, along)), QColor(64, 64, 64));
    EXPECT_EQ(QColor(shown.pixel(2 * r, along)), QColor(255, 0, 0));
  }
}

// A history's opening beam edges right after its view's frame, which ends with them,
// change nothing and are not drawn; after anything else they are.
TEST_F(PictureSurfaceTest, BeamEdgesRightAfterTheFrameAreNotDrawnAgain) {
  RedrawViewFrame(view, 20);
  view.PresentChanges();
  DrawBeamEdges(view);
  EXPECT_FALSE(view.PresentChanges());
  view.DrawLine(0, -8000, 300, 700, 12);  // a track
  RedrawViewFrame(view, 20);
  view.PresentChanges();
  view.FillRect(2000, 2000, 2100, 2100, 10);
  DrawBeamEdges(view);
  EXPECT_TRUE(view.PresentChanges());
}

TEST_F(PictureSurfaceTest, LinesFarOutsideAreCutAndBrokenOnesSkipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  view.DrawLine(0, -8000, 0, 1e6, 12);     // from the focus through the whole view
  view.DrawLine(-1e6, -1e6, -9e5, -9e5, 12);  // nowhere near
  view.DrawLine(nan, 0, 100, 100, 12);
  view.FillRect(-1500, 0, 1500, 1e300, 11);
  view.FillRect(nan, 0, 1, 1, 11);
  const int column = static_cast<int>(view.ToPixels(0, 0).x() * ratio());
  const QImage& image = view.image();
  // The vertical line from the top edge down to the slab, the slab below it.
  EXPECT_EQ(QColor(image.pixel(column, 0)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(column, image.height() - 1)), QColor(0, 255, 255));
  EXPECT_EQ(QColor(image.pixel(0, 0)), kBack);
}

TEST_F(PictureSurfaceTest, ClearKeepsThePenWidth) {
  view.SetPenWidth(2);
  view.Clear();
  view.DrawLine(-2000, 500, 2000, 500, 15);
  const int column = static_cast<int>(view.ToPixels(0, 0).x() * ratio());
  EXPECT_EQ(RowsInColumn(view.image(), column, QColor(255, 255, 255)),
            static_cast<int>(2 * ratio()));
}

}  // namespace
}  // namespace vumo::qt::testing
