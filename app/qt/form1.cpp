#include "app/qt/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <filesystem>

#include "app/qt/control_table.h"
#include "app/qt/form2.h"
#include "app/qt/language.h"
#include "app/qt/program.h"
#include "app/qt/screen_fit.h"
#include "data/physics_data_reader.h"

namespace vumo::qt {
namespace {

constexpr FontSpec kTitleFont{Face::Times, 36, true};
constexpr FontSpec kNameFont{Face::Times, 48, true};
constexpr FontSpec kButtonFont{Face::Times, 24};
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kRed = 0xffff0000;

constexpr ControlRow Title(const char* name, const char* text, int x, int y, FontSpec font,
                           QRgb colour) {
  return {.name = name, .kind = Kind::Label, .text = text, .x = x, .y = y, .font = font,
          .foreground = colour};
}
constexpr ControlRow Button(const char* name, const char* caption, int x) {
  return {.name = name, .kind = Kind::Button, .text = caption, .x = x, .y = 5400,
          .width = 2535, .height = 855, .font = kButtonFont};
}

// Each title twice for a shadow, the red copy below and the yellow one on top.
constexpr ControlRow kForm1Controls[] = {
    Title("Label2", "Lorvane", 1200, 1080, kTitleFont, kRed),
    Title("Label1", "Lorvane", 1185, 1065, kTitleFont, kYellow),
    Title("Label3", "Vumo", 5040, 2040, kNameFont, kRed),
    Title("Label4", "Vumo", 5010, 2025, kNameFont, kYellow),
    Title("Label6", VUMO_TEXT("連続スペクトルＸ線　vs　単一(実効)エネルギーＸ線"), 1560,
          3840, {Face::Meiryo, 18}, kWhite),
    Button("Command1", "OK", 2880),
    Button("Command2", "Exit", 6240),
    Title("Label5", kCreditLine, 4680, 7440, {Face::Times, 12}, kWindowGrey),
};

constexpr int kForm1Width = 11715, kForm1Height = 7905;

}  // namespace

// A tool window: no task-bar entry; frameless: no border and no title bar.
Form1::Form1(ScreenFit fit) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), fit_(fit) {
  setObjectName("Form1");
  setWindowTitle("Lorvane");
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor::fromRgb(kViewGrey));
  setPalette(dark);
  setAutoFillBackground(true);
  BuildControls(*this, kForm1Controls, fit.scale);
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
  auto window = std::make_unique<Form2>(fit_.scale);
  try {
    window->Load(std::filesystem::current_path());
  } catch (const DataFileError& failure) {
    ReportStartupFailure(this, Tr(failure.message()));
    QCoreApplication::exit(EXIT_FAILURE);
    return;
  }
  mainWindow_ = std::move(window);
  mainWindow_->ShowCentred(fit_.frame);
  hide();
}

// Without a title bar only the desktop can close this window (a keyboard shortcut of the
// window manager); it is then the only window, so closing it ends the program like "Exit"
// rather than leaving a process with nothing on the screen.
void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  EndProgram();
}

}  // namespace vumo::qt
