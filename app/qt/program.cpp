#include "app/qt/program.h"

#include <QMessageBox>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/qt/form1.h"
#include "app/qt/screen_fit.h"
#include "app/qt/tube_picture.h"

namespace vumo::qt {

void ConfigureApplication(QApplication& app) {
  // One look on every desktop: Fusion draws the coloured button faces and flat panels
  // the same everywhere.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
  app.setWindowIcon(TubeIcon());
  app.setApplicationName("Vumo");
  app.setApplicationVersion(VUMO_VERSION);
  // The main window ends the process itself; a hidden title window must not keep it up,
  // nor its hiding end it.
  app.setQuitOnLastWindowClosed(false);
}

int RunProgram(QApplication& app) {
  Form1 title(FitToScreen());
  title.ShowCentred();
  return app.exec();
}

void EndProgram() {
  // Nothing is written to any file, so nothing needs closing but the output streams.
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

void ReportStartupFailure(QWidget* parent, const QString& message) {
  std::cerr << "vumo: " << message.toStdString() << std::endl;
  QMessageBox::critical(parent, "Vumo", message);
}

}  // namespace vumo::qt
