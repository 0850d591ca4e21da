// Stopping a run from the keyboard and the menu, the title during a run, and the window of
// runs, driven like a person: clicks, keys and menu entries in the real main window.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <memory>
#include <utility>

#include "app/control/window_tables.h"
#include "app/qt/language.h"
#include "app/qt/runs_plot.h"
#include "app/qt/runs_window.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

// Runs each step inside the yields of the run, in turn, once its condition holds. Each step
// has a timer of its own: a step that starts a nested run is still running when the next
// one is due, and a timer does not fire again inside its own call.
class Steps {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> action;
  };
  Steps(QObject& owner, std::vector<Step> steps) : steps_(std::move(steps)) {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      auto* poll = new QTimer(&owner);
      QObject::connect(poll, &QTimer::timeout, [this, i, poll] {
        if (next_ != i || !steps_[i].ready()) return;
        poll->stop();
        ++next_;
        steps_[i].action();
      });
      poll->start(0);
      polls_.emplace_back(poll);
    }
  }
  std::size_t done() const { return next_; }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<std::unique_ptr<QTimer>> polls_;
};

class StopAndRunsTest : public MainWindowTest {
 protected:
  void Key(QKeySequence keys) { QTest::keySequence(&form, keys); }
  QAction& MenuEntry(const QString& caption) {
    for (QAction* action : form.resultsMenu().actions())
      if (action->text() == caption) return *action;
    throw std::runtime_error("no menu entry " + caption.toStdString());
  }
  const RunRecord* Innermost() { return form.state().runs.Innermost(); }
  int RunsShown() { return form.runsWindow().table().rowCount(); }
};

// A slow run of 100 pairs, a nested Start by F5 inside it, and Esc inside that one: both
// Starts end at once, the counters keep what they counted, and the window says it ran.
TEST_F(StopAndRunsTest, EscInANestedSlowRunEndsBothStartsAndKeepsTheCounters) {
  Click("Check1");
  QStringList titles;
  Steps steps(form, {
      {[&] { return form.state().leftCounters.incident >= 2; },
       [&] { titles << form.windowTitle(); Key(Qt::Key_F5); }},
      // The title follows the nested Start, whose first pair has not yet reached the right view.
      {[&] { return Innermost() && Innermost()->depth == 2 && form.windowTitle().startsWith("実行中 0 / 100 —"); },
       [&] { titles << form.windowTitle(); Key(Qt::Key_Escape); }},
  });
  QElapsedTimer clock;
  clock.start();
  Click("Command1");
  EXPECT_EQ(steps.done(), 2u);
  EXPECT_LT(clock.elapsed(), 30000);  // 200 slow pairs would take minutes
  EXPECT_EQ(form.state().nestedStarts, 0);
  EXPECT_EQ(form.windowTitle(), kForm2Title);
  ASSERT_EQ(titles.size(), 2);
  EXPECT_TRUE(titles[0].startsWith("実行中 1 / 100 —")) << titles[0].toStdString();
  EXPECT_TRUE(titles[0].endsWith(kForm2Title));

  const auto& rows = form.state().runs.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].depth, 2);
  EXPECT_EQ(rows[0].end, RunEnd::Stopped);
  EXPECT_EQ(rows[1].depth, 1);
  EXPECT_EQ(rows[1].end, RunEnd::Stopped);
  const std::int64_t left = form.state().leftCounters.incident;
  EXPECT_EQ(rows[0].left.incident + rows[1].left.incident, left);
  EXPECT_LT(left, 10);
  EXPECT_EQ(Count("Label39"), left);
  EXPECT_EQ(Count("Label46"), form.state().rightCounters.incident);
  EXPECT_EQ(Count("Label36"), form.state().leftCounters.photoelectric);
  // As at the end of a run: the conditions stay locked until Reset.
  EXPECT_FALSE(Enabled("Text1"));
  EXPECT_EQ(RunsShown(), 2);

  // Another Start runs its pairs whole: nothing of the Stop is left over.
  Click("Check1");
  Type("Text6", "3");
  Key(Qt::Key_F5);
  EXPECT_EQ(Count("Label39"), left + 3);
  EXPECT_EQ(RunsShown(), 3);
}

