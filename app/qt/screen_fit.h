// Small screens: a laptop of 1366 × 768 or a projector of 1280 × 720 cannot hold the main
// window at its pixel size. Both windows are then laid out smaller: every place, size and
// font of their control tables times one factor, so the drawings keep their units and
// every line and letter stays on whole device pixels.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <span>

class QWidget;

namespace vumo::qt {

struct ScreenFit {
  double scale = 1;  // of the windows' layout; 1: the windows as they are
  QMargins frame;    // the window manager's frame around the main window, zero when it
                     // was not measured
};

// The fit of the main window, with the window manager's frame, into the primary screen's
// available area. Needs the QApplication.
ScreenFit FitToScreen();

// The largest factor ≤ 1, in hundredths, by which a window of client size `window` framed
// by `frame` (whose width the scale does not change) fits into `available`; never below
// kSmallestScale.
inline constexpr double kSmallestScale = 0.25;
double FittingScale(QSize available, QSize window, QMargins frame);
// The largest factor, in hundredths and not limited to 1, by which a window of client size
// `window` fits into `room`: a full screen, or a zoom within what the screen holds.
double LargestScale(QSize room, QSizeF window);

// The window manager's frame around a window: its frame's rectangle less its own (none
// before the window is framed).
QMargins FrameMargins(const QWidget& window);

// The top-left corner of a frame of frameSize in available: centred, and moved inside
// where it would reach beyond an edge (the top-left edges win when it is larger).
QPoint PlaceInside(const QRect& available, QSize frameSize);

// The top-left corner of a frame of frameSize that lies inside available and covers none
// of keep, the nearest such corner to preferred; nothing when there is none. (Slid left and
// then up until it touches something, any such frame stops at an edge of available or of
// a kept rectangle, so those edges are the only places tried.)
std::optional<QPoint> PlaceClear(const QRect& available, QSize frameSize,
                                 std::span<const QRect> keep, QPoint preferred);

// Shows a window with all of it, the frame around it included, inside the primary screen's
// available area, centred when there is room.
void ShowInside(QWidget& window, QMargins frame);

}  // namespace vumo::qt
