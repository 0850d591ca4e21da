// A clear mark around the control that has the keyboard focus: a ring 2 pixels wide, a
// pixel outside the control, over the window's grey. The controls keep their own look.
#pragma once

#include <QPointer>
#include <QWidget>

namespace vumo::qt {

class FocusMark final : public QWidget {
 public:
  static constexpr int kWidth = 2;  // pixels
  static constexpr int kGap = 1;    // pixels between the control and the ring

  explicit FocusMark(QWidget& window);

  // Around the control that has the focus now, when it lies in this window.
  void Follow(QWidget* focused);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> followed_;
};

}  // namespace vumo::qt
