#include "app/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace vumo::qt {
namespace {

// A window of the program's own (not a menu, a tooltip or a dialog of Qt's): Qt gives a
// plain widget that is a window the role of a client area, which a screen reader does not
// announce as a change of window.
class AccessibleFrame final : public QAccessibleWidget {
 public:
  explicit AccessibleFrame(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// On Linux Qt names a combo box by its current item; a screen reader then reads "linear"
// where the box chooses the scale. Named by its caption, it reads the caption and the
// current item as the value.
class AccessibleChoice final : public QAccessibleWidget {
 public:
  explicit AccessibleChoice(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
  QString text(QAccessible::Text t) const override {
    const auto* box = static_cast<const QComboBox*>(widget());
    if (t == QAccessible::Name && !box->accessibleName().isEmpty()) return box->accessibleName();
    if (t == QAccessible::Name || t == QAccessible::Value) return box->currentText();
    return QAccessibleWidget::text(t);
  }
};

class AccessibleStatus final : public QAccessibleWidget {
 public:
  explicit AccessibleStatus(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::StatusBar) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Value)
      return static_cast<const Announcer*>(widget())->said();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ProgramAccessible(const QString& className, QObject* object) {
  if (auto* announcer = dynamic_cast<Announcer*>(object)) return new AccessibleStatus(announcer);
  // Asked for as the box is made, before it has a name: every choice box of the program,
  // none of which can be typed into.
  if (className == QLatin1String("QComboBox")) return new AccessibleChoice(static_cast<QComboBox*>(object));
  if (className == QLatin1String("QWidget") && object->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(object);
    const Qt::WindowType type = widget->windowType();
    if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
      return new AccessibleFrame(widget);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(ProgramAccessible); }

Announcer::Announcer(QWidget* window) : QWidget(window) {
  setObjectName("Announcer");
  // One pixel in the window's corner, with nothing of its own to paint.
  setFixedSize(1, 1);
  setFocusPolicy(Qt::NoFocus);
}

void Announcer::Say(const QString& text) {
  said_ = text;
  QAccessibleEvent named(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace vumo::qt
