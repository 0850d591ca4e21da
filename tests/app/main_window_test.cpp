// The main window clicked and typed into like a person: what it shows after load, after
// Start, Clear and Reset, and when a button is pressed in the middle of a run.
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "app/control/run_control.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

constexpr const char* kConditionBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text11"};
constexpr const char* kCounters[] = {"Label39", "Label40", "Label36", "Label37", "Label38",
                                     "Label46", "Label42", "Label49", "Label48", "Label47"};

TEST_F(MainWindowTest, AfterLoadEveryInputHasItsDefaultAndTheViewsAreEmpty) {
  const std::pair<const char*, const char*> defaults[] = {
      {"Text1", "100"}, {"Text2", "2.5"}, {"Text3", "1"},
      {"Text4", "0"},   {"Text11", "20"}, {"Text6", "100"}};
  for (auto [box, text] : defaults) {
    SCOPED_TRACE(box);
    EXPECT_EQ(TextOf(box), text);
    EXPECT_TRUE(Enabled(box));
  }
  for (const char* counter : kCounters) EXPECT_EQ(TextOf(counter), "0") << counter;
  EXPECT_EQ(TextOf("Label43"), "");
  EXPECT_EQ(TextOf("Label65"), "");
  EXPECT_FALSE(Ticked("Check1"));
  EXPECT_TRUE(Ticked("Check2"));
  EXPECT_TRUE(Enabled("Check2"));

  for (PictureSurface* view : {&form.Picture2(), &form.Picture1()}) {
    const QRect all = Whole(*view);
    EXPECT_EQ(CountPixels(view->image(), all, kViewGrey), all.width() * all.height());
  }
  // The graph: grid, outline and labels, and not one bar.
  const PictureSurface& graph = form.Picture3();
  EXPECT_GT(CountPixels(graph.image(), Whole(graph), kGridGrey), 1000);
  EXPECT_GT(CountPixels(graph.image(), Whole(graph), kBlack), 1000);
  EXPECT_EQ(CountPixels(graph.image(), Whole(graph), kLightRed), 0);
}

TEST_F(MainWindowTest, FirstStartWithNoPhotonsComputesTheSpectrumAndDrawsBothFrames) {
  Type("Text6", "0");
  Click("Command1");

  for (const char* box : kConditionBoxes) EXPECT_FALSE(Enabled(box)) << box;
  EXPECT_FALSE(Enabled("Check2"));
  EXPECT_TRUE(Enabled("Text6"));
  EXPECT_TRUE(Enabled("Check1"));
  EXPECT_TRUE(QRegularExpression("^\\d\\d+\\.\\d\\d$")
                  .match(QString::fromStdString(TextOf("Label65")))
                  .hasMatch())
      << TextOf("Label65");
  for (const char* counter : kCounters) EXPECT_EQ(TextOf(counter), "0") << counter;

  for (PictureSurface* view : {&form.Picture2(), &form.Picture1()}) {
    // A filled 20-cm slab, the beam edges above it, the depth scale on the left.
    EXPECT_EQ(CountPixels(view->image(), Around(*view, 0, 1000), kLightCyan), 9);
    EXPECT_GT(CountPixels(view->image(), Around(*view, 1093.75, -1000), kLightRed), 0);
    EXPECT_GT(CountPixels(view->image(), Around(*view, -2450, 2000), kBrightWhite), 0);
  }
}

TEST_F(MainWindowTest, StartWithThreePairsCountsThreeInEachViewAndGrowsTheHistogram) {
  Type("Text6", "3");
  Click("Command1");

  EXPECT_EQ(TextOf("Label39"), "3");
  EXPECT_EQ(TextOf("Label46"), "3");
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d$")
                  .match(QString::fromStdString(TextOf("Label43")))
                  .hasMatch())
      << TextOf("Label43");
  const PictureSurface& graph = form.Picture3();
  EXPECT_GT(CountPixels(graph.image(), Whole(graph), kLightRed), 0);
}

TEST_F(MainWindowTest, SecondStartAddsUpAndDrawsNoFrameOverTheTracks) {
  Type("Text6", "3");
  Click("Command1");
  const std::string effectiveEnergy = TextOf("Label65");
  const QImage left = form.Picture2().image().copy();
  const QImage right = form.Picture1().image().copy();

  // No photons: a redrawn frame would fill the slab over the tracks.
  Type("Text6", "0");
  Click("Command1");
  EXPECT_EQ(form.Picture2().image(), left);
  EXPECT_EQ(form.Picture1().image(), right);

  Type("Text6", "2");
  Click("Command1");
  EXPECT_EQ(TextOf("Label65"), effectiveEnergy);
  EXPECT_EQ(TextOf("Label39"), "5");
  EXPECT_EQ(TextOf("Label46"), "5");
}

