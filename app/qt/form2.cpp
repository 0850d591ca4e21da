#include "app/qt/form2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/control/results_table.h"
#include "app/control/run_control.h"
#include "app/qt/control_table.h"
#include "app/qt/language.h"
#include "app/qt/program.h"
#include "app/qt/screen_fit.h"

namespace vumo::qt {
namespace {

constexpr FontSpec kMeiryo14{Face::Meiryo, 14.25};
constexpr FontSpec kMeiryo15{Face::Meiryo, 15.75};
constexpr FontSpec kMeiryo18{Face::Meiryo, 18};
constexpr FontSpec kMeiryo24{Face::Meiryo, 24};
constexpr FontSpec kTimes12{Face::Times, 12};
constexpr FontSpec kTimes15{Face::Times, 15.75};
constexpr FontSpec kTimes18{Face::Times, 18};
constexpr FontSpec kTimes20{Face::Times, 20.25};
constexpr FontSpec kTimes24{Face::Times, 24};
constexpr FontSpec kTimes48Italic{Face::Times, 48, true};

constexpr QRgb kInputBlue = 0xff0000c0;  // (0, 0, 192)
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kMagenta = 0xffff00ff;
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kCreditGrey = 0xff606060;  // (96, 96, 96)

constexpr ControlRow Button(const char* name, const char* caption, int x, int y, int height,
                            FontSpec font, const char* toolTip = nullptr) {
  return {.name = name, .kind = Kind::Button, .text = caption, .x = x, .y = y, .width = 2175,
          .height = height, .font = font, .toolTip = toolTip};
}
constexpr ControlRow Input(const char* name, const char* text, int x, int y, int width,
                           int height, FontSpec font) {
  return {.name = name, .kind = Kind::TextBox, .text = text, .x = x, .y = y, .width = width,
          .height = height, .font = font, .foreground = kInputBlue};
}
constexpr ControlRow Check(const char* name, const char* caption, int x, int y, int width,
                           int height) {
  return {.name = name, .kind = Kind::CheckBox, .text = caption, .x = x, .y = y,
          .width = width, .height = height, .font = kMeiryo14};
}
constexpr ControlRow Output(const char* name, const char* text, int x, int y, int width,
                            int height, FontSpec font) {
  return {.name = name, .kind = Kind::OutputLabel, .text = text, .x = x, .y = y,
          .width = width, .height = height, .font = font};
}
constexpr ControlRow Counter(const char* name, int x, int y) {
  return Output(name, "0", x, y, 1455, 495, kMeiryo15);
}
constexpr ControlRow Text(const char* name, const char* caption, int x, int y,
                          FontSpec font = kMeiryo14, QRgb colour = kBlack) {
  return {.name = name, .kind = Kind::Label, .text = caption, .x = x, .y = y, .font = font,
          .foreground = colour};
}
constexpr ControlRow Legend(const char* name, const char* caption, int x, QRgb colour) {
  return {.name = name, .kind = Kind::Label, .text = caption, .x = x, .y = 120,
          .font = kMeiryo14, .foreground = colour, .background = kViewGrey, .bordered = true};
}
// A caption of a counter column, which must stay inside the column's frame.
constexpr int kLeftColumnRight = 120 + 2295;  // twips: the outer edge of Label41
constexpr int kRightColumnRight = 20040 + 2295;  // of Label62
constexpr ControlRow ColumnText(const char* name, const char* caption, int x, int y) {
  ControlRow row = Text(name, caption, x, y);
  row.room = (x < kLeftColumnRight ? kLeftColumnRight : kRightColumnRight) - x;
  return row;
}
constexpr ControlRow Beside(const char* name, const char* caption, Place place,
                            const char* anchor) {
  return {.name = name, .kind = Kind::Label, .text = caption, .font = kMeiryo14,
          .place = place, .anchor = anchor};
}
constexpr ControlRow Frame(const char* name, int x, int y, int width, int height) {
  return {.name = name, .kind = Kind::Frame, .text = "", .x = x, .y = y, .width = width,
          .height = height};
}
constexpr ControlRow Surface(const char* name, Kind kind, int x, int y, int width, int height,
                             FontSpec font, QRgb back) {
  return {.name = name, .kind = kind, .text = "", .x = x, .y = y, .width = width,
          .height = height, .font = font, .foreground = kWhite, .background = back};
}
constexpr ControlRow Heading(const char* name, const char* caption, const char* view) {
  return {.name = name, .kind = Kind::Label, .text = caption, .x = 2880, .y = 0,
          .font = kMeiryo15, .foreground = kWhite, .background = kViewGrey, .parent = view};
}

// In creation order: the decoration rectangles lie under everything, and the effective
// energy over the blanks of its caption.
constexpr ControlRow kForm2Controls[] = {
    Frame("Label41", 120, 600, 2295, 8775),
    Frame("Label62", 20040, 600, 2295, 8775),
    Frame("Label44", 10680, 10080, 9135, 4695),

    Surface("Picture2", Kind::View, 2400, 600, 8775, 8775, kTimes18, kViewGrey),
    Surface("Picture1", Kind::View, 11280, 600, 8775, 8775, kTimes18, kViewGrey),
    Surface("Picture3", Kind::Graph, 3960, 9600, 5895, 4575, kTimes15, kWindowGrey),
    Heading("Label66", VUMO_TEXT(" 連続スペクトルＸ線 "), "Picture2"),
    Heading("Label67", VUMO_TEXT(" 単一エネルギーＸ線 "), "Picture1"),
    Text("Label29", VUMO_TEXT(" 入射Ｘ線スペクトル "), 4440, 14250),
    {.name = "Picture4", .kind = Kind::Picture, .text = "", .x = 1680, .y = 12960,
     .width = 480, .height = 480, .toolTip = kCreditLine},

    Button("Command1", "Start", 20160, 9720, 1080, kMeiryo24),
    Button("Command4", "Clear", 20160, 11280, 735, kMeiryo18),
    Button("Command3", "Reset", 20160, 12360, 735, kMeiryo18),
    Button("Command2", "Exit", 20160, 13440, 735, kMeiryo18, "   bye   "),

    Input("Text1", "100", 12840, 11400, 975, 405, kTimes18),
    Input("Text2", "2.5", 12840, 11880, 975, 435, kTimes18),
    Input("Text3", "1", 12840, 12360, 975, 405, kTimes18),
    Input("Text4", "0", 12840, 12840, 975, 450, kTimes18),
    Input("Text11", "20", 17160, 11640, 975, 450, kTimes18),
    Input("Text6", "100", 17280, 14040, 1335, 570, kTimes20),
    Beside("Label1_1", VUMO_TEXT("Ｘ線管電圧"), Place::LeftOf, "Text1"),
    Beside("Label6", "kV", Place::RightOf, "Text1"),
    Beside("Label2_1", VUMO_TEXT("固有ろ過"), Place::LeftOf, "Text2"),
    Beside("Label7", "mmAL", Place::RightOf, "Text2"),
    Beside("Label3", VUMO_TEXT("ALフィルタ"), Place::LeftOf, "Text3"),
    Beside("Label8", "mm", Place::RightOf, "Text3"),
    Beside("Label4", VUMO_TEXT("銅フィルタ"), Place::LeftOf, "Text4"),
    Beside("Label9", "mm", Place::RightOf, "Text4"),
    Beside("Label2_2", VUMO_TEXT("被照射体厚"), Place::LeftOf, "Text11"),
    Beside("Label30", "cm", Place::RightOf, "Text11"),
    Beside("Label21", VUMO_TEXT("Start ボタン １クリック当たりの入射光子数"), Place::LeftOf,
           "Text6"),
    Beside("Label20", VUMO_TEXT("個"), Place::RightOf, "Text6"),

    Check("Check2", VUMO_TEXT("ファントム 塗りつぶし"), 11160, 13620, 3495, 480),
    Check("Check1", VUMO_TEXT("動作 ゆっくり"), 15240, 13620, 2535, 420),

    Text("Label68", VUMO_TEXT("側面投影図"), 4320, 75, kMeiryo18),
    Legend("Label15", VUMO_TEXT("   入射一次線   "), 8160, kRed),
    Legend("Label17", VUMO_TEXT(" 非干渉性散乱線 "), 10440, kGreen),
    Legend("Label18", VUMO_TEXT("  干渉性散乱線  "), 12960, kMagenta),

    ColumnText("Label14", VUMO_TEXT("入射光子総数"), 240, 1200),
    ColumnText("Label16", VUMO_TEXT("個"), 1920, 1800),
    ColumnText("Label31", VUMO_TEXT("透過１次光子"), 240, 2400),
    ColumnText("Label32", VUMO_TEXT("個"), 1920, 3000),
    ColumnText("Label28", VUMO_TEXT("被照射体内での"), 240, 4440),
    ColumnText("Label35", VUMO_TEXT("相互作用回数"), 480, 4800),
    ColumnText("Label23", VUMO_TEXT("光電効果"), 270, 5520),
    ColumnText("Label25", VUMO_TEXT("回"), 1920, 6120),
    ColumnText("Label22", VUMO_TEXT("干渉性散乱"), 240, 6600),
    ColumnText("Label26", VUMO_TEXT("回"), 1920, 7200),
    ColumnText("Label24", VUMO_TEXT("非干渉性散乱"), 240, 7680),
    ColumnText("Label27", VUMO_TEXT("回"), 1920, 8280),
    Counter("Label39", 360, 1680),
    Counter("Label40", 360, 2880),
    Counter("Label36", 360, 6000),
    Counter("Label37", 360, 7080),
    Counter("Label38", 360, 8160),

    ColumnText("Label60", VUMO_TEXT("入射光子総数"), 20160, 1200),
    ColumnText("Label61", VUMO_TEXT("個"), 21840, 1800),
    ColumnText("Label52", VUMO_TEXT("透過１次光子"), 20160, 2400),
    ColumnText("Label51", VUMO_TEXT("個"), 21840, 3000),
    ColumnText("Label53", VUMO_TEXT("被照射体内での"), 20160, 4440),
    ColumnText("Label50", VUMO_TEXT("相互作用回数"), 20400, 4800),
    ColumnText("Label58", VUMO_TEXT("光電効果"), 20190, 5520),
    ColumnText("Label56", VUMO_TEXT("回"), 21840, 6120),
    ColumnText("Label59", VUMO_TEXT("干渉性散乱"), 20160, 6600),
    ColumnText("Label55", VUMO_TEXT("回"), 21840, 7200),
    ColumnText("Label57", VUMO_TEXT("非干渉性散乱"), 20160, 7680),
    ColumnText("Label54", VUMO_TEXT("回"), 21840, 8280),
    Counter("Label46", 20280, 1680),
    Counter("Label42", 20280, 2880),
    Counter("Label49", 20280, 6000),
    Counter("Label48", 20280, 7080),
    Counter("Label47", 20280, 8160),

    Output("Label43", "", 7440, 14280, 1095, 375, kTimes15),
    Beside("Label33", "keV", Place::RightOf, "Label43"),
    Text("Label45", VUMO_TEXT("スペクトルから算出した実効エネルギー　　　　  　　keV"), 11640,
         9480),
    Output("Label65", "", 16920, 9360, 1575, 615, kTimes24),

    Text("Label5", VUMO_TEXT("シミュレーション 条件"), 11115, 10320, kMeiryo15, kBlue),
    Text("Label10", VUMO_TEXT("ターゲット角度 = 12°"), 11400, 10920),
    Text("Label11", VUMO_TEXT("被照射体 　ICRUスラブ"), 15120, 10800),
    Text("Label34", VUMO_TEXT("被照射体サイズ 30×30× ？ cm"), 15120, 11160),
    Text("Label13", VUMO_TEXT("焦点-入射面間距離 FSD = 80cm"), 15120, 12360),
    Text("Label12", VUMO_TEXT("照射野サイズ 25×25cm at FSD"), 15120, 12840),

    // The product name twice for a shadow: the yellow copy on top.
    Text("Label64", "Vumo", 1275, 10650, kTimes48Italic, kRed),
    Text("Label63", "Vumo", 1320, 10680, kTimes48Italic, kYellow),
    Text("Label19", kCreditLine, 600, 13800, kTimes12, kCreditGrey),
};

// The core's names of the controls it reads and writes, and their object names.
constexpr std::pair<TextBox, const char*> kTextBoxNames[] = {
    {TextBox::Text1, "Text1"}, {TextBox::Text2, "Text2"}, {TextBox::Text3, "Text3"},
    {TextBox::Text4, "Text4"}, {TextBox::Text6, "Text6"}, {TextBox::Text11, "Text11"},
};
constexpr std::pair<CheckBox, const char*> kCheckBoxNames[] = {
    {CheckBox::Check1, "Check1"},
    {CheckBox::Check2, "Check2"},
};
constexpr std::pair<Label, const char*> kLabelNames[] = {
    {Label::Label36, "Label36"}, {Label::Label37, "Label37"}, {Label::Label38, "Label38"},
    {Label::Label39, "Label39"}, {Label::Label40, "Label40"}, {Label::Label42, "Label42"},
    {Label::Label46, "Label46"}, {Label::Label47, "Label47"}, {Label::Label48, "Label48"},
    {Label::Label49, "Label49"}, {Label::Label43, "Label43"}, {Label::Label65, "Label65"},
};

template <typename Enum>
std::size_t Index(Enum value) {
  return static_cast<std::size_t>(value);
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Form2::Form2(double scale) : QWidget(nullptr, kWindowFlags) {
  setObjectName("Form2");
  setWindowTitle("  Vumo  ( Lorvane )");
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor::fromRgb(kWindowGrey));
  setPalette(grey);
  setAutoFillBackground(true);
  setFixedSize(BuildControls(*this, kForm2Controls, scale));

  picture1_ = findChild<PictureSurface*>("Picture1");
  picture2_ = findChild<PictureSurface*>("Picture2");
  picture3_ = findChild<PictureSurface*>("Picture3");
  for (auto [box, name] : kTextBoxNames) textBoxes_[Index(box)] = findChild<QLineEdit*>(name);
  for (auto [box, name] : kCheckBoxNames) checkBoxes_[Index(box)] = findChild<QCheckBox*>(name);
  for (auto [label, name] : kLabelNames) labels_[Index(label)] = findChild<QLabel*>(name);
  checkBoxes_[Index(CheckBox::Check2)]->setChecked(true);

  state_ = std::make_unique<ProgramState>(
      Platform{*picture2_, *picture1_, *picture3_, *this, *this, *this, clock_});

  const auto button = [this](const char* name) { return findChild<QPushButton*>(name); };
  connect(button("Command1"), &QPushButton::clicked, this, [this] { RunHandler(&vumo::Start); });
  connect(button("Command4"), &QPushButton::clicked, this, [this] { RunHandler(&vumo::Clear); });
  connect(button("Command3"), &QPushButton::clicked, this, [this] { RunHandler(&vumo::Reset); });
  connect(button("Command2"), &QPushButton::clicked, this, [] { EndProgram(); });
  BuildResultsMenu();
  sinceFrame_.start();
  steadyClock_.start();
}

void Form2::BuildResultsMenu() {
  resultsMenu_ = new QMenu(this);
  const auto entry = [this](const char* caption, QKeySequence shortcut, void (Form2::*slot)()) {
    QAction* action = resultsMenu_->addAction(Tr(caption), this, slot);
    action->setShortcut(shortcut);
    // The shortcut works anywhere in the window; a text box with the focus keeps Ctrl+C for
    // copying its own text.
    addAction(action);
  };
  entry(VUMO_TEXT("結果をコピー"), QKeySequence::Copy, &Form2::CopyResults);
  entry(VUMO_TEXT("画像を保存…"), QKeySequence::Save, &Form2::SavePicture);
  entry(VUMO_TEXT("画像をコピー"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
        &Form2::CopyPicture);
}

void Form2::contextMenuEvent(QContextMenuEvent* event) {
  // popup, not exec: exec would run the menu's own event loop inside a run's yield and hold
  // the run up until the menu closes.
  resultsMenu_->popup(event->globalPos());
  event->accept();
}

void Form2::CopyResults() {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(FormatResultsTable(*state_, TrUtf8)));
}

QImage Form2::Picture() {
  PresentFrame();  // the counters as they stand, not as the last frame showed them
  return grab().toImage();
}

void Form2::CopyPicture() { QGuiApplication::clipboard()->setImage(Picture()); }

void Form2::SavePicture() {
  const QImage picture = Picture();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  const QString name =
      "vumo-" + QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmmss") + ".png";
  auto* dialog = new QFileDialog(this, Tr(VUMO_TEXT("画像を保存")), QDir(folder).filePath(name),
                                 Tr(VUMO_TEXT("PNG 画像 (*.png)")));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix("png");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this,
          [this, picture](const QString& path) { WritePicture(picture, path); });
  dialog->open();
}

void Form2::WritePicture(const QImage& picture, const QString& path) {
  QImageWriter writer(path, "png");
  if (writer.write(picture)) return;
  QMessageBox::warning(this, "Vumo",
                       Tr(VUMO_TEXT("画像を保存できません（%1）: %2"))
                           .arg(QDir::toNativeSeparators(path), writer.errorString()));
}

Form2::~Form2() = default;

void Form2::Load(const std::filesystem::path& folder) {
  LoadSequence(*state_, folder);
  PresentFrame();
}

void Form2::ShowCentred(QMargins frame) { ShowInside(*this, frame); }

void Form2::RunHandler(void (*handler)(ProgramState&)) {
  handler(*state_);
  // The last lines of a run come after its last yield.
  PresentFrame();
}

void Form2::PresentFrame() {
  bool presented = false;
  for (PictureSurface* surface : {picture1_, picture2_, picture3_})
    presented = surface->PresentChanges() || presented;
  for (std::size_t i = 0; i < pendingCaptions_.size(); ++i) {
    if (!pendingCaptions_[i]) continue;
    if (labels_[i]->text() != *pendingCaptions_[i]) {
      labels_[i]->setText(*pendingCaptions_[i]);
      presented = true;
    }
    pendingCaptions_[i].reset();
  }
  if (presented) sinceFrame_.restart();
}

void Form2::YieldToEvents() {
  if (sinceFrame_.hasExpired(kFrameMilliseconds)) PresentFrame();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double Form2::SteadySeconds() { return 1e-9 * static_cast<double>(steadyClock_.nsecsElapsed()); }

// The screen first shows what the pause is for. A timer wakes the wait if no event does:
// a wait for more events with a time limit of its own would not sleep at all.
void Form2::WaitForEvents(double seconds) {
  PresentFrame();
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(std::max(1, static_cast<int>(std::ceil(1000 * seconds))));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Form2::Beep() { QApplication::beep(); }

void Form2::ShowMessage(const UserMessage& message) {
  PresentFrame();
  QMessageBox::warning(this, "Vumo", Tr(message));
}

void Form2::closeEvent(QCloseEvent* event) {
  event->accept();
  EndProgram();
}

std::string Form2::Text(TextBox box) { return textBoxes_[Index(box)]->text().toStdString(); }

void Form2::SetText(TextBox box, std::string_view text) {
  textBoxes_[Index(box)]->setText(FromUtf8(text));
}

void Form2::SetTextEnabled(TextBox box, bool enabled) {
  textBoxes_[Index(box)]->setEnabled(enabled);
}

void Form2::SetCaption(Label label, std::string_view caption) {
  pendingCaptions_[Index(label)] = FromUtf8(caption);
}

bool Form2::IsTicked(CheckBox box) { return checkBoxes_[Index(box)]->isChecked(); }

void Form2::SetTicked(CheckBox box, bool ticked) { checkBoxes_[Index(box)]->setChecked(ticked); }

void Form2::SetCheckEnabled(CheckBox box, bool enabled) {
  checkBoxes_[Index(box)]->setEnabled(enabled);
}

}  // namespace vumo::qt
