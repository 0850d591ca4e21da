// The installed Windows program vumo.exe under Wine on a virtual X display: started from a
// folder without data files, clicked with xdotool, its window grabbed. Run by
// tools/windows/test.sh inside run_under_xvfb.sh, with WINEPREFIX naming the prefix it was
// installed into and VUMO_WINE_PROGRAM the installed vumo.exe as a Windows path.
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
#include <vector>

#include "app/program_on_x.h"

namespace {

using namespace vumo::test;

constexpr int kTitleWidth = 781, kMainWidth = 1492, kMainHeight = 988;
// Label14 "入射光子総数" and the counter below it, Label39, in window pixels at scale 1.
constexpr QRect kJapaneseCaption{16, 80, 96, 22};
constexpr QRect kIncidentCounter{24, 112, 97, 33};

QRect ScaledRect(const QRect& rect, double scale) {
  return {Scaled(rect.topLeft(), scale), Scaled(rect.bottomRight(), scale)};
}

// Text drawn with a font that has its glyphs, not as the hollow boxes of missing ones.
// The caption is cut into glyphs at its blank columns; a box has no ink in its middle,
// a kanji's strokes cross it. Returns {glyphs with ink in their middle, all glyphs}.
std::pair<int, int> GlyphsInkedInTheMiddle(const QImage& image, const QRect& rect) {
  const QColor background = image.pixelColor(rect.topLeft());
  const auto ink = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
               std::abs(c.blue() - background.blue()) > 192;
  };
  const auto columnHasInk = [&](int x) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      if (ink(x, y)) return true;
    }
    return false;
  };
  int inked = 0, glyphs = 0;
  for (int x = rect.left(); x <= rect.right();) {
    if (!columnHasInk(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end <= rect.right() && columnHasInk(end)) ++end;
    int top = rect.bottom(), bottom = rect.top();
    for (int cx = x; cx < end; ++cx) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (ink(cx, y)) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    const int width = end - x, height = bottom - top + 1;
    if (width >= 4 && height >= 6) {  // a glyph, not a dot or a stroke's stray pixels
      ++glyphs;
      bool middle = false;
      for (int cx = x + width / 4; cx < end - width / 4; ++cx) {
        for (int y = top + height / 4; y <= bottom - height / 4; ++y) middle = middle || ink(cx, y);
      }
      inked += middle;
    }
    x = end;
  }
  return {inked, glyphs};
}

class InstalledProgram : public ::testing::Test {
 protected:
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
  }

  // Started as from a command prompt in a folder that holds no data files; the program
  // finds them in its own folder. The first start in a prefix takes some seconds.
  void StartProgram() {
    program.setWorkingDirectory(elsewhere.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");  // this test's own, not the Windows program's
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("VUMO_WINE", "/usr/lib/wine/wine64"),
                  {qEnvironmentVariable("VUMO_WINE_PROGRAM")});
    ASSERT_TRUE(program.waitForStarted());
    title = WaitForWindow("^Lorvane$", 60000);
    ASSERT_FALSE(title.isEmpty()) << "no title window; Wine says:\n"
                                  << program.readAllStandardError().toStdString();
  }

  void OpenMainWindow() {
    SettledWindow(title);  // drawn, so its button takes the click
    const QRect titleClient = ClientOnScreen(title);
    ClickAt(title, Scaled(kOkButton, titleClient.width() / double(kTitleWidth)));
    main = WaitForWindow("Vumo  \\( Lorvane \\)", 30000);
    ASSERT_FALSE(main.isEmpty()) << "no main window";
    scale = ClientOnScreen(main).width() / double(kMainWidth);
  }

  void PressStartAndCheckTheRun() {
    const QImage before = SettledWindow(main);
    ClickAt(main, Scaled(kStartButton, scale));
    const QImage after = SettledWindow(main);
    after.save(QDir::temp().filePath("vumo-wine-test.png"));
    const QRect counter = ScaledRect(kIncidentCounter, scale);
    EXPECT_NE(before.copy(counter), after.copy(counter)) << "the incident counter stayed";
    const QRect slab(Scaled(LeftView(-1500, 100), scale), Scaled(LeftView(1500, 1900), scale));
    EXPECT_GT(CountPixels(after, slab, QColor(0, 255, 255)), slab.width() * slab.height() / 4);
    const auto [inked, glyphs] = GlyphsInkedInTheMiddle(after, ScaledRect(kJapaneseCaption, scale));
    EXPECT_GE(glyphs, 4) << "no caption";
    EXPECT_GE(inked, glyphs - 1) << "the caption is boxes: no CJK font in the prefix";
  }

  void PressExit() {
    ClickAt(main, Scaled(kExitButton, scale));
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
  }

  QTemporaryDir elsewhere;
  QProcess program;
  QString title, main;
  double scale = 1;
};

