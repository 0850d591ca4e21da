// The program `vumo` itself on a virtual X display: started in a child process, clicked
// with xdotool like a person, its window grabbed from the screen. Run by
// run_under_xvfb.sh, which provides the display.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/program_on_x.h"

namespace {

using namespace vumo::test;

class ProgramUnderX : public ::testing::Test {
 protected:
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
  }

  void StartProgram(const QString& folder, const QStringList& arguments = {}) {
    program.setWorkingDirectory(folder);
    program.start(VUMO_PROGRAM, arguments);
    ASSERT_TRUE(program.waitForStarted());
    title = WaitForWindow("^Lorvane$");
    ASSERT_FALSE(title.isEmpty()) << "no title window";
  }

  // From the title window to the loaded main window.
  void OpenMainWindow() {
    ClickAt(title, kOkButton);
    main = WaitForWindow("Vumo  \\( Lorvane \\)");
    ASSERT_FALSE(main.isEmpty()) << "no main window";
  }

  QImage SettledWindow() const { return vumo::test::SettledWindow(main); }

  // A right click at a window point, until the program shows its menu beside the window.
  void OpenMenuAt(QPoint at) {
    const int shown = WindowsShownBy(program.processId());
    Xdotool({"mousemove", "--window", main, QString::number(at.x()), QString::number(at.y()),
             "click", "3"});
    ASSERT_TRUE(WaitUntil([&] { return WindowsShownBy(program.processId()) > shown; }, 3000))
        << "no menu";
  }

  // "Copy results" by its key: the table the program copies for this press, never an
  // earlier one. The clipboard is the test's own until the program takes it over; the
  // events tell the test that it has.
  static QString CopiedResults(const QString& window) {
    static constexpr char kNothingCopied[] = "nothing copied yet";
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(kNothingCopied);
    Xdotool({"key", "--window", window, "ctrl+c"});
    QString copied;
    WaitUntil(
        [&] {
          QCoreApplication::processEvents();
          return (copied = clipboard->text()) != kNothingCopied;
        },
        3000);
    return copied;
  }

  // Exit clicked in the middle of a run: the program ends at once with status 0; the time
  // from the start of xdotool's click to its end, recorded under property.
  void ExitEndsAtOnce(const char* property) {
    ASSERT_FALSE(program.waitForFinished(0)) << "the run was over";
    QElapsedTimer clock;
    clock.start();
    ClickAt(main, kExitButton);
    ASSERT_TRUE(program.waitForFinished(5000));
    const qint64 endedAfter = clock.elapsed();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_LT(endedAfter, 2000);  // the run alone would take minutes
    RecordProperty(property, std::to_string(endedAfter));
  }

  QProcess program;
  QString title, main;
};

TEST_F(ProgramUnderX, AShortRunShowsViewsSlabBeamEdgesBarsAndButtonFaces) {
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  EXPECT_TRUE(WaitUntil([] { return !WindowShown("^Lorvane$"); }, 2000))
      << "the title window stayed";
  ClickAt(main, kStartButton);
  const QImage window = SettledWindow();
  window.save(QDir::temp().filePath("vumo-xvfb-test.png"));
  ASSERT_EQ(window.size(), QSize(1492, 988));

  EXPECT_GT(CountPixels(window, kLeftViewClient, QColor(64, 64, 64)), 581 * 581 / 4);
  // The filled 20-cm slab, partly covered by tracks.
  const QRect slab(LeftView(-1500, 0), LeftView(1500, 2000));
  EXPECT_GT(CountPixels(window, slab, QColor(0, 255, 255)), slab.width() * slab.height() / 4);
  // Both beam edges, redrawn after every history, 10 cm above the entrance surface.
  EXPECT_GT(CountPixels(window, Around(LeftView(1093.75, -1000), 1), QColor(255, 0, 0)), 0);
  EXPECT_GT(CountPixels(window, Around(LeftView(-1093.75, -1000), 1), QColor(255, 0, 0)), 0);
  // Histogram bars inside the plot area, above its baseline.
  const QRect plot(kGraphClient.left() + 65, kGraphClient.top() + 13, 290, 238);
  EXPECT_GT(CountPixels(window, plot, QColor(255, 0, 0)), 0);
  EXPECT_GT(CountPixels(window, QRect(1344 + 4, 648 + 4, 20, 10), QColor(255, 255, 192)), 150);
}

