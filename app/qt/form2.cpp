#include "app/qt/form2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "app/control/numeric_text.h"
#include "app/control/results_table.h"
#include "app/control/run_control.h"
#include "app/control/shell_tables.h"
#include "data/physics_data_reader.h"
#include "app/control/window_tables.h"
#include "app/qt/accessibility.h"
#include "app/qt/control_builder.h"
#include "app/qt/focus_mark.h"
#include "app/qt/help_window.h"
#include "app/qt/language.h"
#include "app/qt/program.h"
#include "app/qt/runs_window.h"
#include "app/qt/screen_fit.h"
#include "app/qt/spectra_window.h"

namespace vumo::qt {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A window of the lesson shown in front, with the keyboard.
void BringUp(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

Form2::Form2(double scale, Translations* translations)
    : QWidget(nullptr, kWindowFlags), scale_(scale), translations_(translations) {
  setObjectName("Form2");
  setWindowTitle(kForm2Title);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor::fromRgb(kWindowGrey));
  setPalette(grey);
  setAutoFillBackground(true);
  setFixedSize(BuildControls(*this, Form2Controls(), scale));
  ExplainControls(*this, Form2Controls(), Form2Explanations());

  picture1_ = findChild<PictureSurface*>("Picture1");
  picture2_ = findChild<PictureSurface*>("Picture2");
  picture3_ = findChild<PictureSurface*>("Picture3");
  for (auto [box, name] : kTextBoxNames) textBoxes_[Index(box)] = findChild<QLineEdit*>(name);
  for (auto [box, name] : kCheckBoxNames) checkBoxes_[Index(box)] = findChild<QCheckBox*>(name);
  for (auto [label, name] : kLabelNames) labels_[Index(label)] = findChild<QLabel*>(name);
  for (CheckBox box : EveryControl<CheckBox>()) checkBoxes_[Index(box)]->setChecked(DefaultTicked(box));

  state_ = std::make_unique<ProgramState>(
      Platform{*picture2_, *picture1_, *picture3_, *this, *this, *this, clock_});

  const auto button = [this](const char* name) { return findChild<QPushButton*>(name); };
  connect(button("Command1"), &QPushButton::clicked, this, [this] { RunHandler(&vumo::Start); });
  connect(button("Command4"), &QPushButton::clicked, this, [this] { RunHandler(&vumo::Clear); });
  connect(button("Command3"), &QPushButton::clicked, this, [this] { RunHandler(&vumo::Reset); });
  connect(button("Command2"), &QPushButton::clicked, this, [] { EndProgram(); });
  runsWindow_ = std::make_unique<RunsWindow>(state_->runs);
  helpWindow_ = std::make_unique<HelpWindow>();
  BuildResultsMenu();
  AddKeys();
  focusMark_ = new FocusMark(*this);
  announcer_ = new Announcer(this);
  ShareKeys(*runsWindow_);
  ShareKeys(*helpWindow_);
  ExplainEffectiveEnergy();
  NameOtherLanguage();
  sinceFrame_.start();
  sinceNaming_.start();
  steadyClock_.start();
}

namespace {

// A key of the shared tables as Qt reads it.
QKeySequence KeyOf(const char* key) {
  return QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
}

// A menu entry's keys, the first the one the menu shows.
QList<QKeySequence> KeysOf(const MenuEntry& entry) {
  QList<QKeySequence> keys;
  for (const char* key : entry.keys)
    if (key) keys << KeyOf(key);
  return keys;
}

}  // namespace

void Form2::BuildResultsMenu() {
  resultsMenu_ = new QMenu(this);
  for (const MenuEntry& entry : kMenu) {
    if (entry.action == MenuAction::Separator) {
      resultsMenu_->addSeparator();
      continue;
    }
    if (entry.action == MenuAction::SwitchLanguage && !translations_) {
      // The one language there is: no entry, and no separator before it.
      if (!resultsMenu_->actions().isEmpty() && resultsMenu_->actions().last()->isSeparator())
        resultsMenu_->removeAction(resultsMenu_->actions().last());
      continue;
    }
    QAction* action = resultsMenu_->addAction(entry.caption ? Tr(entry.caption) : QString());
    action->setObjectName(ActionName(entry.action));
    if (entry.caption) menuCaptions_.emplace_back(action, entry.caption);
    action->setShortcuts(KeysOf(entry));
    // The shortcut works anywhere in the window; a text box with the focus keeps Ctrl+C for
    // copying its own text.
    addAction(action);
    if (entry.checkable) {
      action->setCheckable(true);
      connect(action, &QAction::toggled, this, [this, which = entry.action](bool on) { Toggle(which, on); });
    } else {
      connect(action, &QAction::triggered, this, [this, which = entry.action] { Carry(which); });
    }
    if (entry.action == MenuAction::IndependentRandom) independentEntry_ = action;
    if (entry.action == MenuAction::SwitchLanguage) languageEntry_ = action;
    // The keys of the run and of the windows of a lesson work in each of those windows too.
    if (entry.everyWindow) sharedKeys_ << action;
  }
}

void Form2::Carry(MenuAction action) {
  switch (action) {
    case MenuAction::CopyResults: CopyResults(); break;
    case MenuAction::SavePicture: SavePicture(); break;
    case MenuAction::CopyPicture: CopyPicture(); break;
    case MenuAction::Spectra: OpenSpectra(); break;
    case MenuAction::StopRun: StopRun(); break;
    case MenuAction::Runs: ShowRuns(); break;
    case MenuAction::FullScreen: ToggleFullScreen(); break;
    case MenuAction::ZoomIn: ZoomIn(); break;
    case MenuAction::ZoomOut: ZoomOut(); break;
    case MenuAction::Help: ShowHelp(); break;
    case MenuAction::SwitchLanguage: SwitchLanguage(); break;
    case MenuAction::IndependentRandom:
    case MenuAction::Separator:
    case MenuAction::Count: break;
  }
}

void Form2::Toggle(MenuAction action, bool on) {
  if (action == MenuAction::IndependentRandom) SetIndependentRandom(*state_, on);
}

void Form2::SwitchLanguage() {
  if (!translations_) return;
  translations_->Use(translations_->language() == Language::Japanese ? Language::English
                                                                       : Language::Japanese);
  Retranslate();
}

void Form2::Retranslate() {
  TranslateControls(*this, Form2Controls(), scale_);
  ExplainControls(*this, Form2Controls(), Form2Explanations());
  ExplainEffectiveEnergy();
  NameOutputs();
  for (auto [action, caption] : menuCaptions_) action->setText(Tr(caption));
  NameOtherLanguage();
  runsWindow_->Retranslate();
  helpWindow_->Retranslate();
  ShowRunInTitle();
  // The ring follows its control, whose caption may have moved it.
  if (QWidget* focused = focusWidget()) focusMark_->Follow(focused);
}

// The language entry names the other language by its own name.
void Form2::NameOtherLanguage() {
  if (!languageEntry_) return;
  languageEntry_->setText(LanguageName(
      translations_->language() == Language::Japanese ? Language::English : Language::Japanese));
}

void Form2::ExplainEffectiveEnergy() {
  QLabel& energy = *labels_[Index(Label::Label65)];
  const QString tip = QString::fromStdString(EffectiveEnergyTip(*state_, TrUtf8));
  if (energy.toolTip() == tip) return;
  energy.setToolTip(tip);
  energy.setAccessibleDescription(tip);
}

void Form2::NameOutputs() {
  sinceNaming_.restart();
  for (const ControlExplanation& explanation : Form2Explanations()) {
    for (auto [label, name] : kLabelNames) {
      if (std::string_view(name) != explanation.name) continue;
      QLabel* shown = labels_[Index(label)];
      const QString named = QString::fromStdString(NameWithValue(
          Tr(explanation.accessibleName).toStdString(), shown->text().trimmed().toStdString()));
      if (shown->accessibleName() != named) shown->setAccessibleName(named);
    }
  }
}

void Form2::AnnounceRuns() {
  const RunRecord* running = state_->runs.Innermost();
  if (running && running->number != announcedBegun_) {
    announcedBegun_ = running->number;
    announcer_->Say(Tr(RunBeginning(*running)));
  }
  const std::vector<RunRecord>& rows = state_->runs.rows();
  if (!rows.empty() && rows.back().number != announcedEnded_) {
    announcedEnded_ = rows.back().number;
    NameOutputs();
    announcer_->Say(Tr(RunEnded(rows.back(), state_->leftCounters, state_->rightCounters)));
  }
}

void Form2::AddKeys() {
  for (const ButtonKey& key : kButtonKeys) {
    auto* action = new QAction(this);
    action->setShortcut(KeyOf(key.key));
    connect(action, &QAction::triggered, findChild<QPushButton*>(key.button), &QPushButton::click);
    addAction(action);
    sharedKeys_ << action;
  }
  // Many laptops have no Menu key; Shift+F10 is the desktop's other key for it.
  auto* menuKey = new QAction(this);
  menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
  connect(menuKey, &QAction::triggered, this, &Form2::OpenMenuFromKeyboard);
  addAction(menuKey);
  sharedKeys_ << menuKey;
}

void Form2::ShareKeys(QWidget& window) { window.addActions(sharedKeys_); }

void Form2::OpenMenuFromKeyboard() {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;
  const QPoint centre = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, target->mapToGlobal(centre));
  QCoreApplication::sendEvent(target, &event);
}

