/*
 * Shows the run log as a table and a plot and copies either to the clipboard. The log stays the
 * only source: Fill rewrites the whole table and the plot from it and notes how many rows it
 * showed, and Refresh compares that number with the log's. Clearing and changing the language both
 * end in Fill.
 */
#include "app/qt/runs_window.h"

#include <algorithm>
#include <string_view>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/control/shell_tables.h"
#include "app/qt/language.h"
#include "app/qt/runs_plot.h"

namespace vumo::qt {

// The log is held by reference and must outlive the window. The widgets are children of the
// window, which deletes them.
RunsWindow::RunsWindow(RunLog& runs) : runs_(runs) {
  setObjectName("Runs");
  table_ = new QTableWidget(this);
  table_->setObjectName(kRunsPanel.table.name);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  copy_ = new QPushButton(this);
  copy_->setObjectName(kRunsPanel.copy.name);
  clear_ = new QPushButton(this);
  clear_->setObjectName(kRunsPanel.clear.name);
  connect(copy_, &QPushButton::clicked, this, [this] { CopyTable(); });
  connect(clear_, &QPushButton::clicked, this, [this] { ClearRows(); });
  plot_ = new RunsPlot(this);
  logarithmic_ = new QCheckBox(this);
  logarithmic_->setObjectName(kRunsPanel.logarithmic.name);
  // The box starts unticked and the plot starts linear, so the two agree without a first call.
  connect(logarithmic_, &QCheckBox::toggled, plot_, &RunsPlot::SetLogarithmic);
  copyPicture_ = new QPushButton(this);
  copyPicture_->setObjectName(kRunsPanel.copyPlot.name);
  // The picture is the plot as it stands, at its present size and with the chosen axis.
  connect(copyPicture_, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setImage(plot_->grab().toImage()); });
  copyPoints_ = new QPushButton(this);
  copyPoints_->setObjectName(kRunsPanel.copyPoints.name);
  connect(copyPoints_, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(plot_->Table()); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_);
  buttons->addWidget(clear_);
  buttons->addStretch();
  buttons->addWidget(logarithmic_);
  buttons->addWidget(copyPicture_);
  buttons->addWidget(copyPoints_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addWidget(plot_, 1);
  layout->addLayout(buttons);
  resize(1100, 620);
  // Comes last because it uses every widget made above; it also fills the table for the first
  // time.
  Retranslate();
}

namespace {

// Only buttons, the check box among them, take the text here. The plot draws its own text as the
// caption of its axis.
void Name(QWidget& widget, const PanelControl& control) {
  if (control.text) {
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) button->setText(Tr(control.text));
  }
  widget.setToolTip(Tr(control.toolTip));
  if (control.accessibleName) widget.setAccessibleName(Tr(control.accessibleName));
}

}  // namespace

// Ends in Fill because the column captions and the cells are translated too, and because new rows
// make the plot repaint its caption.
void RunsWindow::Retranslate() {
  setWindowTitle(Tr(kRunsPanel.title));
  Name(*copy_, kRunsPanel.copy);
  Name(*clear_, kRunsPanel.clear);
  Name(*table_, kRunsPanel.table);
  Name(*logarithmic_, kRunsPanel.logarithmic);
  Name(*copyPicture_, kRunsPanel.copyPlot);
  Name(*copyPoints_, kRunsPanel.copyPoints);
  Name(*plot_, kRunsPanel.plot);
  Fill();
}

// Only the number of rows is compared, so a change that leaves the number as it was has to call
// Fill itself.
void RunsWindow::Refresh() {
  if (shownRows_ != runs_.rows().size()) Fill();
}

void RunsWindow::Fill() {
  const std::vector<const char*> columns = RunsWindowColumns();
  // How a run ended is a word among numbers: centred.
  const auto endColumn = static_cast<std::size_t>(
      std::find_if(columns.begin(), columns.end(),
                   [](const char* c) { return std::string_view(c) == "終わり方"; }) -
      columns.begin());
  QStringList captions;
  for (const char* column : columns) captions << Tr(column);
  table_->setColumnCount(static_cast<int>(columns.size()));
  table_->setHorizontalHeaderLabels(captions);
  const std::vector<RunRecord>& rows = runs_.rows();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string> cells = RunsWindowCells(rows[r], TrUtf8);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
      item->setTextAlignment(c == endColumn ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one that was in the cell before.
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table_->resizeColumnsToContents();
  plot_->SetRows(rows);
  shownRows_ = rows.size();
  if (!rows.empty()) table_->scrollToBottom();
}

// Formats the log's records and not the cells, whose numbers are rounded.
void RunsWindow::CopyTable() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(FormatRunsTable(runs_, TrUtf8)));
}

// Fill must follow at once: it sets the shown number to 0, without which as many new rows as
// before would look already shown to Refresh.
void RunsWindow::ClearRows() {
  runs_.ClearRows();
  Fill();
}

}  // namespace vumo::qt