// --help, --version, a wrong option and a wrong --lang need no display: each ends before a window opens.
TEST(CommandLine, HelpVersionAndAnUnknownLanguageWithoutADisplay) {
  QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) noDisplay.remove(name);
  struct Case {
    QStringList arguments;
    int status;
    const char* stdoutHas;
    const char* stderrHas;
  };
  const Case cases[] = {
      {{"--version"}, 0, "Vumo " VUMO_VERSION, ""},
      {{"--help"}, 0, "--lang <en|ja>", ""},
      {{"--help"}, 0, "--independent", ""},
      {{"--lang", "fr"}, 1, "", "--lang takes en or ja, not \"fr\""},
      {{"--colour"}, 1, "", "Unknown option 'colour'."},
      {{"--lang"}, 1, "", "Missing value after '--lang'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess program;
    program.setProcessEnvironment(noDisplay);
    // A wrong language is found once the application is up; offscreen needs no display.
    if (c.status != 0) {
      QProcessEnvironment offscreen = noDisplay;
      offscreen.insert("QT_QPA_PLATFORM", "offscreen");
      program.setProcessEnvironment(offscreen);
    }
    program.start(VUMO_PROGRAM, c.arguments);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), c.status);
    EXPECT_TRUE(program.readAllStandardOutput().contains(c.stdoutHas));
    EXPECT_TRUE(program.readAllStandardError().contains(c.stderrHas));
  }
}

// The English window run by mouse, its results taken by a right click on the graph and
// "Copy results", and read back from the display's clipboard.
TEST_F(ProgramUnderX, TheEnglishWindowRunsAndCopiesItsResultsInEnglish) {
  StartProgram(VUMO_PHYSICS_DATA_DIR, {"--lang", "en"});
  OpenMainWindow();
  ClickAt(main, kStartButton);
  const QImage window = SettledWindow();
  const QRect plot(kGraphClient.left() + 65, kGraphClient.top() + 13, 290, 238);
  EXPECT_GT(CountPixels(window, plot, QColor(255, 0, 0)), 0);

  ASSERT_NO_FATAL_FAILURE(OpenMenuAt(kGraphClient.center()));
  Xdotool({"mousemove_relative", "30", "12", "click", "1"});  // the first entry
  QString copied;
  WaitUntil([&] { return (copied = QGuiApplication::clipboard()->text()).contains("Photons"); },
            3000);
  EXPECT_TRUE(copied.startsWith("Tube voltage (kV)\t100\n")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("\nIncident photons\t100\t100\n")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("\nEnergy (keV)\tPhotons\n0.5\t0\n"));
}

// A real right click in the middle of a slow run: the menu takes the pointer and the
// keyboard, and the run still goes on drawing behind it.
TEST_F(ProgramUnderX, ASlowRunGoesOnBehindTheOpenMenu) {
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  ClickAt(main, kSlowMotionBox);
  const QImage before = Grab(main).copy(kLeftViewClient);
  ClickAt(main, kStartButton);
  ASSERT_TRUE(WaitForChange(main, before, kLeftViewClient)) << "the run drew nothing";
  const QPoint graph = kGraphClient.center();
  const QImage beforeMenu = Grab(main);
  Xdotool({"mousemove", "--window", main, QString::number(graph.x()), QString::number(graph.y()),
           "click", "3"});
  ASSERT_TRUE(WaitForChange(main, beforeMenu.copy(QRect(graph, QSize(40, 20))), QRect(graph, QSize(40, 20))))
      << "no menu";
  const QImage first = Grab(main).copy(kLeftViewClient);
  EXPECT_TRUE(WaitForChange(main, first, kLeftViewClient, 3000)) << "the left view stood still behind the menu";
  Xdotool({"key", "Escape"});
  ClickAt(main, kExitButton);
  ASSERT_TRUE(program.waitForFinished(5000));
  EXPECT_EQ(program.exitCode(), 0);
}

