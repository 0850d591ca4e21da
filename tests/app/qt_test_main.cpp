// GoogleTest on a QApplication, by default on the offscreen platform so that the window
// tests need no display.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/qt/program.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  // The death tests start the binary afresh instead of forking a process with Qt's
  // threads in it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  vumo::qt::EventDispatcherChoice dispatcher;  // the program's own
  QApplication app(argc, argv);
  dispatcher.ApplicationCreated();
  vumo::qt::ConfigureApplication(app);
  return RUN_ALL_TESTS();
}
