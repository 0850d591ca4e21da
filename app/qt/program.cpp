#include "app/qt/program.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QtGlobal>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/qt/accessibility.h"
#include "app/qt/form1.h"
#include "app/qt/screen_fit.h"
#include "app/qt/tube_picture.h"
#include "data/data_folder.h"
#include "data/user_text.h"

#ifdef _WIN32
#include <ole2.h>
#endif

namespace vumo::qt {
namespace {

// What Qt says while the window system starts. Qt takes a plain function as its message
// handler, so the messages wait here; only the start-up on the main thread touches them.
struct WaitingMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};
struct StartupMessages {
  QtMessageHandler previous = nullptr;
  bool holding = false;
  std::vector<WaitingMessage> waiting;
};
StartupMessages& Startup() {
  static StartupMessages messages;
  return messages;
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    Startup().waiting.push_back({type, context.file, context.function, context.category,
                                 context.line, text});
    return;
  }
  // The last thing the platform said names the cause ("could not connect to display");
  // Qt's own last words only advise reinstalling.
  QString cause = text.section('\n', 0, 0);
  for (const WaitingMessage& message : Startup().waiting)
    if (message.category.startsWith("qt.qpa")) cause = message.text.section('\n', 0, 0);
  std::cerr << "vumo: the window system cannot start: " << cause.toStdString() << std::endl;
  std::_Exit(EXIT_FAILURE);
}

void NameProgram() {
  QCoreApplication::setApplicationName("Vumo");
  QCoreApplication::setApplicationVersion(VUMO_VERSION);
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv)
    : languageOption_("lang", "The window's language: ja (Japanese, the default) or en (English).",
                      "en|ja", "ja"),
      independentOption_("independent",
                         "Seed the random numbers from the system's entropy instead of the time "
                         "of day, so that every start draws other numbers. Without it a start "
                         "at another time only begins further along one fixed stream, and "
                         "programs started minutes apart give almost the same counts: fine for "
                         "results anyone can repeat, not for comparing groups' results to see "
                         "chance at work. The menu entry \"Independent random numbers\" does "
                         "the same.") {
  NameProgram();
  parser_.setApplicationDescription(
      "Vumo: photon by photon, a diagnostic X-ray beam through a slab of soft tissue, a\n"
      "continuous spectrum beside its single effective energy. The data files ICRU.dat and\n"
#ifdef _WIN32
      "Mus_Vumo.dat are read from the working directory when it holds an ICRU.dat, else\n"
      "from the folder of vumo.exe.");
#else
      "Mus_Vumo.dat are read from the working directory; the installed vumo command first\n"
      "changes to the installed data folder when the working directory holds no ICRU.dat.");
#endif
  parser_.addHelpOption();
  parser_.addVersionOption();
  parser_.addOption(languageOption_);
  parser_.addOption(independentOption_);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Qt's own options are still among the arguments here, so only help and version count;
  // a plain core application answers them, and ends the process, without a display.
  if (parser_.parse(arguments) &&
      (parser_.isSet("help") || parser_.isSet("help-all") || parser_.isSet("version"))) {
    // The parser writes the text and ends the process with exit(0): a text that cannot be
    // written (a full disk, a closed pipe) is found when the output is flushed at the exit,
    // and ends it with status 2, as the batch tool's output does.
    std::atexit([] {
      if (std::fflush(stdout) != 0 || std::ferror(stdout)) std::_Exit(2);
    });
    const QCoreApplication core(argc, argv);
    parser_.process(core);
  }
}

void CommandLine::Process(const QApplication& app) {
  if (!parser_.parse(app.arguments())) {
    ReportCommandLineMistake(parser_.errorText());
  }
  if (parser_.isSet("help") || parser_.isSet("help-all")) parser_.showHelp(EXIT_SUCCESS);
  if (parser_.isSet("version")) parser_.showVersion();
  const QString code = parser_.value(languageOption_);
  if (code == "en") {
    language_ = Language::English;
  } else if (code != "ja") {
    ReportCommandLineMistake(QString("--lang takes en or ja, not \"%1\".")
                                 .arg(QString::fromStdString(Abbreviated(code.toStdString()))));
  }
}

void CommandLine::ReportCommandLineMistake(const QString& mistake) {
  const QString message = mistake + "\nvumo --help lists the options.";
  std::cerr << "vumo: " << message.toStdString() << std::endl;
#ifdef _WIN32
  // A GUI program on Windows has no console to print to.
  QMessageBox::critical(nullptr, "Vumo", message);
#endif
  std::exit(EXIT_FAILURE);
}

StartingWindowSystem::StartingWindowSystem() {
  Startup().previous = qInstallMessageHandler(HoldStartupMessage);
  Startup().holding = true;
}

StartingWindowSystem::~StartingWindowSystem() { Started(); }

void StartingWindowSystem::Started() {
  StartupMessages& startup = Startup();
  if (!startup.holding) return;
  startup.holding = false;
  qInstallMessageHandler(startup.previous);
  for (const WaitingMessage& message : startup.waiting) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
  startup.waiting.clear();
}

EventDispatcherChoice::EventDispatcherChoice() : setHere_(!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
  if (setHere_) qputenv("QT_NO_GLIB", "1");
}

void EventDispatcherChoice::ApplicationCreated() {
  if (setHere_) qunsetenv("QT_NO_GLIB");
  setHere_ = false;
}

void ConfigureApplication(QApplication& app) {
  // One look on every desktop: Fusion draws the coloured button faces and flat panels
  // the same everywhere.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
  app.setWindowIcon(TubeIcon());
  NameProgram();
  InstallAccessibility();
  // The main window ends the process itself; a hidden title window must not keep it up,
  // nor its hiding end it.
  app.setQuitOnLastWindowClosed(false);
}

void EnterDataFolder() {
#ifdef _WIN32
  std::error_code error;
  const std::filesystem::path working = std::filesystem::current_path(error);
  // Should the change fail, the start-up names the file it cannot open.
  std::filesystem::current_path(DataFolder(working, ProgramFolder()), error);
#endif
}

int RunProgram(QApplication& app, Translations& translations, bool independentRandom) {
  Form1 title(FitToScreen(), &translations, independentRandom);
  title.ShowCentred();
  return app.exec();
}

// The clipboard's contents live in the program that put them there. Qt's shutdown hands
// them over: on X11 to the desktop's clipboard manager (the CLIPBOARD_MANAGER selection's
// SAVE_TARGETS), on Windows by flushing the OLE clipboard, which renders every format.
// EndProgram skips that shutdown, so it is done here when the program owns a clipboard,
// and only then: a copy of the results, then Exit, must still paste into a spreadsheet.
void HandOverClipboard() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard() && !clipboard->ownsSelection()) return;
#ifdef _WIN32
  OleFlushClipboard();
#else
  // Ending the application object ends the X connection through Qt's own clipboard, which
  // waits (a few milliseconds) for the manager to take the contents. The process ends
  // right after, never returning into the objects or the event loops it leaves behind.
  QCoreApplication::instance()->~QCoreApplication();
#endif
}

void EndProgram() {
  // Nothing is written to any file, so nothing needs closing but the output streams.
  std::cout.flush();
  std::fflush(nullptr);
  HandOverClipboard();
  std::_Exit(EXIT_SUCCESS);
}

void ReportStartupFailure(QWidget* parent, const QString& message) {
  std::cerr << "vumo: " << message.toStdString() << std::endl;
  QMessageBox::critical(parent, "Vumo", message);
}

}  // namespace vumo::qt