// The spectra window opened from the menu by keyboard in the middle of a slow run, in
// both languages: it follows the run, and Clear and Reset empty it. Its bars are counted
// by their colours: red for the entrance spectra, blue for the transmitted primaries,
// green for the back face.
TEST_F(ProgramUnderX, TheSpectraWindowFollowsARunAndClearAndResetEmptyIt) {
  const QColor kBars[] = {QColor(255, 0, 0), QColor(0, 0, 192), QColor(0, 128, 0)};
  const auto bars = [&](const QImage& image) {
    int count = 0;
    for (const QColor& colour : kBars) count += CountPixels(image, image.rect(), colour);
    return count;
  };
  const std::pair<QStringList, QString> languages[] = {{{}, "^スペクトル – Vumo$"},
                                                       {{"--lang", "en"}, "^Spectra – Vumo$"}};
  for (const auto& [arguments, title] : languages) {
    SCOPED_TRACE(title.toStdString());
    StartProgram(VUMO_PHYSICS_DATA_DIR, arguments);
    OpenMainWindow();
    ClickAt(main, kPairsBox);
    Xdotool({"key", "ctrl+a", "type", "3"});
    ClickAt(main, kSlowMotionBox);
    const QImage before = Grab(main).copy(kLeftViewClient);
    ClickAt(main, kStartButton);
    ASSERT_TRUE(WaitForChange(main, before, kLeftViewClient)) << "the run drew nothing";
    ASSERT_NO_FATAL_FAILURE(OpenMenuAt(kGraphClient.center()));
    // Past the three entries that take the results out, to "Spectra".
    Xdotool({"key", "Down", "Down", "Down", "Down", "Return"});
    const QString spectra = WaitForWindow(title);
    ASSERT_FALSE(spectra.isEmpty()) << "no spectra window";
    ASSERT_TRUE(WaitUntil([&] { return bars(Grab(spectra)) > 0; }))
        << "a photon had entered before the window opened";
    const QImage early = Grab(spectra);
    EXPECT_TRUE(WaitForChange(spectra, early, {}, 4000)) << "the spectra window stood still during the run";

    // The run is over once the title no longer counts its pairs.
    ASSERT_TRUE(WaitUntil([&] { return Xdotool({"getwindowname", main}) == "Vumo  ( Lorvane )"; }, 15000))
        << "the run did not end";
    const QImage full = vumo::test::SettledWindow(spectra);
    EXPECT_GT(CountPixels(full, full.rect(), kBars[0]), 0);
    ClickAt(main, kClearButton);
    EXPECT_EQ(bars(vumo::test::SettledWindow(spectra)), 0) << "Clear left bars";

    ClickAt(main, kSlowMotionBox);
    ClickAt(main, kStartButton);
    EXPECT_GT(bars(vumo::test::SettledWindow(spectra)), 0);
    ClickAt(main, kResetButton);
    EXPECT_EQ(bars(vumo::test::SettledWindow(spectra)), 0) << "Reset left bars";

    ClickAt(main, kExitButton);
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitCode(), 0);
  }
}

TEST_F(ProgramUnderX, ExitInTheMiddleOfASlowRunEndsAtOnceWithStatusZero) {
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  ClickAt(main, kSlowMotionBox);
  const QImage before = Grab(main).copy(kLeftViewClient);
  ClickAt(main, kStartButton);
  // Drawing: 100 pairs in slow motion take minutes.
  ASSERT_TRUE(WaitForChange(main, before, kLeftViewClient)) << "the run drew nothing";
  ExitEndsAtOnce("exit_ms");
}

