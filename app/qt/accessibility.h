// What the program's windows tell a screen reader beyond what Qt's widgets tell by
// themselves: each window of its own is a frame named by its title, a choice box is named
// by its caption, and the runs are announced on a status line of the main window.
#pragma once

#include <QString>
#include <QWidget>

namespace vumo::qt {

// Once, after the application object: the program's own accessible roles and names.
void InstallAccessibility();

// The main window's status line for screen readers: a status bar that paints nothing, so
// that the window looks as it did, whose name is the last announcement. Each announcement is sent
// as a change of name and as an alert, so a screen reader speaks it once it comes.
class Announcer final : public QWidget {
 public:
  explicit Announcer(QWidget* window);
  void Say(const QString& text);
  const QString& said() const { return said_; }

 private:
  QString said_;
};

}  // namespace vumo::qt
