// The real main window under a virtual X server (see run_under_xvfb.sh): photon pairs per
// second through the window with every track drawn and the screen repainted once per
// frame, beside the same run in the core alone on surfaces that discard everything; how
// soon the first counter of a Start is on the screen; how long a real click (xdotool)
// waits during a run; how soon Exit ends the program during a run; the stack one nested
// Start takes; and the memory of a long run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/control/headless_platform.h"
#include "app/control/memory_panel.h"
#include "app/control/run_control.h"
#include "app/qt/form2.h"
#include "app/qt/program.h"
#include "tests/app/window_driver.h"

namespace {

using vumo::qt::Form2;
using vumo::qt::testing::Click;
using vumo::qt::testing::Find;
using vumo::qt::testing::Type;
using Clock = std::chrono::steady_clock;

Form2* window = nullptr;  // one window for all benchmarks, loaded once
long memoryPairs = 0;     // --vumo_memory_pairs=N; 0: the memory benchmark is not run

bool OnX11() { return QGuiApplication::platformName() == "xcb"; }

// A real click of the window system, as a person's: the pointer moved onto the control
// and button 1 pressed and released, by a separate process.
void XClick(const char* control) {
  QWidget& target = Find<QWidget>(*window, control);
  const QPoint at = target.mapTo(window, target.rect().center());
  QProcess::execute("xdotool", {"mousemove", "--window", QString::number(window->winId()),
                                QString::number(at.x()), QString::number(at.y()), "click",
                                "1"});
}

// Counts paint events of one widget.
struct PaintCounter : QObject {
  long paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The longest stretch without a turn of the event loop: a zero-interval timer fires on
// every turn, so a click waits at most this long for its handler.
struct LoopGapMeter {
  QTimer timer;
  QElapsedTimer clock;
  qint64 last = 0, longestNs = 0;
  LoopGapMeter() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      const qint64 now = clock.nsecsElapsed();
      longestNs = std::max(longestNs, now - last);
      last = now;
    });
    clock.start();
    timer.start(0);
  }
};

void RunPairs(long pairs) {
  Type(*window, "Text6", QString::number(pairs));
  Click(*window, "Command1");
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void BM_PairsThroughWindow(benchmark::State& state) {
  const long pairs = state.range(0);
  PaintCounter leftView;
  window->Picture2().installEventFilter(&leftView);
  double seconds = 0;
  qint64 longestGapNs = 0;
  for (auto _ : state) {
    Click(*window, "Command3");  // Reset: the same conditions every time
    LoopGapMeter gaps;
    const auto start = Clock::now();
    RunPairs(pairs);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
    seconds += elapsed.count();
    longestGapNs = std::max(longestGapNs, gaps.longestNs);
  }
  window->Picture2().removeEventFilter(&leftView);
  state.counters["pairs_per_s"] = benchmark::Counter(
      static_cast<double>(pairs) * static_cast<double>(state.iterations()) / seconds);
  state.counters["left_view_repaints_per_s"] =
      benchmark::Counter(static_cast<double>(leftView.paints) / seconds);
  state.counters["longest_loop_gap_ms"] = benchmark::Counter(static_cast<double>(longestGapNs) / 1e6);
}
BENCHMARK(BM_PairsThroughWindow)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairsThroughWindow)->Arg(100000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same Start in the core alone: every operation reaches a surface that discards it,
// and a yield returns at once. What is left is the physics and the calls.
void BM_PairsInCore(benchmark::State& state) {
  vumo::DiscardingSurface left, right, graph;
  vumo::MemoryPanel panel;
  vumo::IdlePump events;
  vumo::CollectedMessages messages;
  vumo::FixedTimeOfDay clock({12, 0, 0});
  vumo::ProgramState program({left, right, graph, panel, events, messages, clock});
  vumo::LoadSequence(program, VUMO_PHYSICS_DATA_DIR);
  const long pairs = state.range(0);
  double seconds = 0;
  for (auto _ : state) {
    vumo::Reset(program);
    panel.SetText(vumo::TextBox::Text6, std::to_string(pairs));
    const auto start = Clock::now();
    vumo::Start(program);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
    seconds += elapsed.count();
  }
  state.counters["pairs_per_s"] = benchmark::Counter(
      static_cast<double>(pairs) * static_cast<double>(state.iterations()) / seconds);
}
BENCHMARK(BM_PairsInCore)->Arg(10000)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the release of the Start button to the first paint of the left incident counter,
// for a Start right after another run (the spectrum is ready, nothing else is pending).
void BM_FirstCounterAfterClick(benchmark::State& state) {
  auto& start = Find<QPushButton>(*window, "Command1");
  QWidget& counter = Find<QWidget>(*window, "Label39");
  struct FirstPaint : QObject {
    std::optional<Clock::time_point> released, painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && released && !painted) painted = Clock::now();
      return false;
    }
  } watch;
  counter.installEventFilter(&watch);
  const auto connection =
      QObject::connect(&start, &QPushButton::released, [&] { watch.released = Clock::now(); });
  std::vector<double> latencies;
  for (auto _ : state) {
    Click(*window, "Command3");
    RunPairs(100);
    QTest::qWait(50);  // idle, as between two presses of a person
    watch.released.reset();
    watch.painted.reset();
    Type(*window, "Text6", "100");
    Click(*window, "Command1");
    for (int waited = 0; !watch.painted && waited < 100; ++waited) QTest::qWait(1);  // after the run
    if (watch.painted)
      latencies.push_back(std::chrono::duration<double, std::milli>(*watch.painted - *watch.released).count());
  }
  QObject::disconnect(connection);
  counter.removeEventFilter(&watch);
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies.empty() ? -1 : latencies[latencies.size() / 2];
  state.counters["worst_ms"] = latencies.empty() ? -1 : latencies.back();
}
BENCHMARK(BM_FirstCounterAfterClick)->Iterations(20)->Unit(benchmark::kMillisecond);