// "Copy results" in the middle of a slow run, then Exit: the desktop's clipboard manager
// takes the table over as the program ends, so it still pastes afterwards, and Exit stays
// prompt. The manager is the test's own (clipboard_manager.py, python3-xlib).
TEST_F(ProgramUnderX, CopiedResultsOutliveTheProgramThroughTheClipboardManager) {
  QProcess manager;
  manager.start("/usr/bin/python3", {VUMO_CLIPBOARD_MANAGER});
  if (!manager.waitForReadyRead(5000) || !manager.readLine().startsWith("ready")) {
    manager.kill();
    manager.waitForFinished();
    GTEST_SKIP() << "no clipboard manager: " << manager.readAllStandardError().toStdString();
  }
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  ClickAt(main, kSlowMotionBox);
  const QImage before = Grab(main).copy(kLeftViewClient);
  ClickAt(main, kStartButton);
  ASSERT_TRUE(WaitForChange(main, before, kLeftViewClient)) << "the run drew nothing";
  const QString copied = CopiedResults(main);
  ASSERT_TRUE(copied.startsWith("Ｘ線管電圧 (kV)\t100\n")) << copied.toStdString();
  ExitEndsAtOnce("exit_with_clipboard_ms");

  manager.waitForReadyRead(2000);
  const QByteArray said = manager.readAll();
  EXPECT_TRUE(said.contains("saved")) << "the program did not hand the clipboard over: "
                                        << said.toStdString()
                                        << manager.readAllStandardError().toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);  // now from the manager
  manager.kill();
  manager.waitForFinished();
}

