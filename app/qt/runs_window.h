// "結果の一覧": one row per Start since the program began, nested Starts and those a Reset
// went through included, side by side for comparing the conditions of a lesson, rounded as
// they are compared, with a plot of the primary transmission against the slab thickness
// that follows new rows. The rows can be copied as one tab-separated table in full
// precision and cleared, the plot copied as a picture or a table; nothing is written to a
// file.
#pragma once

#include <QWidget>

#include "app/control/run_log.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace vumo::qt {

class RunsPlot;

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
  RunsPlot& plot() { return *plot_; }

 private:
  void Fill();

  RunLog& runs_;
  QTableWidget* table_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* clear_ = nullptr;
  RunsPlot* plot_ = nullptr;
  QCheckBox* logarithmic_ = nullptr;
  QPushButton* copyPicture_ = nullptr;
  QPushButton* copyPoints_ = nullptr;
  std::size_t shownRows_ = 0;
};

}  // namespace vumo::qt