// Esc stops a run; with none going on it leaves full screen.
void Form2::StopRun() {
  if (Running(*state_)) {
    Stop(*state_);
  } else if (isFullScreen()) {
    ToggleFullScreen();
  }
}

QSizeF Form2::SizeAtOne() const { return QSizeF(size()) / scale_; }

QSize Form2::LayOutAt(double scale, QPoint origin) {
  scale_ = scale;
  const QSize client = RescaleControls(*this, Form2Controls(), scale, origin);
  // Tooltips grow with the window, so that they stay readable in full screen and zoomed in;
  // at 1 and below they keep Qt's own size.
  QFont tipFont = baseTipFont_;
  if (scale > 1) tipFont.setPointSizeF(tipFont.pointSizeF() * scale);
  QToolTip::setFont(tipFont);
  if (QWidget* focused = focusWidget()) focusMark_->Follow(focused);
  PresentFrame();
  return client;
}

void Form2::ToggleFullScreen() {
  const QScreen* screen = this->screen();
  if (!isFullScreen() && screen) {
    windowedScale_ = scale_;
    const QSize room = screen->geometry().size();
    double scale = LargestScale(room, SizeAtOne());
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Rounded down pixel by pixel, the layout may still come out a pixel too large.
    QSize client;
    while (scale > kSmallestScale && !QRect(QPoint(0, 0), room).contains(QRect(QPoint(0, 0), client = LayOutAt(scale))))
      scale -= 0.01;
    // Centred, with the window's grey around the layout on every side.
    LayOutAt(scale, QPoint((room.width() - client.width()) / 2, (room.height() - client.height()) / 2));
    showFullScreen();
    return;
  }
  showNormal();
  setFixedSize(LayOutAt(windowedScale_));
  if (screen) move(PlaceInside(screen->availableGeometry(), frameGeometry().size()));
}

