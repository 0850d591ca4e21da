// Vumo: photon by photon, a diagnostic X-ray beam through a slab of soft tissue, a
// continuous spectrum beside its single effective energy.
#include <QApplication>

#include "app/qt/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vumo::qt::ConfigureApplication(app);
  return vumo::qt::RunProgram(app);
}
