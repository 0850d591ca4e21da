// Vumo: photon by photon, a diagnostic X-ray beam through a slab of soft tissue, a
// continuous spectrum beside its single effective energy.
#include <QApplication>
#include <QFontDatabase>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "app/qt/program.h"

namespace {

// Whether the program can reach a window system. On a Linux or BSD desktop Qt finds one
// only through DISPLAY (X11) or WAYLAND_DISPLAY, and without both it aborts with advice
// about reinstalling; a platform chosen on the command line or by QT_QPA_PLATFORM
// (offscreen, vnc, …) is left to Qt.
bool WindowSystemReachable(int argc, char** argv) {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") return true;
  }
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (set("QT_QPA_PLATFORM") && !std::string_view(platform).starts_with("xcb") &&
      !std::string_view(platform).starts_with("wayland")) {
    return true;
  }
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  (void)argc, (void)argv;
  return true;  // the desktop is always there
#endif
}

}  // namespace

int main(int argc, char** argv) {
  vumo::qt::CommandLine commandLine(argc, argv);
  if (!WindowSystemReachable(argc, argv)) {
    std::cerr << "vumo: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY "
                 "is set (start it from a desktop session)\n";
    return 1;
  }
  vumo::qt::ChooseEventDispatcher();
  QApplication app(argc, argv);
  commandLine.Process(app);
  vumo::qt::ConfigureApplication(app);
  // Without a font for Japanese every caption is a row of boxes; the program still works.
  if (commandLine.language() == vumo::qt::Language::Japanese &&
      QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
    std::cerr << "vumo: no font for Japanese text is installed, so the captions show as boxes; "
                 "on Debian install the package fonts-noto-cjk\n";
  }
  vumo::qt::Translations translations(commandLine.language());
  vumo::qt::EnterDataFolder();
  return vumo::qt::RunProgram(app, translations);
}