void Form2::ZoomIn() {
  if (spectraWindow_ && spectraWindow_->isActiveWindow()) return ZoomSpectra(1);
  const QScreen* screen = this->screen();
  if (isFullScreen() || !screen) return;
  const QSize room = screen->availableGeometry().size().shrunkBy(FrameMargins(*this));
  const double largest = LargestScale(room, SizeAtOne());
  const double next = std::min(std::round(scale_ * 10 + 1) / 10, largest);
  if (next <= scale_) {
    Beep();  // the screen holds no larger window
    return;
  }
  setFixedSize(LayOutAt(next));
  move(PlaceInside(screen->availableGeometry(), frameGeometry().size()));
}

void Form2::ZoomOut() {
  if (spectraWindow_ && spectraWindow_->isActiveWindow()) return ZoomSpectra(-1);
  const QScreen* screen = this->screen();
  if (isFullScreen() || scale_ <= kSmallestScale) return;
  setFixedSize(LayOutAt(std::max(kSmallestScale, std::round(scale_ * 10 - 1) / 10)));
  if (screen) move(PlaceInside(screen->availableGeometry(), frameGeometry().size()));
}

// The zoom keys, pressed in the spectra window, zoom that window: opened small beside the
// views on a small screen, it is made larger for a discussion of its figures. The menu's
// own entries are shared: a second action with the same key would make the key ambiguous.
void Form2::GiveZoomKeys(SpectraWindow& window) {
  for (MenuAction zoom : {MenuAction::ZoomIn, MenuAction::ZoomOut})
    window.addAction(findChild<QAction*>(ActionName(zoom)));
}

// A tenth of the layout scale at a time, as far as the screen holds the window; its frame's
// top-left corner stays where it is unless the larger window would reach beyond an edge.
void Form2::ZoomSpectra(int steps) {
  SpectraWindow& window = *spectraWindow_;
  const QScreen* screen = window.screen();
  const double before = window.scale();
  const double next = std::max(kSmallestScale, std::round(before * 10 + steps) / 10);
  if (!screen || next == before) {
    Beep();
    return;
  }
  const QRect available = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  window.SetScale(next);
  const QSize size = window.sizeHint().grownBy(frame);
  if (size.width() > available.width() || size.height() > available.height()) {
    window.SetScale(before);
    Beep();  // the screen holds no larger window
    return;
  }
  const QPoint at = window.frameGeometry().topLeft();
  window.move(std::clamp(at.x(), available.left(), available.right() + 1 - size.width()),
              std::clamp(at.y(), available.top(), available.bottom() + 1 - size.height()));
}