TEST_F(InstalledProgram, OpensTitleThenMainWindowAndStartAdvancesTheCounters) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EXPECT_EQ(FrameExtents(title), QMargins()) << "the title window has a frame";
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  EXPECT_TRUE(WaitForWindow("^Lorvane$", 200).isEmpty()) << "the title window stayed";
  EXPECT_EQ(ClientOnScreen(main).size(), QSize(kMainWidth, kMainHeight));
  PressStartAndCheckTheRun();
  PressExit();
}

// Ctrl+C copies the results; after Exit they still paste: the program flushes the
// clipboard, so Wine keeps the table (and hands it to the X display) once it is gone. The
// clipboard is not read before Exit, which would have the table rendered at once.
TEST_F(InstalledProgram, CopiedResultsStayOnTheClipboardAfterExit) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ClickAt(main, Scaled(kStartButton, scale));
  SettledWindow(main);
  Xdotool({"key", "--window", main, "ctrl+c"});
  QThread::msleep(500);
  PressExit();
  QString pasted;
  for (int tries = 0; tries < 30 && !pasted.contains("光子数"); ++tries) {
    QThread::msleep(100);
    pasted = QGuiApplication::clipboard()->text();
  }
  EXPECT_TRUE(pasted.startsWith("Ｘ線管電圧 (kV)\t100\n")) << "the clipboard ended with the program: "
                                                           << pasted.toStdString();
  EXPECT_TRUE(pasted.contains("\n入射光子総数\t100\t100\n")) << pasted.toStdString();
}

// At 150 % display scaling a 1920 × 1080 screen is 1280 × 720 logical pixels: the window is
// laid out smaller, lies wholly on the screen, frame and all, and works where it is drawn.
TEST_F(InstalledProgram, FitsTheScreenWithItsFrameAndWorksAtItsScaledPlaces) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const QRect titleClient = ClientOnScreen(title);
  EXPECT_TRUE(screen.contains(titleClient)) << titleClient.x() << "," << titleClient.y();
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  const QRect framed = ClientOnScreen(main).marginsAdded(FrameExtents(main));
  EXPECT_TRUE(screen.contains(framed))
      << framed.x() << "," << framed.y() << " " << framed.width() << "x" << framed.height();
  RecordProperty("scale", std::to_string(scale));
  // VUMO_WINE_DISPLAY_SCALE: the prefix's display scaling, 1.5 for 144 dpi. When the window
  // at that scaling would not fit, it must have been laid out smaller.
  const double display = qEnvironmentVariable("VUMO_WINE_DISPLAY_SCALE", "1").toDouble();
  if (kMainHeight * display > screen.height()) {
    EXPECT_LT(scale, display);
  }
  PressStartAndCheckTheRun();
  PressExit();
}

// A slow run stopped by Esc: the title counts its pairs during the run and comes back, the
// counters keep what they showed and nothing moves any more; F1 opens the help.
TEST_F(InstalledProgram, EscStopsASlowRunAndF1OpensTheHelp) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  SettledWindow(main);
  ClickAt(main, Scaled(kSlowMotionBox, scale));
  ClickAt(main, Scaled(kStartButton, scale));
  QString running;
  for (int tries = 0; tries < 100 && !running.startsWith(QString::fromUtf8("実行中 2 / 100")); ++tries) {
    QThread::msleep(100);
    running = Xdotool({"getwindowname", main});
  }
  EXPECT_TRUE(running.startsWith(QString::fromUtf8("実行中 "))) << running.toStdString();
  Xdotool({"windowfocus", "--sync", main});
  Xdotool({"key", "Escape"});
  QString after;
  for (int tries = 0; tries < 50 && after != "Vumo  ( Lorvane )"; ++tries) {
    QThread::msleep(100);
    after = Xdotool({"getwindowname", main});
  }
  EXPECT_EQ(after, "Vumo  ( Lorvane )");  // (xdotool trims the leading blanks)
  const QImage stopped = SettledWindow(main);
  QThread::msleep(1500);
  EXPECT_EQ(Grab(main), stopped) << "the run went on after Esc";
  const QRect counter = ScaledRect(kIncidentCounter, scale);
  EXPECT_LT(CountPixels(stopped, counter, QColor(192, 192, 192)), counter.width() * counter.height())
      << "the counter is blank";

  Xdotool({"key", "F1"});
  const QString help = WaitForWindow(QString::fromUtf8("^ヘルプ$"), 20000);
  ASSERT_FALSE(help.isEmpty()) << "F1 opened no help";
  const QImage page = SettledWindow(help);
  page.save(QDir::temp().filePath("vumo-wine-help.png"));
  // A page of text: dark letters on the browser's light ground.
  EXPECT_GT(CountPixels(page, page.rect(), QColor(0, 0, 0)), 500);
  PressExit();
}

}  // namespace