TEST_F(MainWindowTest, VoltageOf160IsShownAsTheLimit) {
  Type("Text1", "160");
  Type("Text6", "0");
  Click("Command1");
  EXPECT_EQ(TextOf("Text1"), "149.5");
}

TEST_F(MainWindowTest, ClearBeforeAnyStartDrawsASlabOfNoThickness) {
  Click("Command4");
  for (PictureSurface* view : {&form.Picture2(), &form.Picture1()}) {
    // The beam edges end on the line at ±12.5 cm, in red.
    const QRect entranceSurface = Between(*view, -1400, 0, 1400, 0);
    EXPECT_GE(CountPixels(view->image(), entranceSurface, kLightCyan),
              entranceSurface.width() - 4);
    EXPECT_EQ(CountPixels(view->image(), Around(*view, 0, 1000, 3), kLightCyan), 0);
    EXPECT_GT(CountPixels(view->image(), Around(*view, 1093.75, -1000), kLightRed), 0);
  }
}

TEST_F(MainWindowTest, UntickedFillDrawsTheSlabAsAnOutline) {
  Click("Check2");
  Type("Text6", "0");
  Click("Command1");
  const PictureSurface& view = form.Picture2();
  EXPECT_EQ(CountPixels(view.image(), Around(view, 0, 1000, 5), kViewGrey), 121);
  EXPECT_GT(CountPixels(view.image(), Around(view, 1500, 1000), kLightCyan), 0);
  EXPECT_GT(CountPixels(view.image(), Around(view, 0, 2000), kLightCyan), 0);
}

TEST_F(MainWindowTest, ResetFromInsideASlowRunRestoresTheDefaults) {
  Click("Check1");  // slow motion: the run lasts long enough to be interrupted
  Type("Text6", "2");
  Type("Text2", "3");
  bool pressedDuringRun = false;
  During(30, [&] {
    pressedDuringRun = form.state().nestedStarts == 1;
    Click("Command3");
  });
  Click("Command1");  // returns when the run, resumed after Reset, is over

  ASSERT_TRUE(pressedDuringRun);
  for (const char* box : kConditionBoxes) EXPECT_TRUE(Enabled(box)) << box;
  EXPECT_EQ(TextOf("Text2"), "2.5");
  EXPECT_EQ(TextOf("Text6"), "100");
  EXPECT_EQ(TextOf("Label65"), "");
  EXPECT_FALSE(Ticked("Check1"));
  EXPECT_TRUE(Ticked("Check2"));
  EXPECT_TRUE(Enabled("Check2"));
  EXPECT_EQ(form.state().SpectrumReady, 0);
  // The counters started again from 0 in the middle of the first pair.
  EXPECT_LT(Count("Label39"), 2);
  EXPECT_LE(Count("Label46"), 2);
}

// Every slow-motion pause lasts at least a tenth of a second, most of it asleep in the
// event loop: a pair has at least one pause in each view.
TEST_F(MainWindowTest, SlowMotionPausesLastATenthOfASecondWithoutSpinning) {
  Click("Check1");
  Type("Text6", "1");
  QElapsedTimer wall;
  wall.start();
  const std::clock_t cpuBefore = std::clock();
  Click("Command1");
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  const double wallSeconds = 1e-3 * static_cast<double>(wall.elapsed());
  EXPECT_EQ(TextOf("Label46"), "1");
  EXPECT_GE(wallSeconds, 0.2);
  EXPECT_LT(cpuSeconds, 0.5 * wallSeconds);
  std::printf("one slow-motion pair: %.2f s, %.2f s of processor time\n", wallSeconds, cpuSeconds);
}

TEST_F(MainWindowTest, StartPressedInsideARunRunsItsPairsThenTheFirstRunResumes) {
  Click("Check1");
  Type("Text6", "1");
  int depthWhenPressed = 0;
  During(30, [&] {
    depthWhenPressed = form.state().nestedStarts;
    Click("Check1");  // the nested Start reads slow motion off
    Click("Command1");
  });
  Click("Command1");

  EXPECT_EQ(depthWhenPressed, 1);
  EXPECT_EQ(form.state().nestedStarts, 0);
  EXPECT_EQ(TextOf("Label39"), "2");
  EXPECT_EQ(TextOf("Label46"), "2");
}