// The program itself in a child process: Exit clicked (xdotool) during a run of a million
// pairs, and the time until the process has ended. The click leaves between the start and
// the end of the xdotool process, so the two times bound the wait.
void BM_ExitDuringRun(benchmark::State& state) {
  if (!OnX11()) {
    state.SkipWithError("needs the X11 platform (run under xvfb-run)");
    return;
  }
  const auto xdotool = [](const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
  };
  const auto windowNamed = [&](const QString& title) {
    for (int tries = 0; tries < 200; ++tries) {
      const QString ids = xdotool({"search", "--onlyvisible", "--name", title});
      if (!ids.isEmpty()) return ids.section('\n', 0, 0);
      QThread::msleep(50);
    }
    return QString();
  };
  const auto clickAt = [&](const QString& on, int x, int y) {
    xdotool({"mousemove", "--window", on, QString::number(x), QString::number(y), "click", "1"});
  };
  double lower = 0, upper = 0;
  for (auto _ : state) {
    QProcess program;
    program.setWorkingDirectory(VUMO_PHYSICS_DATA_DIR);
    program.start(VUMO_PROGRAM, {});
    const QString title = windowNamed("^Lorvane$");
    clickAt(title, 192 + 84, 360 + 28);  // OK
    const QString main = windowNamed("Vumo  \\( Lorvane \\)");
    if (title.isEmpty() || main.isEmpty()) {
      state.SkipWithError("the program's windows did not appear");
      program.kill();
      program.waitForFinished();
      return;
    }
    clickAt(main, 1152 + 44, 936 + 19);  // Text6
    xdotool({"key", "--window", main, "ctrl+a"});
    xdotool({"type", "--window", main, "1000000"});
    clickAt(main, 1344 + 72, 648 + 36);  // Start
    QThread::msleep(500);
    const auto begun = Clock::now();
    QProcess click;
    click.start("xdotool", {"mousemove", "--window", main, QString::number(1344 + 72),
                            QString::number(896 + 24), "click", "1"});
    click.waitForFinished(10000);
    const auto sent = Clock::now();
    const bool ended = program.waitForFinished(5000);
    const auto finished = Clock::now();
    if (!ended) {
      state.SkipWithError("the program did not end");
      program.kill();
      program.waitForFinished();
      return;
    }
    lower = std::chrono::duration<double, std::milli>(finished - sent).count();
    upper = std::chrono::duration<double, std::milli>(finished - begun).count();
  }
  state.counters["exit_ms"] = lower;
  state.counters["exit_upper_ms"] = upper;
}
BENCHMARK(BM_ExitDuringRun)->Iterations(1)->Unit(benchmark::kMillisecond);