// The save dialog of Ctrl+S takes the keyboard (Escape closes it at once), and while it is
// open the window stays at hand: Exit ends the program in the middle of a run.
TEST_F(ProgramUnderX, TheSaveDialogHasTheKeyboardAndExitEndsTheProgramWhileItIsOpen) {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());  // the dialog offers a folder of its own
  program.setProcessEnvironment(environment);
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  ClickAt(main, kSlowMotionBox);
  const QImage before = Grab(main).copy(kLeftViewClient);
  ClickAt(main, kStartButton);
  ASSERT_TRUE(WaitForChange(main, before, kLeftViewClient)) << "the run drew nothing";
  Xdotool({"key", "--window", main, "ctrl+s"});
  const QString dialog = WaitForWindow("画像を保存");
  ASSERT_FALSE(dialog.isEmpty()) << "no save dialog";
  EXPECT_TRUE(WaitUntil([&] { return Xdotool({"getwindowfocus"}) == dialog; }, 2000))
      << "the dialog opened without the keyboard";
  Xdotool({"key", "Escape"});  // to whatever has the keyboard, as a person presses it
  EXPECT_TRUE(WaitUntil([] { return !WindowShown("画像を保存"); }, 2000))
      << "Escape did not close the dialog";

  ClickAt(main, kGraphClient.center());  // the window again, as a person clicks it first
  Xdotool({"key", "--window", main, "ctrl+s"});
  ASSERT_FALSE(WaitForWindow("画像を保存").isEmpty());
  ASSERT_FALSE(program.waitForFinished(0));
  ClickAt(main, kExitButton);
  ASSERT_TRUE(program.waitForFinished(5000)) << "Exit did nothing while the dialog was open";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ProgramUnderX, MissingDataFilesAreReportedAndTheProgramEndsWithFailure) {
  QTemporaryDir empty;
  StartProgram(empty.path());
  ClickAt(title, kOkButton);
  const QString box = WaitForWindow("^Vumo$");
  ASSERT_FALSE(box.isEmpty()) << "no message box";
  // The main window would have opened before the message that the data are missing.
  EXPECT_FALSE(WindowShown("Vumo  \\( Lorvane \\)")) << "main window shown";
  Xdotool({"key", "--window", box, "Return"});
  ASSERT_TRUE(program.waitForFinished(5000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0);
  EXPECT_TRUE(program.readAllStandardError().contains("ICRU.dat"));
}

// Run with a window manager on a 1366 × 768 and a 1280 × 720 screen (CTest runs both): both
// windows are laid out smaller by the largest factor that holds the framed main window,
// all of it lies on the screen, and its controls work where they are drawn.
TEST_F(ProgramUnderX, OnASmallScreenTheFramedWindowFitsAndItsButtonsWorkAtTheirScaledPlaces) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  if (screen.height() > 1100) GTEST_SKIP() << "the screen holds the window as it is";
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  const QRect titleClient = ClientOnScreen(title);
  EXPECT_TRUE(screen.contains(titleClient)) << titleClient.x() << "," << titleClient.y();
  ClickAt(title, Scaled(kOkButton, titleClient.width() / 781.0));
  main = WaitForWindow("Vumo  \\( Lorvane \\)");
  ASSERT_FALSE(main.isEmpty()) << "no main window";
  // Placed and framed by the window manager.
  EXPECT_TRUE(WaitUntil([&] {
    return FrameExtents(main).top() > 0 &&
           screen.contains(ClientOnScreen(main).marginsAdded(FrameExtents(main)));
  })) << "the framed window never lay on the screen";

  const QRect client = ClientOnScreen(main);
  const QMargins frame = FrameExtents(main);
  EXPECT_GT(frame.top(), 0) << "no window manager's title bar";
  const QRect framed = client.marginsAdded(frame);
  EXPECT_TRUE(screen.contains(framed))
      << framed.x() << "," << framed.y() << " " << framed.width() << "x" << framed.height();
  // The largest factor in hundredths that holds 1492 × 988 and the frame.
  const double expected =
      std::floor(std::min(double(screen.width() - frame.left() - frame.right()) / 1492,
                          double(screen.height() - frame.top() - frame.bottom()) / 988) *
                 100) / 100;
  EXPECT_NEAR(client.width(), 1492 * expected, 3);
  EXPECT_NEAR(client.height(), 988 * expected, 3);
  EXPECT_NEAR(titleClient.width(), 781 * expected, 2);
  const double scale = client.width() / 1492.0;
  RecordProperty("scale", std::to_string(scale));

  ClickAt(main, Scaled(kStartButton, scale));
  const QImage window = SettledWindow();
  window.save(QDir::temp().filePath("vumo-small-screen-test.png"));
  // The run drew the filled slab in the left view, and Exit shows its face.
  const QRect slab(Scaled(LeftView(-1500, 100), scale), Scaled(LeftView(1500, 1900), scale));
  EXPECT_GT(CountPixels(window, slab, QColor(0, 255, 255)), slab.width() * slab.height() / 4);
  EXPECT_GT(CountPixels(window, Around(Scaled(kExitButton, scale), 4), QColor(255, 255, 192)),
            20);
  ClickAt(main, Scaled(kExitButton, scale));
  ASSERT_TRUE(program.waitForFinished(5000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

// On the same small screens the spectra window, opened with Ctrl+E, lies on the screen with
// its title bar and clear of the main window's two views (laid out smaller where it must
// be), and Start, clear of it too, runs into it.
TEST_F(ProgramUnderX, OnASmallScreenTheSpectraWindowLiesBesideTheViews) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  if (screen.height() > 1100) GTEST_SKIP() << "the screen holds the window as it is";
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  ClickAt(title, Scaled(kOkButton, ClientOnScreen(title).width() / 781.0));
  main = WaitForWindow("Vumo  \\( Lorvane \\)");
  ASSERT_FALSE(main.isEmpty()) << "no main window";
  ASSERT_TRUE(WaitUntil([&] { return FrameExtents(main).top() > 0; }))
      << "the main window was not framed";
  const QRect client = ClientOnScreen(main);
  const double scale = client.width() / 1492.0;
  Xdotool({"windowfocus", "--sync", main});
  Xdotool({"key", "ctrl+e"});
  const QString spectra = WaitForWindow("^スペクトル – Vumo$");
  ASSERT_FALSE(spectra.isEmpty()) << "no spectra window";
  QRect framed;
  ASSERT_TRUE(WaitUntil([&] {
    const QMargins frame = FrameExtents(spectra);
    framed = ClientOnScreen(spectra).marginsAdded(frame);
    return frame.top() > 0;
  })) << "the spectra window was not framed";
  const auto text = [](const QRect& r) {
    return (std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
            "x" + std::to_string(r.height()));
  };
  EXPECT_TRUE(screen.contains(framed)) << text(framed);
  // The views' outer rectangles (2400 and 11280 twips across, 600 down, 8775 square), a
  // pixel in from each side for the rounding of the scaled places.
  for (const QRect& view : {QRect(160, 40, 585, 585), QRect(752, 40, 585, 585)}) {
    const QRect onScreen(client.topLeft() + Scaled(view.topLeft(), scale),
                         client.topLeft() + Scaled(view.bottomRight(), scale));
    EXPECT_FALSE(framed.intersects(onScreen.adjusted(1, 1, -1, -1)))
        << text(framed) << " over " << text(onScreen);
  }
  RecordProperty("spectraWindow", text(framed));
  // The window stays above the main window when Start is clicked: its entrance bars, red,
  // appear where nothing was red before.
  const auto red = [&] {
    const QImage shown = Grab(spectra);
    return CountPixels(shown, shown.rect(), QColor(255, 0, 0));
  };
  EXPECT_EQ(red(), 0);
  ClickAt(main, Scaled(kStartButton, scale));
  EXPECT_TRUE(WaitUntil([&] { return red() > 0; })) << "the run drew no entrance spectrum";
  Grab(spectra).save(QDir::temp().filePath("vumo-small-screen-spectra.png"));
  ClickAt(main, Scaled(kExitButton, scale));
  ASSERT_TRUE(program.waitForFinished(5000));
  EXPECT_EQ(program.exitCode(), 0);
}

// The keyboard alone, in both languages: Return on the title window opens the main window,
// whose Start shows a focus ring at once; F5 starts a slow run, the title counts its
// pairs, Esc stops it, and the title and the counters stay as the run left them.
TEST_F(ProgramUnderX, KeyboardReturnOpensF5StartsEscStops) {
  struct Case {
    const char* language;
    const char* running;   // the title during the run begins so
    const char* incident;  // the copied results' row of incident photons
  };
  // The left view's incident photons in a copied results table, or -1.
  const auto incident = [](const QString& table, const char* caption) {
    for (const QString& line : table.split('\n')) {
      const QStringList cells = line.split('\t');
      if (cells.size() == 3 && cells[0] == QString::fromUtf8(caption)) return cells[1].toInt();
    }
    return -1;
  };
  const auto windowTitle = [this] { return Xdotool({"getwindowname", main}); };
  for (const Case& c :
       {Case{"ja", "実行中 ", "入射光子総数"}, Case{"en", "Running ", "Incident photons"}}) {
    SCOPED_TRACE(c.language);
    StartProgram(VUMO_PHYSICS_DATA_DIR, {"--lang", c.language});
    vumo::test::SettledWindow(title);  // drawn, as a person would see it before typing
    ClickAt(title, {20, 20});  // on the window's background, as a person gives it the keyboard
    Xdotool({"windowfocus", "--sync", title});
    Xdotool({"key", "Return"});
    main = WaitForWindow("Vumo  \\( Lorvane \\)");
    ASSERT_FALSE(main.isEmpty()) << "Return did not open the main window";
    // A black ring 2 pixels wide a pixel outside Start: its left edge, beside the button.
    const QRect ringLeft(1344 - 3, 648, 2, 72), gap(1344 - 1, 648, 1, 72);
    QImage opened;
    EXPECT_TRUE(WaitUntil(
        [&] {
          opened = Grab(main);
          return CountPixels(opened, ringLeft, QColor(0, 0, 0)) == 2 * 72 &&
                 CountPixels(opened, gap, QColor(192, 192, 192)) == 72;
        },
        3000))
        << "no focus ring a pixel outside Start: " << CountPixels(opened, ringLeft, QColor(0, 0, 0))
        << " black, " << CountPixels(opened, gap, QColor(192, 192, 192)) << " grey";

    ClickAt(main, kSlowMotionBox);  // the focus moves to the box; F5 still starts
    Xdotool({"windowfocus", "--sync", main});
    Xdotool({"key", "F5"});
    QString during;
    EXPECT_TRUE(WaitUntil([&] { return (during = windowTitle()).contains(" 2 / 100"); }, 5000));
    EXPECT_TRUE(during.startsWith(c.running)) << during.toStdString();
    EXPECT_TRUE(during.endsWith("Vumo  ( Lorvane )")) << during.toStdString();
    Xdotool({"key", "Escape"});
    // (xdotool's answer comes trimmed of the title's leading blanks)
    EXPECT_TRUE(WaitUntil([&] { return windowTitle() == "Vumo  ( Lorvane )"; }, 3000))
        << "Esc did not stop the run";
    // Stopped with its counts kept, not zeroed.
    const QString stopped = CopiedResults(main);
    const int stoppedAt = incident(stopped, c.incident);
    EXPECT_GE(stoppedAt, 2) << stopped.toStdString();
    // Slow motion off, F5 runs 100 more pairs at once. A run that went on after Esc would
    // take them nested in its yield and its own remaining pairs after them, so the title
    // would show no run only once those are counted too, or never.
    ClickAt(main, kSlowMotionBox);
    Xdotool({"windowfocus", "--sync", main});
    Xdotool({"key", "F5"});
    QString after;
    EXPECT_TRUE(WaitUntil(
        [&] {
          return windowTitle() == "Vumo  ( Lorvane )" &&
                 incident(after = CopiedResults(main), c.incident) >= stoppedAt + 100;
        },
        5000))
        << "the second run did not end: " << after.toStdString();
    EXPECT_EQ(incident(after, c.incident), stoppedAt + 100) << "the stopped run went on";
    EXPECT_EQ(program.state(), QProcess::Running);
    ClickAt(main, kExitButton);
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitCode(), 0);
  }
}

// On a projector's 1920 × 1080 screen: F11 fills the screen with the window laid out larger
// by the largest factor in hundredths that the screen holds, and Start works at its scaled
// place; Esc with no run brings the window back. Ctrl+plus and Ctrl+minus zoom within what
// the screen holds.
TEST_F(ProgramUnderX, FullScreenAndZoomOnAProjector) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  if (screen.size() != QSize(1920, 1080)) GTEST_SKIP() << "for a 1920 x 1080 screen";
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  const QSize kDefault(1492, 988);
  ASSERT_TRUE(WaitUntil([&] { return ClientOnScreen(main).size() == kDefault; }, 3000));
  // The client area once the key has given it what it should have (or 4 s later).
  const auto clientAfter = [&](const char* key, const std::function<bool(QRect)>& wanted) {
    Xdotool({"windowfocus", "--sync", main});
    Xdotool({"key", key});
    QRect client;
    WaitUntil([&] { return wanted(client = ClientOnScreen(main)); }, 4000);
    return client;
  };

  const QRect full = clientAfter("F11", [&](QRect client) { return client == screen; });
  EXPECT_EQ(full, screen);
  const double scale = std::floor(std::min(1920.0 / 1492, 1080.0 / 988) * 100) / 100;  // 1.09
  // The layout centred on the screen, the window's grey around it (a pixel either way for
  // the rounding of each control's place).
  const QPoint centred((1920 - static_cast<int>(1492 * scale)) / 2,
                       (1080 - static_cast<int>(988 * scale)) / 2);
  const QRect startFace = Around(Scaled(kStartButton, scale) + centred, 6);
  EXPECT_TRUE(WaitUntil(
      [&] { return CountPixels(Grab(main), startFace, QColor(255, 255, 192)) > 40; }, 3000))
      << "Start is not at its scaled place";
  ClickAt(main, Scaled(kStartButton, scale) + centred);
  const QImage window = SettledWindow();
  window.save(QDir::temp().filePath("vumo-full-screen-test.png"));
  EXPECT_EQ(window.size(), QSize(1920, 1080));
  // The filled slab in the left view at its scaled, centred place, and Start's face there too.
  const QRect slab(Scaled(LeftView(-1500, 100), scale) + centred,
                   Scaled(LeftView(1500, 1900), scale) + centred);
  EXPECT_GT(CountPixels(window, slab, QColor(0, 255, 255)), slab.width() * slab.height() / 4);
  EXPECT_GT(CountPixels(window, startFace, QColor(255, 255, 192)), 40);

  const auto sizeIs = [](QSize size) {
    return [size](QRect client) { return client.size() == size; };
  };
  const QRect back = clientAfter("Escape", sizeIs(kDefault));
  EXPECT_EQ(back.size(), kDefault);
  const auto largerOnScreen = [&](QRect client) {
    return client.width() > kDefault.width() &&
           screen.contains(client.marginsAdded(FrameExtents(main)));
  };
  const QRect larger = clientAfter("ctrl+plus", largerOnScreen);
  EXPECT_GT(larger.width(), kDefault.width());
  EXPECT_TRUE(screen.contains(larger.marginsAdded(FrameExtents(main))));
  const QRect smaller = clientAfter("ctrl+minus", sizeIs(kDefault));
  EXPECT_EQ(smaller.size(), kDefault);
  ClickAt(main, kExitButton);
  ASSERT_TRUE(program.waitForFinished(5000));
}

}  // namespace
