/*
 * Acts on widgets inside the test's own process, finding controls by object name and sending them
 * QTest mouse and key events. Work that must happen while another call blocks runs from timers,
 * which fire only while an event loop is running.
 */
#include "window_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace vumo::qt::testing {

void Click(QWidget& window, const char* name) {
  QWidget& control = Find<QWidget>(window, name);
  QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.rect().center());
}

void Type(QWidget& window, const char* box, const QString& text) {
  auto& edit = Find<QLineEdit>(window, box);
  QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  // Clears the selection first, so that an empty text still leaves the box empty.
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

std::string TextOf(QWidget& window, const char* name) {
  QWidget& control = Find<QWidget>(window, name);
  if (auto* edit = qobject_cast<QLineEdit*>(&control)) return edit->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(&control)) return label->text().toStdString();
  throw std::runtime_error(std::string(name) + " shows no text");
}

void During(int delayMs, std::function<void()> action) {
  QTimer::singleShot(delayMs, std::move(action));
}

QString MessageShownDuring(const std::function<void()>& action) {
  QString shown;
  QTimer watcher;
  // A modal box blocks action in a nested event loop; this timer fires inside that loop, notes the
  // text and closes the box, which lets action go on.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  watcher.start(10);
  action();
  return shown;
}

int CountPixels(const QImage& image, const QRect& rect, QColor colour) {
  // One sample per device-independent pixel, so counts do not depend on the density.
  const qreal ratio = image.devicePixelRatio();
  const QRect logical = rect & QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
  const QRgb wanted = colour.rgb() & 0xffffff;
  int count = 0;
  for (int y = logical.top(); y <= logical.bottom(); ++y) {
    for (int x = logical.left(); x <= logical.right(); ++x) {
      // At ratio 2, logical (3, 5) samples device pixel (6, 10) alone.
      const QPoint device(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
      // The mask drops alpha, leaving red, green and blue to compare.
      if ((image.pixel(device) & 0xffffff) == wanted) ++count;
    }
  }
  return count;
}

}  // namespace vumo::qt::testing