// The menu's "実行を止める" stops a run as Esc does; with no run it does nothing. Ctrl+L
// clears the tracks and Ctrl+N resets as the buttons do.
TEST_F(StopAndRunsTest, TheMenuEntryStopsAndTheKeysPressClearAndReset) {
  Click("Check1");
  Steps steps(form, {{[&] { return form.state().leftCounters.incident >= 1; },
                      [&] { MenuEntry("実行を止める").trigger(); }}});
  Click("Command1");
  EXPECT_EQ(steps.done(), 1u);
  ASSERT_EQ(form.state().runs.rows().size(), 1u);
  EXPECT_EQ(form.state().runs.rows()[0].end, RunEnd::Stopped);
  MenuEntry("実行を止める").trigger();
  EXPECT_FALSE(form.state().stopRequested);

  Click("Check1");
  Key(Qt::Key_F5);  // 100 pairs draw scattered tracks in light green
  const QColor scattered(0, 255, 0);
  EXPECT_GT(CountPixels(form.Picture2().image(), Whole(form.Picture2()), scattered), 0);
  Key(QKeySequence(Qt::CTRL | Qt::Key_L));
  EXPECT_EQ(CountPixels(form.Picture2().image(), Whole(form.Picture2()), scattered), 0);
  Key(QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(TextOf("Label39"), "0");
  EXPECT_TRUE(Enabled("Text1"));
  // The rows outlive the Reset that zeroed the counters.
  EXPECT_EQ(RunsShown(), 2);
}

// Ctrl+R opens the list; a Start that a Reset went through, and one nested in it, each
// have their row; the copied table has a row for each and reads back; "一覧を消去" empties it.
TEST_F(StopAndRunsTest, TheRunsWindowListsEveryStartAndCopiesThemAsATable) {
  Type("Text6", "30");
  Type("Text1", "60");
  Steps steps(form, {
      {[&] { return form.state().leftCounters.incident >= 5; }, [&] { Click("Command3"); }},
      {[&] { return form.state().leftCounters.incident >= 2; },
       [&] { Type("Text6", "4"); Click("Command1"); }},
  });
  Click("Command1");
  EXPECT_EQ(steps.done(), 2u);
  Key(QKeySequence(Qt::CTRL | Qt::Key_R));
  RunsWindow& runs = form.runsWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&runs));
  EXPECT_EQ(runs.windowTitle(), "結果の一覧");
  QTableWidget& table = runs.table();
  ASSERT_EQ(table.rowCount(), 2);
  // The window's columns: conditions, the compared figures, then the rest.
  EXPECT_EQ(table.item(0, 14)->text(), "終了");          // the nested Start, at the defaults
  EXPECT_EQ(table.item(0, 1)->text(), "100");
  EXPECT_EQ(table.item(0, 11)->text(), "4");
  EXPECT_EQ(table.item(1, 14)->text(), "途中でリセット");  // the Start at 60 kV
  EXPECT_EQ(table.item(1, 1)->text(), "60");
  EXPECT_EQ(table.item(1, 11)->text(), "30");
  EXPECT_EQ(table.item(0, 12)->text(), "37.68");

  QGuiApplication::clipboard()->clear();
  testing::Click(runs, "CopyRuns");
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    const QStringList cells = lines[row + 1].split('\t');
    ASSERT_EQ(cells.size(), static_cast<int>(RunsTableColumns().size()));
    const auto shown = [&](int column) { return table.item(row, column)->text(); };
    // The copy in full precision: the view's transmitted primaries over its incident
    // photons, and its logarithm.
    EXPECT_DOUBLE_EQ(cells[16].toDouble(), cells[12].toDouble() / cells[11].toDouble());
    if (cells[12].toInt() > 0)
      EXPECT_DOUBLE_EQ(cells[23].toDouble(), std::log(cells[16].toDouble()));
    else
      EXPECT_EQ(cells[23], "");  // no ln T of nothing transmitted
    // The window shows the same figures rounded: the transmission in % to three digits,
    // ln T and the effective energy to two decimals, the counts as they are.
    for (const auto& [copied, window] : {std::pair{16, 6}, std::pair{22, 7}})
      EXPECT_NEAR(shown(window).toDouble(), 100 * cells[copied].toDouble(),
                  0.005 * 100 * cells[copied].toDouble());
    EXPECT_NEAR(shown(8).toDouble(), cells[23].toDouble(), 0.005);
    EXPECT_NEAR(shown(10).toDouble(), cells[25].toDouble(), 0.005 * cells[25].toDouble());
    EXPECT_NEAR(shown(12).toDouble(), cells[9].toDouble(), 0.005);
    EXPECT_GT(cells[9].size(), 6);  // 37.67549421919455, not 37.68
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(shown(16 + i), cells[11 + i]);
      EXPECT_EQ(shown(21 + i), cells[17 + i]);
    }
  }
  // Both rows ran 20 cm: the plot has one point per view, their mean with the rows' spread.
  const std::vector<RunRecord>& rows = form.state().runs.rows();
  for (View view : {View::Left, View::Right}) {
    SCOPED_TRACE(view == View::Left ? "left" : "right");
    const auto t = [&](const RunRecord& r) {
      const RunCounters& c = view == View::Left ? r.left : r.right;
      return double(c.transmittedPrimary) / double(c.incident);
    };
    const std::vector<TransmissionPoint>& points = runs.plot().points(view);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].thickness, 20);
    EXPECT_EQ(points[0].rows, 2);
    EXPECT_DOUBLE_EQ(points[0].transmission, (t(rows[0]) + t(rows[1])) / 2);
    EXPECT_DOUBLE_EQ(points[0].spread, std::fabs(t(rows[0]) - t(rows[1])) / std::sqrt(2.0));
  }
  testing::Click(runs, "ClearRuns");
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_TRUE(form.state().runs.rows().empty());
}

TEST(StopAndRunsInEnglish, TheTitleTheMenuAndTheRunsWindowSpeakEnglish) {
  const Translations english(Language::English);
  Form2 form;
  WatchRuns(form);
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QString during;
  Click(form, "Check1");
  Steps steps(form, {{[&] { return form.state().leftCounters.incident >= 3; },
                      [&] { during = form.windowTitle(); QTest::keyClick(&form, Qt::Key_Escape); }}});
  Click(form, "Command1");
  EXPECT_TRUE(during.startsWith("Running 2 / 100 —")) << during.toStdString();
  bool stopEntry = false;
  for (QAction* action : form.resultsMenu().actions()) stopEntry |= action->text() == "Stop the run";
  EXPECT_TRUE(stopEntry);
  EXPECT_EQ(form.runsWindow().windowTitle(), "Runs");
  EXPECT_EQ(form.runsWindow().table().horizontalHeaderItem(11)->text(), "Photon pairs");
  EXPECT_EQ(form.runsWindow().table().item(0, 14)->text(), "stopped");
}

}  // namespace
}  // namespace vumo::qt::testing
