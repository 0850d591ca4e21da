#include "app/qt/form1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <filesystem>

#include "app/control/window_tables.h"
#include "app/qt/control_builder.h"
#include "app/qt/form2.h"
#include "app/qt/language.h"
#include "app/qt/program.h"
#include "app/qt/screen_fit.h"
#include "data/physics_data_reader.h"

namespace vumo::qt {

// A tool window: no task-bar entry; frameless: no border and no title bar.
Form1::Form1(ScreenFit fit, Translations* translations, bool independentRandom)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      fit_(fit),
      translations_(translations),
      independentRandom_(independentRandom) {
  setObjectName("Form1");
  setWindowTitle(kForm1Title);
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor::fromRgb(kViewGrey));
  setPalette(dark);
  setAutoFillBackground(true);
  BuildControls(*this, Form1Controls(), fit.scale);
  ExplainControls(*this, Form1Controls(), Form1Explanations());
  setFixedSize(Pixels(kForm1Width, fit.scale), Pixels(kForm1Height, fit.scale));
  connect(findChild<QPushButton*>("Command1"), &QPushButton::clicked, this,
          [this] { OpenMainWindow(); });
  connect(findChild<QPushButton*>("Command2"), &QPushButton::clicked, this,
          [] { EndProgram(); });
}

Form1::~Form1() = default;

void Form1::ShowCentred() { ShowInside(*this, {}); }

void Form1::OpenMainWindow() {
  if (mainWindow_) return;  // a second press queued behind the first
  auto window = std::make_unique<Form2>(fit_.scale, translations_);
  window->UseIndependentRandom(independentRandom_);
  try {
    window->Load(std::filesystem::current_path());
  } catch (const Refusal& failure) {
    ReportStartupFailure(this, Tr(failure.message()));
    QCoreApplication::exit(EXIT_FAILURE);
    return;
  }
  mainWindow_ = std::move(window);
  mainWindow_->ShowCentred(fit_.frame);
  hide();
  mainWindow_->NoticeModifiedData();
}

// Return and Enter press "OK", as in a dialog, whichever button has the focus: the buttons
// of a window that is not a dialog leave these keys to the window.
void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    findChild<QPushButton*>("Command1")->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Without a title bar only the desktop can close this window (a keyboard shortcut of the
// window manager); it is then the only window, so closing it ends the program like "Exit"
// rather than leaving a process with nothing on the screen.
void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  EndProgram();
}

}  // namespace vumo::qt
