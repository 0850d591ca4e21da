// The program as a whole: its look, its start on the title window, and its end.
#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QString>

#include "app/qt/language.h"

class QWidget;

namespace vumo::qt {

// The command line: --lang en|ja (Japanese unless asked), --help and --version.
class CommandLine {
 public:
  // Answers --help and --version at once, before any window system is needed; every other
  // option waits for Process.
  CommandLine(int argc, char** argv);

  // The arguments the application leaves after taking Qt's own (-platform, -style, ...).
  // An unknown option, a missing value or an unknown language is reported on stderr, and
  // on Windows in a message box, and ends the process with status 1.
  void Process(const QApplication& app);

  Language language() const { return language_; }
  // --independent: the generator seeded from the system's entropy.
  bool independentRandom() const { return parser_.isSet(independentOption_); }

 private:
  [[noreturn]] static void ReportCommandLineMistake(const QString& mistake);

  QCommandLineParser parser_;
  QCommandLineOption languageOption_;
  QCommandLineOption independentOption_;
  Language language_ = Language::Japanese;
};

// While the application object starts its window system: Qt's messages wait, and a fatal
// one (no platform plugin could start, a display that went away) becomes one line on
// stderr and status 1 instead of an abort with advice about reinstalling. Started lets
// the messages that waited go out as Qt prints them.
class StartingWindowSystem {
 public:
  StartingWindowSystem();
  ~StartingWindowSystem();
  StartingWindowSystem(const StartingWindowSystem&) = delete;
  StartingWindowSystem& operator=(const StartingWindowSystem&) = delete;
  void Started();
};

// Made before the application object: the Unix event dispatcher, unless the user set
// QT_NO_GLIB. A run turns the event loop some twenty times a photon pair, and an idle
// turn of the Unix dispatcher costs two thirds of the GLib one's. The main thread's
// dispatcher is made with the application object; ApplicationCreated() then takes the
// variable out of the environment again when the program put it there, so that the
// processes the program starts do not inherit the program's choice.
class EventDispatcherChoice {
 public:
  EventDispatcherChoice();
  void ApplicationCreated();

 private:
  bool setHere_ = false;
};

// The style and the window icon, the same for the program and its tests.
void ConfigureApplication(QApplication& app);

// The program reads its data files from the working directory. On Windows, where no
// launcher script does it, the program first changes to its own folder, where the files are
// installed, when the working directory holds no ICRU.dat; elsewhere it does nothing.
void EnterDataFolder();

// Opens on the title window and runs the event loop; the exit status of the program.
// On a screen too small for the main window both windows are laid out smaller. The main
// window's menu switches translations to the other language. With independentRandom the
// generator is seeded from the system's entropy.
int RunProgram(QApplication& app, Translations& translations, bool independentRandom);

// Ends the process at once with status 0, from wherever it is called: also from inside a
// run, where the histories of every nested Start are still on the stack and would go on
// after any ordinary request to leave the event loop.
[[noreturn]] void EndProgram();

// A data file that cannot be used: on stderr and in a message box over parent.
void ReportStartupFailure(QWidget* parent, const QString& message);

}  // namespace vumo::qt
