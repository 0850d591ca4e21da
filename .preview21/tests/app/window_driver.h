// Drives the real windows like a person: clicks, typing into boxes, reading what the
// window shows. Shared by the window tests.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace vumo::qt::testing {

template <typename Widget>
Widget& Find(QWidget& window, const char* name) {
  auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
  if (!widget) throw std::runtime_error(std::string("no control named ") + name);
  return *widget;
}

// A left click in the middle of the named control.
void Click(QWidget& window, const char* name);

// Select everything in the box and type text over it.
void Type(QWidget& window, const char* box, const QString& text);

std::string TextOf(QWidget& window, const char* name);  // a box or a label

// Runs action from inside the event loop after delayMs: inside a yield of a run when one
// is in progress.
void During(int delayMs, std::function<void()> action);

// Runs action and closes, with its default button, each message box it shows; the text of
// the last one, empty when none was shown.
QString MessageShownDuring(const std::function<void()>& action);

// The device-independent pixels within rect that hold colour.
int CountPixels(const QImage& image, const QRect& rect, QColor colour);

}  // namespace vumo::qt::testing
