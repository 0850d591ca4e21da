// The program's choice of event dispatcher: made for the application object, and not left
// in the environment of the processes it starts.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QProcess>
#include <optional>

#include "app/qt/program.h"

namespace vumo::qt {
namespace {

// QT_NO_GLIB as a child process sees it, or nothing when it is unset.
std::optional<QByteArray> ChildsQtNoGlib() {
  QProcess child;
  child.start("/bin/sh", {"-c", "printf %s \"${QT_NO_GLIB-unset}\""});
  if (!child.waitForFinished(10000)) return QByteArray("no child");
  const QByteArray value = child.readAllStandardOutput();
  if (value == "unset") return std::nullopt;
  return value;
}

// Restores QT_NO_GLIB as the test found it.
class SavedVariable {
 public:
  SavedVariable() : set_(qEnvironmentVariableIsSet("QT_NO_GLIB")), value_(qgetenv("QT_NO_GLIB")) {}
  ~SavedVariable() { set_ ? qputenv("QT_NO_GLIB", value_) : qunsetenv("QT_NO_GLIB"); }
  SavedVariable(const SavedVariable&) = delete;
  SavedVariable& operator=(const SavedVariable&) = delete;

 private:
  bool set_;
  QByteArray value_;
};

TEST(EventDispatcherChoice, TheProgramsChoiceLeavesWithTheApplicationObject) {
  const SavedVariable saved;
  qunsetenv("QT_NO_GLIB");
  EventDispatcherChoice choice;
  EXPECT_EQ(ChildsQtNoGlib(), QByteArray("1"));  // what the application object is made with
  choice.ApplicationCreated();
  EXPECT_EQ(ChildsQtNoGlib(), std::nullopt);
}

TEST(EventDispatcherChoice, TheUsersSettingStays) {
  const SavedVariable saved;
  for (const char* value : {"0", "1", ""}) {
    SCOPED_TRACE(value);
    qputenv("QT_NO_GLIB", value);
    EventDispatcherChoice choice;
    choice.ApplicationCreated();
    EXPECT_EQ(ChildsQtNoGlib(), QByteArray(value));
  }
}

// The tests' application object was made as the program makes its own: on the Unix
// dispatcher unless QT_NO_GLIB came from outside.
TEST(EventDispatcherChoice, TheApplicationRunsOnTheUnixDispatcher) {
  if (qEnvironmentVariableIsSet("QT_NO_GLIB")) GTEST_SKIP() << "QT_NO_GLIB set from outside";
  ASSERT_NE(QAbstractEventDispatcher::instance(), nullptr);
  EXPECT_FALSE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"));
}

}  // namespace
}  // namespace vumo::qt
