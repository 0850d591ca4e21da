#include "app/qt/program.h"

#include <QMessageBox>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/qt/form1.h"
#include "app/qt/screen_fit.h"
#include "app/qt/tube_picture.h"
#include "data/data_folder.h"

namespace vumo::qt {
namespace {

void NameProgram() {
  QCoreApplication::setApplicationName("Vumo");
  QCoreApplication::setApplicationVersion(VUMO_VERSION);
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv)
    : languageOption_("lang", "The window's language: ja (Japanese, the default) or en (English).",
                      "en|ja", "ja") {
  NameProgram();
  parser_.setApplicationDescription(
      "Vumo: photon by photon, a diagnostic X-ray beam through a slab of soft tissue, a\n"
      "continuous spectrum beside its single effective energy. The data files ICRU.dat and\n"
      "Mus_Vumo.dat are read from the working directory.");
  parser_.addHelpOption();
  parser_.addVersionOption();
  parser_.addOption(languageOption_);
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Qt's own options are still among the arguments here, so only help and version count;
  // a plain core application answers them, and ends the process, without a display.
  if (parser_.parse(arguments) &&
      (parser_.isSet("help") || parser_.isSet("help-all") || parser_.isSet("version"))) {
    const QCoreApplication core(argc, argv);
    parser_.process(core);
  }
}

void CommandLine::Process(const QApplication& app) {
  parser_.process(app);
  const QString code = parser_.value(languageOption_);
  if (code == "en") {
    language_ = Language::English;
  } else if (code != "ja") {
    std::cerr << "vumo: --lang takes en or ja, not \"" << code.toStdString() << "\"\n";
    std::exit(EXIT_FAILURE);
  }
}

void ChooseEventDispatcher() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

void ConfigureApplication(QApplication& app) {
  // One look on every desktop: Fusion draws the coloured button faces and flat panels
  // the same everywhere.
  if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
  app.setWindowIcon(TubeIcon());
  NameProgram();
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

int RunProgram(QApplication& app, Translations& translations) {
  Form1 title(FitToScreen(), &translations);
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
