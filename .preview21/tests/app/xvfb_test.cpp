// The program `vumo` itself on a virtual X display: started in a child process, clicked
// with xdotool like a person, its window grabbed from the screen. Run by
// run_under_xvfb.sh, which provides the display.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>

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

  QProcess program;
  QString title, main;
};

TEST_F(ProgramUnderX, AShortRunShowsViewsSlabBeamEdgesBarsAndButtonFaces) {
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  EXPECT_TRUE(WaitForWindow("^Lorvane$", 200).isEmpty()) << "the title window stayed";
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

// --help, --version and a wrong --lang need no display: each ends before a window opens.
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
      {{"--lang", "fr"}, 1, "", "--lang takes en or ja, not \"fr\""},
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

  const QPoint graph = kGraphClient.center();
  Xdotool({"mousemove", "--window", main, QString::number(graph.x()), QString::number(graph.y()),
           "click", "3"});
  QThread::msleep(300);
  Xdotool({"mousemove_relative", "30", "12", "click", "1"});  // the first entry
  QString copied;
  for (int tries = 0; tries < 20 && !copied.contains("Photons"); ++tries) {
    QThread::msleep(100);
    copied = QGuiApplication::clipboard()->text();
  }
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
  ClickAt(main, kStartButton);
  QThread::msleep(300);
  const QPoint graph = kGraphClient.center();
  Xdotool({"mousemove", "--window", main, QString::number(graph.x()), QString::number(graph.y()),
           "click", "3"});
  QThread::msleep(300);
  const QImage first = Grab(main).copy(kLeftViewClient);
  QThread::msleep(1500);
  const QImage later = Grab(main).copy(kLeftViewClient);
  EXPECT_NE(first, later) << "the left view stood still behind the menu";
  Xdotool({"key", "Escape"});
  ClickAt(main, kExitButton);
  ASSERT_TRUE(program.waitForFinished(5000));
  EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ProgramUnderX, ExitInTheMiddleOfASlowRunEndsAtOnceWithStatusZero) {
  StartProgram(VUMO_PHYSICS_DATA_DIR);
  OpenMainWindow();
  ClickAt(main, kSlowMotionBox);
  ClickAt(main, kStartButton);
  // 100 pairs in slow motion take minutes.
  ASSERT_FALSE(program.waitForFinished(1000));
  QElapsedTimer clock;
  clock.start();
  ClickAt(main, kExitButton);
  ASSERT_TRUE(program.waitForFinished(5000));
  const qint64 endedAfter = clock.elapsed();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_LT(endedAfter, 2000);  // the run alone would take minutes
  RecordProperty("exit_ms", std::to_string(endedAfter));
}

TEST_F(ProgramUnderX, MissingDataFilesAreReportedAndTheProgramEndsWithFailure) {
  QTemporaryDir empty;
  StartProgram(empty.path());
  ClickAt(title, kOkButton);
  const QString box = WaitForWindow("^Vumo$");
  ASSERT_FALSE(box.isEmpty()) << "no message box";
  EXPECT_TRUE(WaitForWindow("Vumo  \\( Lorvane \\)", 200).isEmpty()) << "main window shown";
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
  QThread::msleep(300);  // placed and framed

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

}  // namespace
