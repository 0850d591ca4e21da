#include "app/qt/focus_mark.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>

namespace vumo::qt {

FocusMark::FocusMark(QWidget& window) : QWidget(&window) {
  setObjectName("FocusMark");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  // While another window has the keyboard, the mark stays on the control that gets the
  // focus back when this window is active again.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && now->window() == parentWidget()) Follow(now);
  });
}

void FocusMark::Follow(QWidget* focused) {
  QWidget* window = parentWidget();
  if (!focused || focused == window) {
    hide();
    return;
  }
  const int out = kGap + kWidth;
  const QRect control(focused->mapTo(window, QPoint(0, 0)), focused->size());
  setGeometry(control.adjusted(-out, -out, out, out));
  // Only the ring is this widget's: the control inside it is painted and clicked as before.
  const QRect whole = rect();
  setMask(QRegion(whole).subtracted(QRegion(whole.adjusted(kWidth, kWidth, -kWidth, -kWidth))));
  raise();
  show();
}

void FocusMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0));
}

}  // namespace vumo::qt
