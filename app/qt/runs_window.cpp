/*
 * Shows the run log as a read-only table, one row per record, and puts it on the clipboard as
 * text. The log is held by reference, so it must outlive the window. Fill rebuilds the table from
 * the log; Refresh calls it when the row count has changed, while Retranslate and ClearRows call
 * it in any case.
 */
#include "app/qt/runs_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt/language.h"

namespace vumo::qt {

RunsWindow::RunsWindow(RunLog& runs) : runs_(runs) {
  setObjectName("Runs");
  table_ = new QTableWidget(this);
  table_->setObjectName("RunsTable");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  copy_ = new QPushButton(this);
  copy_->setObjectName("CopyRuns");
  clear_ = new QPushButton(this);
  clear_->setObjectName("ClearRuns");
  connect(copy_, &QPushButton::clicked, this, [this] { CopyTable(); });
  connect(clear_, &QPushButton::clicked, this, [this] { ClearRows(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_);
  buttons->addWidget(clear_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  resize(1100, 320);
  // Comes last because it writes to the table and both buttons, and its Fill makes the first rows.
  Retranslate();
}

void RunsWindow::Retranslate() {
  setWindowTitle(Tr(VUMO_TEXT("結果の一覧")));
  copy_->setText(Tr(VUMO_TEXT("表としてコピー")));
  copy_->setToolTip(Tr(VUMO_TEXT("すべての行を、表計算ソフトに貼り付けられるタブ区切りの表としてクリップボードに置きます")));
  clear_->setText(Tr(VUMO_TEXT("一覧を消去")));
  clear_->setToolTip(Tr(VUMO_TEXT("一覧のすべての行を消します。ファイルには何も保存されていません")));
  table_->setToolTip(Tr(VUMO_TEXT("Start ごとに 1 行。入れ子の Start も 1 行になり、終わったときに加わります。計数はその Start 自身の光子の分です")));
  Fill();
}

void RunsWindow::Refresh() {
  // Just the counts are compared, so a call between two Starts costs no rebuild.
  if (shownRows_ != runs_.rows().size()) Fill();
}

void RunsWindow::Fill() {
  const std::vector<const char*> columns = RunsTableColumns();
  QStringList captions;
  for (const char* column : columns) captions << Tr(column);
  table_->setColumnCount(static_cast<int>(columns.size()));
  table_->setHorizontalHeaderLabels(captions);
  const std::vector<RunRecord>& rows = runs_.rows();
  // Shrinking the count deletes the surplus rows with their items; an empty log leaves the header
  // alone.
  table_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string> cells = RunsTableCells(rows[r], TrUtf8);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
      item->setTextAlignment(c == 2 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one that was in the cell before.
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table_->resizeColumnsToContents();
  shownRows_ = rows.size();
  // Rows stand in the log's order, so this brings its last one into view.
  if (!rows.empty()) table_->scrollToBottom();
}

void RunsWindow::CopyTable() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(FormatRunsTable(runs_, TrUtf8)));
}

void RunsWindow::ClearRows() {
  runs_.ClearRows();
  Fill();
}

}  // namespace vumo::qt