TEST_F(MainWindowTest, ClearInsideARunErasesTheTracksAndTheRunGoesOn) {
  Type("Text6", "400");
  bool cleared = false;
  QImage afterClear;
  // Clear on the twentieth yield; the frame is then all the left view holds.
  int yields = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (cleared || ++yields < 20) return;
    Click("Command4");
    cleared = true;
    afterClear = form.Picture2().image().copy();
  });
  probe.start(0);
  Click("Command1");
  probe.stop();

  ASSERT_TRUE(cleared);
  EXPECT_EQ(TextOf("Label39"), "400");
  // Right after Clear: slab filled again, no track in it.
  EXPECT_EQ(CountPixels(afterClear, Between(form.Picture2(), -1400, 100, 1400, 1900), kLightCyan),
            Between(form.Picture2(), -1400, 100, 1400, 1900).width() *
                Between(form.Picture2(), -1400, 100, 1400, 1900).height());
}

// Every Start pressed while one runs nests inside its yield. Seventy presses, all due at
// once, nest as deep as the run control allows; the rest are dropped. The stack a level
// takes, times the limit, must stay well inside the 8 MiB main-thread stack.
TEST_F(MainWindowTest, NestedStartsToTheLimitStayWellInsideTheStack) {
  Type("Text6", "1");
  auto& start = Find<QPushButton>(form, "Command1");
  std::vector<std::uintptr_t> stackAtPress;
  int deepest = 0;
  QObject::connect(&start, &QPushButton::pressed, [&] {
    volatile char probe = 0;
    stackAtPress.push_back(reinterpret_cast<std::uintptr_t>(&probe));
    deepest = std::max(deepest, form.state().nestedStarts);
  });
  const int presses = kMaxNestedStarts + 6;
  // Timers, not posted events: the event loop delivers posted events one level deep only,
  // while timers (like the clicks of the window system) fire inside every nested yield.
  // All are due before the first fires, so each fires inside the yield of the one before.
  for (int i = 0; i < presses; ++i) During(5, [this] { Click("Command1"); });
  // Every press made and every Start it nested ended.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return static_cast<int>(stackAtPress.size()) == presses && form.state().nestedStarts == 0;
      },
      5000));

  ASSERT_EQ(static_cast<int>(stackAtPress.size()), presses);
  EXPECT_EQ(deepest, kMaxNestedStarts);
  EXPECT_EQ(Count("Label39"), kMaxNestedStarts);  // one pair per Start that ran
  std::uintptr_t perLevel = 0;
  for (int level = 1; level < kMaxNestedStarts; ++level) {
    perLevel = std::max(perLevel, stackAtPress[level - 1] - stackAtPress[level]);
  }
  RecordProperty("stack_bytes_per_nested_start", std::to_string(perLevel));
  std::printf("stack per nested Start: %zu bytes\n", static_cast<std::size_t>(perLevel));
  EXPECT_LT(perLevel * kMaxNestedStarts, 4u << 20);
}

TEST_F(MainWindowTest, RefusedConditionIsShownInAMessageBoxAndTheInputsComeBack) {
  Type("Text1", "3");  // no photon at or above 5 keV
  Type("Text6", "0");
  const QString shown = MessageShownDuring([this] { Click("Command1"); });

  EXPECT_FALSE(shown.isEmpty());
  for (const char* box : kConditionBoxes) EXPECT_TRUE(Enabled(box)) << box;
  EXPECT_TRUE(Enabled("Check2"));
  EXPECT_EQ(TextOf("Label65"), "");
  EXPECT_EQ(form.state().SpectrumReady, 0);
}

TEST_F(MainWindowTest, DrawingsSurviveMinimisingAndRestoring) {
  Type("Text6", "20");
  Click("Command1");
  const QImage before = form.grab().toImage();
  form.showMinimized();
  QCoreApplication::processEvents();
  form.showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.grab().toImage(), before);
}

// A run repaints the views at most once per display frame, however many lines it draws,
// and once more at its end.
TEST_F(MainWindowTest, ARunRepaintsAtMostOncePerFrame) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } leftView, counter;
  form.Picture2().installEventFilter(&leftView);
  Find<QLabel>(form, "Label39").installEventFilter(&counter);
  Type("Text6", "3000");
  QElapsedTimer run;
  run.start();
  Click("Command1");
  QCoreApplication::processEvents();
  const qint64 frames = run.elapsed() / Form2::kFrameMilliseconds + 3;
  EXPECT_EQ(TextOf("Label39"), "3000");
  EXPECT_LE(leftView.paints, frames);
  EXPECT_LE(counter.paints, frames);
  EXPECT_GT(leftView.paints, 0);
}

}  // namespace
}  // namespace vumo::qt::testing
