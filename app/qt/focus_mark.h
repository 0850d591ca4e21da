// A clear mark around the control that has the keyboard focus: a ring 2 pixels wide, a
// pixel outside the control, over the window's grey. The controls keep their own look.
#pragma once

#include <QWidget>

namespace vumo::qt {

class FocusMark final : public QWidget {
 public:
  static constexpr int kWidth = 2;  // pixels
  static constexpr int kGap = 1;    // pixels between the control and the ring

  explicit FocusMark(QWidget& window);

  // Around a control of this window, the one with the focus.
  void Follow(QWidget* focused);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vumo::qt