// Clicks on "動作 ゆっくり" (read only by the next Start, so the run goes on undisturbed)
// every 50 ms from another thread, each by an xdotool process. The click leaves between
// the start of that process and its end, so the wait of a click lies between the time
// from the process's end to the check box's change (lower bound) and the time from the
// process's start (upper bound). Only clicks handled while the run is going count.
void BM_ClickLatencyDuringRun(benchmark::State& state) {
  if (!OnX11()) {
    state.SkipWithError("needs the X11 platform (run under xvfb-run)");
    return;
  }
  struct Sent {
    Clock::time_point begun, ended;
  };
  std::mutex lock;
  std::vector<Sent> sent;
  std::vector<Clock::time_point> handled;
  long handledDuringRun = 0;
  auto& slowMotion = Find<QCheckBox>(*window, "Check1");
  const auto connection = QObject::connect(&slowMotion, &QCheckBox::toggled, [&](bool) {
    handled.push_back(Clock::now());
    if (window->state().nestedStarts > 0) ++handledDuringRun;
  });
  const int clicks = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Click(*window, "Command3");
    std::thread clicker([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      for (int i = 0; i < clicks; ++i) {
        const Clock::time_point begun = Clock::now();
        XClick("Check1");
        {
          const std::lock_guard guard(lock);
          sent.push_back({begun, Clock::now()});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    RunPairs(state.range(1));  // long enough to outlast the clicks
    clicker.join();
  }
  QObject::disconnect(connection);
  double worstLower = 0, worstUpper = 0, totalLower = 0;
  const std::size_t n = std::min(sent.size(), handled.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const double lower = std::max(0.0, ms(handled[i] - sent[i].ended));
    worstLower = std::max(worstLower, lower);
    worstUpper = std::max(worstUpper, ms(handled[i] - sent[i].begun));
    totalLower += lower;
  }
  state.counters["clicks"] = static_cast<double>(sent.size());
  state.counters["handled_during_run"] = static_cast<double>(handledDuringRun);
  state.counters["mean_wait_ms"] = n ? totalLower / static_cast<double>(n) : 0;
  state.counters["worst_wait_ms"] = worstLower;
  state.counters["worst_wait_upper_ms"] = worstUpper;
}
BENCHMARK(BM_ClickLatencyDuringRun)->Args({40, 200000})->Iterations(1)->Unit(benchmark::kMillisecond);

// Real clicks on Start during a slow-motion run nest one Start inside the yield of the
// one before; the stack between two successive presses is what one level takes.
void BM_NestedStartStack(benchmark::State& state) {
  if (!OnX11()) {
    state.SkipWithError("needs the X11 platform (run under xvfb-run)");
    return;
  }
  std::vector<std::uintptr_t> stackAtPress;
  int deepest = 0;
  QObject::connect(&Find<QPushButton>(*window, "Command1"), &QPushButton::pressed, [&] {
    volatile char probe = 0;
    stackAtPress.push_back(reinterpret_cast<std::uintptr_t>(&probe));
    deepest = std::max(deepest, window->state().nestedStarts);
  });
  const int levels = vumo::kMaxNestedStarts;
  for (auto _ : state) {
    Click(*window, "Command3");
    Type(*window, "Text6", "1");
    Click(*window, "Check1");  // slow motion: every level is still running at the next click
    std::thread clicker([&] {
      for (int i = 1; i < levels; ++i) XClick("Command1");
      XClick("Check1");  // the deepest Start reads slow motion off, and all levels finish
      XClick("Command1");
    });
    // The first Start, from a timer like the clicks that follow: inside the event loop.
    QTimer::singleShot(50, [] { XClick("Command1"); });
    while (deepest < levels || window->state().nestedStarts > 0) QTest::qWait(5);
    clicker.join();
  }
  std::uintptr_t perLevel = 0;
  for (std::size_t i = 2; i < stackAtPress.size(); ++i) {
    perLevel = std::max(perLevel, stackAtPress[i - 1] - stackAtPress[i]);
  }
  state.counters["deepest"] = deepest;
  state.counters["stack_bytes_per_level"] = static_cast<double>(perLevel);
  state.counters["stack_bytes_at_limit"] =
      stackAtPress.empty() ? 0 : static_cast<double>(stackAtPress.front() - stackAtPress.back());
}
BENCHMARK(BM_NestedStartStack)->Iterations(1)->Unit(benchmark::kMillisecond);

// The resident memory of the process, before and after a long run in runs of 100,000.
void BM_MemoryOverPairs(benchmark::State& state) {
  const long pairs = state.range(0);
  long before = 0, after = 0, highest = 0;
  for (auto _ : state) {
    Click(*window, "Command3");
    RunPairs(1000);  // the first pairs allocate the glyph caches and the backing store
    before = ResidentKiB();
    for (long done = 0; done < pairs; done += 100000) {
      RunPairs(std::min(100000L, pairs - done));
      highest = std::max(highest, ResidentKiB());
    }
    after = ResidentKiB();
  }
  state.counters["rss_before_kib"] = static_cast<double>(before);
  state.counters["rss_after_kib"] = static_cast<double>(after);
  state.counters["rss_highest_kib"] = static_cast<double>(highest);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--vumo_memory_pairs=", 0) == 0) memoryPairs = std::stol(argument.substr(20));
  }
  benchmark::Initialize(&argc, argv);
  vumo::qt::EventDispatcherChoice dispatcher;
  QApplication app(argc, argv);
  dispatcher.ApplicationCreated();
  vumo::qt::ConfigureApplication(app);
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.ShowCentred();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  window = &form;
  if (memoryPairs > 0) {
    benchmark::RegisterBenchmark("BM_MemoryOverPairs", BM_MemoryOverPairs)
        ->Arg(memoryPairs)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