void Form2::ShowRuns() {
  runsWindow_->Refresh();
  BringUp(*runsWindow_);
}

void Form2::ShowHelp() { BringUp(*helpWindow_); }

void Form2::ShowRunInTitle() {
  const QString title = QString::fromStdString(RunningTitle(state_->runs, TrUtf8));
  if (windowTitle() != title) setWindowTitle(title);
}

void Form2::UseIndependentRandom(bool independent) { independentEntry_->setChecked(independent); }

void Form2::OpenSpectra() { ShowSpectra(); }

SpectraWindow& Form2::ShowSpectra() {
  if (!spectraWindow_) PlaceSpectraWindow();
  spectraWindow_->Refresh(true);
  spectraWindow_->show();
  spectraWindow_->raise();
  return *spectraWindow_;
}

// The spectra window goes beside the main window where it covers neither the views the
// class watches during a run nor the buttons and boxes a lesson uses between runs, with
// all of its frame, title bar included, on the screen; nearest to the main window's
// top-right corner. Where the screen holds it clear of them only smaller than the main
// window's scale, it is laid out smaller: a laptop of 1366 × 768 has room for it only in
// the band under the views, over the graph, at about 0.4. A small window beside the run
// beats a large one over it, which would have to be dragged off the tracks before each
// run, and the lesson's keys work from it. Where no scale down to kSmallestScale holds it
// clear, it is placed inside the screen at the main window's scale.
void Form2::PlaceSpectraWindow() {
  const QRect available = screen()->availableGeometry();
  // Not yet framed: the window manager's frame is taken as the main window's.
  const QMargins frame = FrameMargins(*this);
  std::vector<QRect> keep;
  const auto keepInSight = [&](const QWidget* control) {
    keep.emplace_back(control->mapToGlobal(QPoint(0, 0)), control->size());
  };
  keepInSight(picture2_);
  keepInSight(picture1_);
  for (const QLineEdit* box : textBoxes_) keepInSight(box);
  for (const char* button : {"Command1", "Command2", "Command3", "Command4"})
    keepInSight(findChild<QWidget*>(button));
  const QPoint beside(frameGeometry().right() + 1, frameGeometry().top());
  const auto sizeAt = [&](int hundredths) {
    return SpectraWindow(*state_, hundredths / 100.0, this).sizeHint();
  };
  const auto placeFor = [&](QSize size) {
    return PlaceClear(available, size.grownBy(frame), keep, beside);
  };

  const QSize atMainScale = sizeAt(static_cast<int>(std::lround(scale_ * 100)));
  int hundredths = static_cast<int>(std::lround(scale_ * 100));
  std::optional<QPoint> place = placeFor(atMainScale);
  if (!place) {
    // The size is nearly proportional to the scale: the largest scale whose proportional
    // size fits is tried first, then smaller ones until the window itself fits.
    const int smallest = static_cast<int>(std::lround(kSmallestScale * 100));
    while (hundredths > smallest && !placeFor(atMainScale * (hundredths / 100.0 / scale_)))
      --hundredths;
    while (hundredths >= smallest && !(place = placeFor(sizeAt(hundredths)))) --hundredths;
  }
  const double scale = place ? hundredths / 100.0 : scale_;
  spectraWindow_ = new SpectraWindow(*state_, scale, this);
  ShareKeys(*spectraWindow_);
  GiveZoomKeys(*spectraWindow_);
  // The client rectangle inside the frame's place: before the window is framed, a move
  // would put the client, not the frame, there.
  const QSize size = spectraWindow_->sizeHint();
  const QPoint frameAt = place ? *place : PlaceInside(available, size.grownBy(frame));
  spectraWindow_->setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), size));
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
  QImage picture = grab().toImage();
  // A picture of data files that are not the shipped ones carries their mark in its
  // lower left corner, on white so that it reads over any drawing.
  if (const std::optional<UserMessage> mark = ModifiedDataMark(state_->tables)) {
    QPainter painter(&picture);
    const QString text = Tr(*mark);
    const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-3, -2, 3, 2);
    const QRect corner(QPoint(0, picture.deviceIndependentSize().toSize().height() - box.height()),
                       box.size());
    painter.fillRect(corner, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(corner, Qt::AlignCenter, text);
  }
  return picture;
}

