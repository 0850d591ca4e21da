// Vumo: photon by photon, a diagnostic X-ray beam through a slab of soft tissue, a
// continuous spectrum beside its single effective energy.
#include <QApplication>

#include "app/qt/program.h"

int main(int argc, char** argv) {
  vumo::qt::CommandLine commandLine(argc, argv);
  vumo::qt::ChooseEventDispatcher();
  QApplication app(argc, argv);
  commandLine.Process(app);
  vumo::qt::ConfigureApplication(app);
  const vumo::qt::Translations translations(commandLine.language());
  return vumo::qt::RunProgram(app);
}
