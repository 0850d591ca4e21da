// Vumo: photon by photon, a diagnostic X-ray beam through a slab of soft tissue, a
// continuous spectrum beside its single effective energy.
#include <QApplication>

#include "app/qt/program.h"

int main(int argc, char** argv) {
  vumo::qt::CommandLine commandLine(argc, argv);
  // The Unix event dispatcher: a run turns the event loop some twenty times a photon pair,
  // and an idle turn costs it two thirds of what the GLib one does. A user's own choice
  // stands.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  commandLine.Process(app);
  vumo::qt::ConfigureApplication(app);
  const vumo::qt::Translations translations(commandLine.language());
  return vumo::qt::RunProgram(app);
}