void Form2::CopyPicture() { QGuiApplication::clipboard()->setImage(Picture()); }

namespace {

// A window manager (openbox) may map a dialog opened by a shortcut without the keyboard:
// it is asked for it, so that Escape and typing reach the dialog at once.
void GiveKeyboard(QWidget& dialog) {
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace

void Form2::SavePicture() {
  if (saveDialog_ && saveDialog_->isVisible()) {  // a closed one waits to be deleted
    GiveKeyboard(*saveDialog_);
    return;
  }
  const QImage picture = Picture();
  // The pictures folder, else the home folder, else (HOME unset, which Qt answers with
  // the root, or a home that cannot be written) the working directory: never a folder
  // where the save can only fail.
  const auto usable = [](const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
  };
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!usable(folder)) folder = qEnvironmentVariableIsEmpty("HOME") ? QString() : QDir::homePath();
  if (!usable(folder)) folder = QDir::currentPath();
  const std::time_t now = std::time(nullptr);
  const QString name = QString::fromStdString(PictureFileName(*std::localtime(&now)));
  auto* dialog = new QFileDialog(this, Tr(VUMO_TEXT("画像を保存")), QDir(folder).filePath(name),
                                 Tr(VUMO_TEXT("PNG 画像 (*.png)")));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix("png");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Not modal: a dialog modal to the window would take every click on it, Exit's too.
  dialog->setWindowModality(Qt::NonModal);
  connect(dialog, &QFileDialog::fileSelected, this,
          [this, picture](const QString& path) { WritePicture(picture, path); });
  saveDialog_ = dialog;
  dialog->show();
  GiveKeyboard(*dialog);
}

void Form2::WritePicture(const QImage& picture, const QString& path) {
  // Written beside the target under another name and renamed over it once whole: a full
  // disk or a folder that fails leaves no part of a picture, and an earlier file as it was.
  QSaveFile file(path);
  QString failure;
  if (!file.open(QIODevice::WriteOnly)) {
    failure = file.errorString();
  } else if (QImageWriter writer(&file, "png"); !writer.write(picture)) {
    if (file.error() == QFileDevice::NoError) {  // the encoder's own failure
      failure = writer.errorString();
      file.cancelWriting();
    } else {
      // A write that failed makes commit discard the file; closing it gives the system's
      // own reason ("No space left on device"), where the failed write knew none.
      file.commit();
      failure = file.errorString();
    }
  } else if (!file.flush()) {
    // The encoder's last bytes wait in the buffer; a commit would close the file without
    // seeing that writing them fails on a full disk, and rename a truncated picture into
    // place.
    failure = file.errorString();
    file.cancelWriting();
  } else if (!file.commit()) {
    failure = file.errorString();
  }
  if (failure.isEmpty()) return;
  QMessageBox::warning(this, "Vumo",
                       Tr(VUMO_TEXT("画像を保存できません（%1）: %2"))
                           .arg(QDir::toNativeSeparators(path), failure));
}

void Form2::NoticeModifiedData() {
  const std::optional<UserMessage> notice = ModifiedDataNotice(state_->tables);
  if (!notice) return;
  auto* box = new QMessageBox(QMessageBox::Information, "Vumo", Tr(*notice), QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

Form2::~Form2() = default;

void Form2::Load(const std::filesystem::path& folder) {
  LoadSequence(*state_, folder);
  PresentFrame();
  NameOutputs();
}

// The focus starts on Start, its mark visible, so Return or the space bar runs at once.
void Form2::ShowCentred(QMargins frame) {
  ShowInside(*this, frame);
  auto* start = findChild<QPushButton*>("Command1");
  start->setFocus();
  focusMark_->Follow(start);
}

void Form2::RunHandler(void (*handler)(ProgramState&)) {
  handler(*state_);
  // The last lines of a run come after its last yield.
  PresentFrame();
  NameOutputs();
  AnnounceRuns();
  runsWindow_->Refresh();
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
  ShowRunInTitle();
  ExplainEffectiveEnergy();
  if (spectraWindow_) spectraWindow_->Refresh();
  if (presented) sinceFrame_.restart();
  if (sinceNaming_.hasExpired(1000)) NameOutputs();
}

void Form2::YieldToEvents() {
  AnnounceRuns();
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
