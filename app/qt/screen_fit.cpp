/*
 * Works out how far the main window must shrink for the primary screen and where windows go on it.
 * FitToScreen returns early when there is ample room; otherwise it measures the window manager's
 * frame with a probe window and passes it to FittingScale. The placing functions work on whole
 * frames in screen coordinates, where QRect's right and bottom are the last pixels inside, hence
 * the + 1 in their sums.
 */
#include "app/qt/screen_fit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/qt/form2.h"

namespace vumo::qt {
namespace {

// A screen this much larger than the window holds it with any window manager's frame; the
// frame is then not measured, and nothing is shown before the title window.
constexpr int kAmpleRoom = 100;
// The longest wait for the probe to appear; after it the frame is taken as it then is, so a window
// that is never exposed cannot hold up the start.
constexpr qint64 kFrameWaitMs = 2000;

// The frame a window manager puts around a window like the main window: a tiny window of
// the same kind is shown for the moment it takes to be framed. Zero without a window
// manager.
QMargins MeasureFrame(const QRect& available) {
  // The flags are the main window's because the frame depends on them. The probe disappears when
  // this function returns.
  QWidget probe(nullptr, Form2::kWindowFlags);
  probe.setFixedSize(1, 1);
  probe.move(available.topLeft());
  probe.show();
  QElapsedTimer clock;
  clock.start();
  // The window handle is null until the native window exists, so it is tested first. Events must
  // be processed here, as the application's event loop is not what delivers them during this wait.
  while (!(probe.windowHandle() && probe.windowHandle()->isExposed()) &&
         clock.elapsed() < kFrameWaitMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(5);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  const QRect client = probe.geometry(), frame = probe.frameGeometry();
  return {client.left() - frame.left(), client.top() - frame.top(),
          frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace

// Rounded down, so the scaled window never exceeds the room. A window of 1200 × 900 in a room of
// 1358 × 700 gives 0.777..., hence 0.77; 0.78 would need 702 pixels of height.
double LargestScale(QSize room, QSizeF window) {
  const double across = room.width() / window.width();
  const double down = room.height() / window.height();
  return std::floor(std::min(across, down) * 100) / 100;
}

// The frame is taken off before dividing, since it keeps its size at every scale. When even
// kSmallestScale is too large, that scale is returned all the same and the window does not fit.
double FittingScale(QSize available, QSize window, QMargins frame) {
  const QSize room(available.width() - frame.left() - frame.right(),
                   available.height() - frame.top() - frame.bottom());
  return std::clamp(LargestScale(room, QSizeF(window)), kSmallestScale, 1.0);
}

QMargins FrameMargins(const QWidget& window) {
  const QRect client = window.geometry(), frame = window.frameGeometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The upper limit is applied first and the lower one last, which is why the top-left edges win. On
// a screen from 0 to 1279, a frame 1000 wide goes to 140; one 1400 wide gets -120 from the upper
// limit and then 0.
QPoint PlaceInside(const QRect& available, QSize frameSize) {
  const QPoint centred = available.center() - QRect(QPoint(0, 0), frameSize).center();
  const int x = std::max(available.left(),
                         std::min(centred.x(), available.right() + 1 - frameSize.width()));
  const int y = std::max(available.top(),
                         std::min(centred.y(), available.bottom() + 1 - frameSize.height()));
  return {x, y};
}

// Tries each left with each top: 25 corners for one kept rectangle. The preferred corner is among
// them and wins at distance 0 if it is free; between equal distances the first one tried stays.
std::optional<QPoint> PlaceClear(const QRect& available, QSize frameSize,
                                 std::span<const QRect> keep, QPoint preferred) {
  std::vector<int> lefts{available.left(), available.right() + 1 - frameSize.width(),
                         preferred.x()};
  std::vector<int> tops{available.top(), available.bottom() + 1 - frameSize.height(),
                        preferred.y()};
  for (const QRect& kept : keep) {
    // The frame may touch a kept rectangle without overlapping it. For one covering 100 to 299 and
    // a frame 200 wide, the lefts are 300 and -100.
    lefts.insert(lefts.end(), {kept.right() + 1, kept.left() - frameSize.width()});
    tops.insert(tops.end(), {kept.bottom() + 1, kept.top() - frameSize.height()});
  }
  std::optional<QPoint> best;
  const auto distance = [&](QPoint at) {
    return QPoint::dotProduct(at - preferred, at - preferred);
  };
  for (int left : lefts) {
    for (int top : tops) {
      const QRect frame(QPoint(left, top), frameSize);
      if (!available.contains(frame)) continue;
      if (std::any_of(keep.begin(), keep.end(),
                      [&](const QRect& kept) { return kept.intersects(frame); }))
        continue;
      if (!best || distance(frame.topLeft()) < distance(*best)) best = frame.topLeft();
    }
  }
  return best;
}

// The window must already have its final size, because the position is computed from it before it
// is shown. Without a screen it is shown where it is.
void ShowInside(QWidget& window, QMargins frame) {
  // A window's position is that of its frame's top-left corner.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(PlaceInside(screen->availableGeometry(), window.size().grownBy(frame)));
  }
  window.show();
}

ScreenFit FitToScreen() {
  ScreenFit fit;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return fit;
  const QRect available = screen->availableGeometry();
  // A main window is built for a moment just to read its unscaled size.
  const QSize window = Form2().size();
  if (available.width() >= window.width() + kAmpleRoom &&
      available.height() >= window.height() + kAmpleRoom) {
    return fit;
  }
  fit.frame = MeasureFrame(available);
  fit.scale = FittingScale(available.size(), window, fit.frame);
  return fit;
}

}  // namespace vumo::qt
