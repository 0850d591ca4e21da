// Vumo: photon by photon, a diagnostic X-ray beam through a slab of soft tissue, a
// continuous spectrum beside its single effective energy.
#include <QApplication>
#include <QFontDatabase>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

#include "app/qt/program.h"
#include "data/user_text.h"

namespace {

#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Whether an X server answers at display (an empty one: none is named).
bool X11Answers(std::string_view display) {
  if (display.empty()) return false;
  xcb_connection_t* connection = xcb_connect(std::string(display).c_str(), nullptr);
  const bool connected = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return connected;
}

// Whether a Wayland compositor listens on the socket named by display: a path, or a name
// in XDG_RUNTIME_DIR, as libwayland-client finds it.
bool WaylandAnswers(std::string_view display) {
  if (display.empty()) return false;
  std::string path(display);
  if (path.front() != '/') {
    const std::string_view runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return connected;
}
#endif

// The window systems Qt would try, when they are X11 or Wayland: the platforms of
// QT_QPA_PLATFORM in order ("wayland;xcb"), else Wayland in a Wayland session and then
// X11. Empty when another platform is chosen (offscreen, vnc, …, or -platform on the
// command line): that one is left to Qt.
std::vector<std::string> WindowSystemsTried(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") return {};
  }
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
  std::vector<std::string> systems;
  std::string_view chosen = Environment("QT_QPA_PLATFORM");
  if (chosen.empty()) {
    if (Environment("XDG_SESSION_TYPE") == "wayland") systems.emplace_back("wayland");
    systems.emplace_back("xcb");
    return systems;
  }
  while (!chosen.empty()) {
    const std::string_view entry = chosen.substr(0, chosen.find(';'));
    chosen.remove_prefix(std::min(chosen.size(), entry.size() + 1));
    const std::string_view name = entry.substr(0, entry.find(':'));  // options follow a colon
    if (name.empty()) continue;
    if (!name.starts_with("xcb") && !name.starts_with("wayland")) return {};
    systems.emplace_back(name.starts_with("xcb") ? "xcb" : "wayland");
  }
  return systems;
#else
  (void)argc, (void)argv;
  return {};  // the desktop is always there
#endif
}

// Before Qt starts: when none of the window systems Qt would try answers, one line that
// names the variables and their values, instead of Qt's abort with its advice about
// reinstalling. Empty when one answers or the platform is left to Qt.
std::string DisplayFailure(int argc, char** argv) {
  const std::vector<std::string> systems = WindowSystemsTried(argc, argv);
  if (systems.empty()) return {};
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
  if (Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty()) {
    return "vumo: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set "
           "(start it from a desktop session)";
  }
  std::string tried;
  for (const std::string& system : systems) {
    const bool x11 = system == "xcb";
    const char* variable = x11 ? "DISPLAY" : "WAYLAND_DISPLAY";
    const std::string_view value = Environment(variable);
    if (x11 ? X11Answers(value) : WaylandAnswers(value)) return {};
    if (!tried.empty()) tried += ", nor ";
    tried += value.empty() ? std::string(variable) + " (not set)"
                           : std::string(variable) + "=" + vumo::Abbreviated(value);
  }
  // A display named in a variable whose window system Qt will not try is the likely
  // intent: say so rather than leave the user looking at the one that is not set.
  std::string untried;
  for (const auto& [system, variable] : {std::pair{"xcb", "DISPLAY"}, std::pair{"wayland", "WAYLAND_DISPLAY"}}) {
    const std::string_view value = Environment(variable);
    if (value.empty() || std::find(systems.begin(), systems.end(), system) != systems.end()) continue;
    untried += std::string("; ") + variable + "=" + vumo::Abbreviated(value) +
               " is set, but Qt will not try it" +
               (std::string_view(system) == "wayland"
                    ? " outside a Wayland session (XDG_SESSION_TYPE=wayland or QT_QPA_PLATFORM=wayland)"
                    : " with QT_QPA_PLATFORM=" + vumo::Abbreviated(Environment("QT_QPA_PLATFORM")));
  }
  return "vumo: needs a graphical display, but none answers at " + tried + untried +
         " (start it from a desktop session)";
#else
  return {};
#endif
}

}  // namespace

int main(int argc, char** argv) {
  vumo::qt::CommandLine commandLine(argc, argv);
  if (const std::string failure = DisplayFailure(argc, argv); !failure.empty()) {
    std::cerr << failure << '\n';
    return 1;
  }
  vumo::qt::EventDispatcherChoice dispatcher;
  vumo::qt::StartingWindowSystem starting;  // a failure after the check: one line too
  QApplication app(argc, argv);
  starting.Started();
  dispatcher.ApplicationCreated();
  commandLine.Process(app);
  vumo::qt::ConfigureApplication(app);
  // Without a font for Japanese every caption is a row of boxes; the program still works.
  if (commandLine.language() == vumo::qt::Language::Japanese &&
      QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
    std::cerr << "vumo: no font for Japanese text is installed, so the captions show as boxes; "
#ifdef _WIN32
                 "add the Japanese Supplemental Fonts under Settings, Apps, Optional features "
                 "(or the Japanese language under Time & language), or start Vumo with --lang en\n";
#else
                 "on Debian install the package fonts-noto-cjk\n";
#endif
  }
  vumo::qt::Translations translations(commandLine.language());
  vumo::qt::EnterDataFolder();
  return vumo::qt::RunProgram(app, translations, commandLine.independentRandom());
}
