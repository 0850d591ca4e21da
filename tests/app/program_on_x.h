// The program's window on an X display, as the tests under Xvfb see it: the places of its
// controls at scale 1, and xdotool, xwininfo and screen grabs to find, click and look.
#pragma once

#include <functional>

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace vumo::test {

// Window-relative pixels of the controls clicked and inspected (15 twips a pixel).
inline constexpr QPoint kOkButton{192 + 84, 360 + 28};
inline constexpr QPoint kStartButton{1344 + 72, 648 + 36};
inline constexpr QPoint kExitButton{1344 + 72, 896 + 24};
inline constexpr QPoint kClearButton{1344 + 72, 752 + 24};
inline constexpr QPoint kResetButton{1344 + 72, 824 + 24};
inline constexpr QPoint kPairsBox{1152 + 44, 936 + 19};
inline constexpr QPoint kSlowMotionBox{1016 + 10, 908 + 14};
inline constexpr QRect kLeftViewClient{162, 42, 581, 581};
inline constexpr QRect kGraphClient{266, 642, 389, 301};
inline constexpr double kViewPixelsPerUnit = 581.0 / 5000;

// A view point in units (x across, depth down) as a window pixel of the left view.
inline QPoint LeftView(double x, double y) {
  return kLeftViewClient.topLeft() +
         QPoint(static_cast<int>((x + 2500) * kViewPixelsPerUnit),
                static_cast<int>((y + 2000) * kViewPixelsPerUnit));
}

QString Xdotool(const QStringList& arguments, int timeoutMs = 10000);

// The first visible window whose title matches, waiting until there is one or timeoutMs.
QString WaitForWindow(const QString& title, int timeoutMs = 10000);

// Whether a window whose title matches is visible now.
bool WindowShown(const QString& title);
// How many windows the process shows now: its menu, when open, is one of them.
int WindowsShownBy(qint64 processId);

// Polls the condition every 20 ms until it holds; false once timeoutMs have passed.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Until the pixels of rect (the whole window when empty) differ from before.
bool WaitForChange(const QString& window, const QImage& before, QRect rect = {}, int timeoutMs = 5000);

void ClickAt(const QString& window, QPoint at);

QString Run(const QString& tool, const QStringList& arguments);

// A window's client area on the screen, from xwininfo.
QRect ClientOnScreen(const QString& window);

// The window manager's frame around a window: _NET_FRAME_EXTENTS is left, right, top, bottom.
QMargins FrameExtents(const QString& window);

QPoint Scaled(QPoint at, double scale);

QImage Grab(const QString& window);

// The window once it has stopped changing (a run is over), or after ten seconds.
QImage SettledWindow(const QString& window);

int CountPixels(const QImage& image, const QRect& rect, QColor colour);

QRect Around(QPoint at, int radius);

}  // namespace vumo::test
