// Small screens: the factor that fits the framed main window, where a window is placed, and
// both windows laid out at a factor below 1.
#include <gtest/gtest.h>

#include <QFont>

#include "app/qt/form1.h"
#include "app/qt/form2.h"
#include "app/qt/screen_fit.h"
#include "window_driver.h"

namespace vumo::qt::testing {
namespace {

constexpr QSize kMainWindow{1492, 988};
const QMargins kOpenboxFrame{1, 22, 1, 4};  // left, top (title bar), right, bottom

TEST(ScreenFit, TheLargestFactorInHundredthsThatHoldsTheFramedWindow) {
  const struct {
    QSize available;
    QMargins frame;
    double scale;
  } cases[] = {
      {{1366, 768}, kOpenboxFrame, 0.75},   // (768 − 26) / 988 = 0.751
      {{1280, 720}, kOpenboxFrame, 0.70},   // (720 − 26) / 988 = 0.702
      {{1280, 1024}, kOpenboxFrame, 0.85},  // across: 1278 / 1492 = 0.857
      {{1920, 1080}, kOpenboxFrame, 1.0},   // room to spare: never enlarged
      {{1494, 1014}, kOpenboxFrame, 1.0},   // exactly the framed window
      {{1493, 1014}, kOpenboxFrame, 0.99},  // a pixel short
      {{1366, 768}, {}, 0.77},              // no window manager: 768 / 988 = 0.777
      {{200, 100}, kOpenboxFrame, kSmallestScale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.available.width()) + "x" + std::to_string(c.available.height()));
    EXPECT_DOUBLE_EQ(FittingScale(c.available, kMainWindow, c.frame), c.scale);
  }
}

TEST(ScreenFit, AWindowIsCentredWhenThereIsRoomAndElseKeptInsideFromTheTopLeft) {
  const QRect screen(0, 0, 1366, 768);
  // Centred as the client area always was: the same pixel for the same size.
  EXPECT_EQ(PlaceInside(screen, {781, 527}), screen.center() - QRect(0, 0, 781, 527).center());
  EXPECT_EQ(PlaceInside(screen, {1366, 768}), QPoint(0, 0));
  // Larger than the screen: its title bar and left edge stay on it.
  EXPECT_EQ(PlaceInside(screen, {1494, 1014}), QPoint(0, 0));
  // An available area that does not start at the origin (a panel on the left and top).
  const QRect belowPanel(48, 32, 1318, 736);
  EXPECT_EQ(PlaceInside(belowPanel, {1318, 700}), QPoint(48, 50));
  EXPECT_EQ(PlaceInside(belowPanel, {1400, 800}), QPoint(48, 32));
}

// A window placed clear of kept rectangles: beside them where there is room, else in the
// free band nearest the preferred corner, else nowhere.
TEST(ScreenFit, AWindowClearOfKeptRectanglesNearestThePreferredCorner) {
  const QRect screen(0, 0, 1366, 768);
  const QRect views[] = {{240, 50, 440, 440}, {685, 50, 440, 440}};  // a main window's two views
  const QPoint besideMain(1236, 0);
  const struct {
    const char* name;
    QSize frame;
    std::optional<QPoint> place;
  } cases[] = {
      {"room on the right: at the preferred corner", {130, 700}, QPoint(1236, 0)},
      {"too wide beside the main window: at the screen's right edge", {240, 700}, QPoint(1126, 0)},
      {"too wide for either side: under the views, at the screen's right edge",
       {570, 270},
       QPoint(796, 490)},
      {"fits under the views exactly", {1366, 278}, QPoint(0, 490)},
      {"a pixel too tall for any band", {570, 279}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QPoint> place = PlaceClear(screen, c.frame, views, besideMain);
    EXPECT_EQ(place, c.place);
    if (!place) continue;
    const QRect frame(*place, c.frame);
    EXPECT_TRUE(screen.contains(frame));
    for (const QRect& view : views) EXPECT_FALSE(frame.intersects(view));
  }
}

TEST(ScreenFit, BothWindowsLaidOutAtAFactorKeepTheirProportionsOnWholePixels) {
  Form2 main(0.75);
  EXPECT_NEAR(main.width(), 1492 * 0.75, 3);
  EXPECT_NEAR(main.height(), 988 * 0.75, 3);
  // Exit at 20160, 13440 twips, 2175 × 735: three quarters of its pixels, rounded down.
  EXPECT_EQ(Find<QWidget>(main, "Command2").geometry(), QRect(1008, 672, 108, 36));
  EXPECT_EQ(Find<QWidget>(main, "Picture2").geometry(), QRect(120, 30, 438, 438));
  EXPECT_EQ(Find<QWidget>(main, "Command1").font().pixelSize(), 24);  // 32 at factor 1
  for (const QWidget* control : main.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_TRUE(main.rect().contains(control->geometry()));
  }
  // Drawings keep their units: the view's corners in units are its client area's corners.
  EXPECT_EQ(main.Picture2().ToPixels(2500, 3000), QPointF(434, 434));

  Form1 title(ScreenFit{0.75, {}});
  EXPECT_EQ(title.size(), QSize(585, 395));
  EXPECT_EQ(Find<QWidget>(title, "Command1").geometry(), QRect(144, 270, 126, 42));
}

}  // namespace
}  // namespace vumo::qt::testing
