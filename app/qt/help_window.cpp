#include "app/qt/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include "app/qt/language.h"
#include "data/user_text.h"

namespace vumo::qt {
namespace {

constexpr int kPositionRole = Qt::UserRole;

}  // namespace

HelpWindow::HelpWindow() {
  setObjectName("Help");
  contents_ = new QTreeWidget(this);
  contents_->setObjectName("HelpContents");
  contents_->setHeaderHidden(true);
  contents_->setFixedWidth(240);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpText");
  browser_->setOpenLinks(true);
  // Moving through the contents shows each part; Return (or a double click) goes into the
  // text there, where a screen reader reads on.
  const auto show = [this](QTreeWidgetItem* item) {
    if (!item) return;
    const QTextBlock block = browser_->document()->findBlock(item->data(0, kPositionRole).toInt());
    QTextCursor cursor(block);
    browser_->setTextCursor(cursor);
    browser_->verticalScrollBar()->setValue(static_cast<int>(
        browser_->document()->documentLayout()->blockBoundingRect(block).top()));
  };
  connect(contents_, &QTreeWidget::currentItemChanged, this, show);
  connect(contents_, &QTreeWidget::itemActivated, this, [this, show](QTreeWidgetItem* item) {
    show(item);
    browser_->setFocus();
  });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(contents_);
  layout->addWidget(browser_);
  resize(1000, 820);
  Retranslate();
}

void HelpWindow::Retranslate() {
  setWindowTitle(Tr(VUMO_TEXT("ヘルプ")));
  contents_->setAccessibleName(Tr(VUMO_TEXT("目次")));
  browser_->setAccessibleName(Tr(VUMO_TEXT("ヘルプ")));
  // The page in the window's language: the translation of its own name.
  QFile page(Tr(VUMO_TEXT(":/help/help_ja.html")));
  if (page.open(QIODevice::ReadOnly)) browser_->setHtml(QString::fromUtf8(page.readAll()));
  ListHeadings();
}

// The headings of the second and third level, the third under the second before them.
void HelpWindow::ListHeadings() {
  contents_->clear();
  QTreeWidgetItem* section = nullptr;
  for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level != 2 && level != 3) continue;
    QTreeWidgetItem* item = level == 3 && section ? new QTreeWidgetItem(section)
                                                  : new QTreeWidgetItem(contents_);
    if (level == 2) section = item;
    item->setText(0, block.text());
    item->setData(0, kPositionRole, block.position());
  }
  contents_->expandAll();
}

}  // namespace vumo::qt
