// The presses of tests/support/press_sequences.json, queued together in the real window as
// a person's quick clicks are, run in the order they were made; each sequence leaves the
// rows of its table in the runs window. The page's tests run the same table.
#include <QAction>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/qt/runs_window.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

using nlohmann::json;

std::vector<json> Sequences() {
  std::ifstream file(VUMO_PRESS_SEQUENCES);
  const json table = json::parse(file);
  return table.at("sequences").get<std::vector<json>>();
}

// A press handled when the event loop next runs, after those queued before it.
void Queue(Form2& form, const std::string& press) {
  QMetaObject::invokeMethod(
      &form,
      [&form, press] {
        if (press == "Stop") {
          form.findChild<QAction*>("StopRun")->trigger();
          return;
        }
        const std::map<std::string, const char*> buttons = {
            {"Start", "Command1"}, {"Clear", "Command4"}, {"Reset", "Command3"}};
        Find<QPushButton>(form, buttons.at(press)).click();
      },
      Qt::QueuedConnection);
}

// The runs window's rows, each by its columns' captions.
std::vector<std::map<std::string, std::string>> RowsShown(Form2& form) {
  QTableWidget& table = form.runsWindow().table();
  std::vector<std::map<std::string, std::string>> rows;
  for (int r = 0; r < table.rowCount(); ++r) {
    std::map<std::string, std::string>& row = rows.emplace_back();
    for (int c = 0; c < table.columnCount(); ++c)
      row[table.horizontalHeaderItem(c)->text().toStdString()] = table.item(r, c)->text().toStdString();
  }
  return rows;
}

class PressSequence : public ::testing::TestWithParam<json> {};

TEST_P(PressSequence, LeavesTheRowsOfItsTable) {
  const json& sequence = GetParam();
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto presses = sequence.at("presses").get<std::vector<std::string>>();
  const auto pairs = QString::fromStdString(sequence.at("pairs").get<std::string>());
  const std::size_t expected = sequence.at("rows").size();
  if (sequence.at("running").is_null()) {
    Type(form, "Text6", pairs);
    for (const std::string& press : presses) Queue(form, press);
  } else {
    Type(form, "Text6", QString::fromStdString(sequence.at("running").get<std::string>()));
    if (sequence.value("slow", false)) Click(form, "Check1");
    // Once the run has counted its first photon, inside one of its yields.
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      if (form.state().leftCounters.incident < 1) return;
      poll->stop();
      Type(form, "Text6", pairs);
      for (const std::string& press : presses) Queue(form, press);
    });
    poll->start(0);
    Click(form, "Command1");
  }
  // Seconds, not the run's own pace: a press that fails to end a wait or a run shows here.
  QElapsedTimer waited;
  waited.start();
  while (RowsShown(form).size() < expected && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const auto rows = RowsShown(form);
  ASSERT_EQ(rows.size(), expected);
  for (std::size_t i = 0; i < expected; ++i) {
    SCOPED_TRACE(i);
    for (const auto& [column, cell] : sequence.at("rows")[i].items())
      EXPECT_EQ(rows[i].at(column), cell.get<std::string>()) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PressSequence, ::testing::ValuesIn(Sequences()),
                         [](const auto& info) { return info.param.at("name").template get<std::string>(); });

}  // namespace
}  // namespace vumo::qt::testing
