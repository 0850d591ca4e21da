// The main window: the two projection views, the spectrum graph, the counters, the
// conditions panel and the four buttons. It is the core's platform: its controls, its
// drawing surfaces, its event loop and its message boxes. The handlers themselves are the
// core's run control; this window only wires its buttons to them.
#pragma once

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFont>
#include <QPointer>
#include <QToolTip>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/control/program_state.h"
#include "app/control/shell_tables.h"
#include "app/qt/language.h"
#include "app/qt/picture_surface.h"
#include "data/time_of_day.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace vumo::qt {

class Announcer;
class FocusMark;
class HelpWindow;
class RunsWindow;
class SpectraWindow;

class Form2 final : public QWidget,
                    public ControlPanel,
                    public EventPump,
                    public MessageSink {
 public:
  // The screen is brought up to date at most once per display frame while a run draws.
  static constexpr qint64 kFrameMilliseconds = 16;

  // A fixed-size window with a title bar and a close button only.
  static constexpr Qt::WindowFlags kWindowFlags =
      Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

  // scale: the layout's, below 1 on a screen too small for the window at its pixel size.
  // translations: the program's, which the menu's language entry switches; without them
  // the window has no such entry.
  explicit Form2(double scale = 1, Translations* translations = nullptr);

  // Seeds the generator from the system's entropy (true) or the time of day, as the menu's
  // "毎回ちがう乱数" does; before Load, it decides how the load seeds.
  void UseIndependentRandom(bool independent);
  ~Form2() override;

  // The load sequence, the data files read from folder. Throws a Refusal; the window
  // is then not to be shown.
  void Load(const std::filesystem::path& folder);

  // Shown centred on the screen, all of it inside, with the window manager's frame when
  // it is known.
  void ShowCentred(QMargins frame = {});

  // Once shown: data files that passed every check but are not the shipped ones are
  // named in a message box, so that no one runs on edited data without knowing.
  void NoticeModifiedData();

  ProgramState& state() { return *state_; }
  PictureSurface& Picture1() { return *picture1_; }
  PictureSurface& Picture2() { return *picture2_; }
  PictureSurface& Picture3() { return *picture3_; }

  // ControlPanel
  std::string Text(TextBox box) override;
  void SetText(TextBox box, std::string_view text) override;
  void SetTextEnabled(TextBox box, bool enabled) override;
  void SetCaption(Label label, std::string_view caption) override;
  bool IsTicked(CheckBox box) override;
  void SetTicked(CheckBox box, bool ticked) override;
  void SetCheckEnabled(CheckBox box, bool enabled) override;

  // EventPump: every pending event, and a repaint when a frame's time has passed.
  void YieldToEvents() override;
  double SteadySeconds() override;
  void WaitForEvents(double seconds) override;

  // MessageSink
  void ShowMessage(const UserMessage& message) override;
  void Beep() override;

  // Hands what was drawn and written since the last frame to the screen. A frame with
  // nothing new in it is no frame: the next change is shown at once.
  void PresentFrame();

  // The entries of the context menu, each with its shortcut. None of them holds up a run:
  // the menu and the file dialog are shown without an event loop of their own, so a run
  // goes on in its yields while they are open.
  //
  // The results table (conditions, counters, histogram) on the clipboard as text.
  void CopyResults();
  // The whole client area, as the screen shows it now, at the screen's pixel density.
  QImage Picture();
  // Offers a file name with the date and time; the picture is the one taken when asked.
  // The dialog has the keyboard and leaves the window at hand (Exit ends the program with
  // it open); asked again while it is open, it comes forward.
  void SavePicture();
  void CopyPicture();
  QMenu& resultsMenu() { return *resultsMenu_; }
  // The spectra window beside this one, made and shown on the first call.
  SpectraWindow& ShowSpectra();
  // Null until the spectra window is first shown.
  SpectraWindow* spectraWindow() const { return spectraWindow_; }

  // Beside the buttons: Stop (Esc), and the window with a row per Start (Ctrl+R). F5,
  // Ctrl+L and Ctrl+N press Start, Clear and Reset.
  void StopRun();
  void ShowRuns();
  RunsWindow& runsWindow() { return *runsWindow_; }
  // Full screen (F11): the window fills the screen, laid out larger by the largest factor
  // in hundredths that the screen holds, as a small screen lays it out smaller; F11 again,
  // or Esc when no run goes on, brings the window back at its size before.
  void ToggleFullScreen();
  // Ctrl+plus and Ctrl+minus: the window a tenth larger, within what the screen holds
  // with the window manager's frame, or a tenth smaller.
  void ZoomIn();
  void ZoomOut();
  void GiveZoomKeys(SpectraWindow& window);
  void ZoomSpectra(int steps);
  double scale() const { return scale_; }

  // The help (F1): controls, counters, keys, the effective energy and a guide for teachers.
  void ShowHelp();
  HelpWindow& helpWindow() { return *helpWindow_; }

  // "English" in the Japanese window, "日本語" in the English one: every text of this
  // window and of the windows it opened changes at once, during a run too. Not stored.
  void SwitchLanguage();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A right click anywhere but in a text box, whose own menu is for editing.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void RunHandler(void (*handler)(ProgramState&));
  void BuildResultsMenu();
  // What a menu entry does; a checkable one when ticked or cleared.
  void Carry(MenuAction action);
  void Toggle(MenuAction action, bool on);
  void AddKeys();
  // Every text in the language Tr gives now.
  void Retranslate();
  // The effective energy's tooltip, with the half-value layer once there is a spectrum.
  void ExplainEffectiveEnergy();
  void NameOtherLanguage();
  // Every control, font and drawing surface laid out again at scale; the client size.
  // origin: where the layout's top left corner goes (full screen centres it).
  QSize LayOutAt(double scale, QPoint origin = {});
  // The layout's size at scale 1, as the present one gives it.
  QSizeF SizeAtOne() const;
  // The title as the run shows it: the pairs done and asked of the innermost running Start.
  void ShowRunInTitle();
  // Each counter's and output's accessible name with the number it shows now.
  void NameOutputs();
  // A Start that has begun, or ended, since the last call is announced.
  void AnnounceRuns();
  // The program's keys in another window of the program as in this one.
  void ShareKeys(QWidget& window);
  // Shift+F10: the menu of the control with the keyboard, as the Menu key opens it.
  void OpenMenuFromKeyboard();
  void OpenSpectra();
  // Makes the spectra window and places it (ShowSpectra's first time).
  void PlaceSpectraWindow();
  void WritePicture(const QImage& picture, const QString& path);

  PictureSurface* picture1_ = nullptr;
  PictureSurface* picture2_ = nullptr;
  PictureSurface* picture3_ = nullptr;
  // Indexed by the controls' enumerations; every control has a row in the window's table
  // (app/control/window_tables.cpp checks it), so every entry holds its widget.
  std::array<QLineEdit*, kCountOf<TextBox>> textBoxes_{};
  std::array<QCheckBox*, kCountOf<CheckBox>> checkBoxes_{};
  std::array<QLabel*, kCountOf<Label>> labels_{};
  // A caption reaches its label with the next frame: setting a label's text repaints it,
  // and a run changes the counters thousands of times a second.
  std::array<std::optional<QString>, kCountOf<Label>> pendingCaptions_{};
  QElapsedTimer sinceFrame_;
  QElapsedTimer steadyClock_;
  QMenu* resultsMenu_ = nullptr;
  std::vector<std::pair<QAction*, const char*>> menuCaptions_;
  QAction* languageEntry_ = nullptr;
  double scale_ = 1;
  double windowedScale_ = 1;  // the scale to come back to from full screen
  QFont baseTipFont_ = QToolTip::font();  // Qt's own, for the scales up to 1
  Translations* translations_ = nullptr;
  // A window of its own, not a control of this one.
  std::unique_ptr<RunsWindow> runsWindow_;
  std::unique_ptr<HelpWindow> helpWindow_;
  FocusMark* focusMark_ = nullptr;
  QPointer<QFileDialog> saveDialog_;
  QAction* independentEntry_ = nullptr;
  SpectraWindow* spectraWindow_ = nullptr;
  Announcer* announcer_ = nullptr;
  // The keys that every window of the program takes.
  QList<QAction*> sharedKeys_;
  // The numbers of the last Starts announced as begun and as ended, 0 for none.
  int announcedBegun_ = 0;
  int announcedEnded_ = 0;
  // Names are brought up to date at most once a second during a run: a screen reader
  // that follows a name cannot speak thousands of changes a second.
  QElapsedTimer sinceNaming_;

  SystemTimeOfDay clock_;
  std::unique_ptr<ProgramState> state_;
};

}  // namespace vumo::qt
