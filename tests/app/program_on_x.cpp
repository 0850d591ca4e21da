/*
 * Drives and inspects a window of another process by running X command-line tools and grabbing
 * pixels through Qt. A window travels between the functions as the decimal id text xdotool prints.
 * Polling functions sleep between looks and give up at a time limit. Grabbing needs a
 * QGuiApplication to exist already.
 */
#include "app/program_on_x.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstring>

namespace vumo::test {

QString Xdotool(const QStringList& arguments, int timeoutMs) {
  QProcess tool;
  tool.start("xdotool", arguments);
  // False on a timeout and also when the tool could not start; either way the caller gets the same
  // empty text as for a search without matches.
  if (!tool.waitForFinished(timeoutMs)) {
    tool.kill();
    tool.waitForFinished();
    return {};
  }
  return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QString WaitForWindow(const QString& title, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    const QString ids = Xdotool({"search", "--onlyvisible", "--name", title});
    if (!ids.isEmpty()) return ids.section('\n', 0, 0);
    QThread::msleep(50);
  }
  return {};
}

bool WindowShown(const QString& title) {
  return !Xdotool({"search", "--onlyvisible", "--name", title}).isEmpty();
}

int WindowsShownBy(qint64 processId) {
  const QString ids = Xdotool({"search", "--onlyvisible", "--pid", QString::number(processId)});
  // The output is trimmed, so three ids hold two newlines and count as 3; empty text would count
  // as 1 without its own case.
  return ids.isEmpty() ? 0 : static_cast<int>(ids.count('\n')) + 1;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    // The condition is tested before the clock, so it runs at least once even with a timeout of 0.
    if (clock.elapsed() > timeoutMs) return false;
    QThread::msleep(20);
  }
  return true;
}

bool WaitForChange(const QString& window, const QImage& before, QRect rect, int timeoutMs) {
  return WaitUntil([&] {
    const QImage now = Grab(window);
    // before must have the size of rect, since images of different sizes compare unequal at once.
    return (rect.isEmpty() ? now : now.copy(rect)) != before;
  }, timeoutMs);
}

void ClickAt(const QString& window, QPoint at) {
  Xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
           "click", "1"});
}

QString Run(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(10000);
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QRect ClientOnScreen(const QString& window) {
  const QString info = Run("xwininfo", {"-id", window});
  const auto number = [&](const char* key) {
    const qsizetype at = info.indexOf(key);
    // Reads from the key to the end of its line; a missing key gives -1.
    return at < 0 ? -1 : info.mid(at + qsizetype(strlen(key))).section('\n', 0, 0).trimmed().toInt();
  };
  return {number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
          number("Height:")};
}

QMargins FrameExtents(const QString& window) {
  const QStringList sides =
      Run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
  if (sides.size() != 4) return {};
  // QMargins takes left, top, right, bottom, so the middle two swap: "1, 1, 22, 4" becomes {1, 22,
  // 1, 4}.
  return {sides[0].trimmed().toInt(), sides[2].trimmed().toInt(), sides[1].trimmed().toInt(),
          sides[3].trimmed().toInt()};
}

QPoint Scaled(QPoint at, double scale) {
  return {static_cast<int>(at.x() * scale), static_cast<int>(at.y() * scale)};
}

QImage Grab(const QString& window) {
  return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
}

QImage SettledWindow(const QString& window) {
  QImage previous = Grab(window);
  for (int tries = 0; tries < 40; ++tries) {
    QThread::msleep(250);
    QImage now = Grab(window);
    // Two equal grabs 250 ms apart count as settled.
    if (now == previous) return now;
    previous = now;
  }
  return previous;
}

int CountPixels(const QImage& image, const QRect& rect, QColor colour) {
  int count = 0;
  const QRect inside = rect & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      // QColor made from a pixel value drops alpha, so only an opaque colour can match.
      count += QColor(image.pixel(x, y)) == colour;
    }
  }
  return count;
}

QRect Around(QPoint at, int radius) {
  // Both corners are inclusive: radius 2 gives 5 by 5 pixels.
  return QRect(at - QPoint(radius, radius), at + QPoint(radius, radius));
}

}  // namespace vumo::test
