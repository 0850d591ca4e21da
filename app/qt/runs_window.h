// "結果の一覧": one row per Start since the program began, nested Starts and those a Reset
// went through included, side by side for comparing the conditions of a lesson. The rows
// can be copied as one tab-separated table and cleared; nothing is written to a file.
#pragma once

#include <QWidget>

#include "app/control/run_log.h"

class QPushButton;
class QTableWidget;

namespace vumo::qt {

class RunsWindow final : public QWidget {
 public:
  explicit RunsWindow(RunLog& runs);

  // Shows the rows the log holds now; does nothing when they are already shown.
  void Refresh();
  // Every text in the window's language as it is now.
  void Retranslate();

  void CopyTable();
  void ClearRows();
  QTableWidget& table() { return *table_; }

 private:
  void Fill();

  RunLog& runs_;
  QTableWidget* table_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* clear_ = nullptr;
  std::size_t shownRows_ = 0;
};

}  // namespace vumo::qt
