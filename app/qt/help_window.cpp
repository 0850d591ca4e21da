/*
 * Reads HTML compiled into the program, shows it beside a tree built from its headings, and turns
 * built-in worksheets into PDFs. Each tree item carries the character position of its heading, so
 * moving through the tree scrolls the text without a search. Those positions belong to the text
 * they were taken from, so the tree is rebuilt whenever the text is set. Clicked links come back
 * to the window, which scrolls to an anchor or asks for a file name and prints the worksheet.
 */
#include "app/qt/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "app/qt/language.h"
#include "data/user_text.h"

namespace vumo::qt {
namespace {

constexpr int kPositionRole = Qt::UserRole;

// Links of the help that name a worksheet: "worksheet:depth_en.html".
constexpr char kWorksheetScheme[] = "worksheet";

// A4 at the PDF writer's resolution, less the margins a printer needs.
constexpr int kPdfResolution = 300;
constexpr double kMarginMm = 15;

// Shared by the layout and the writer, so that pages broken at 96 dots per inch have the
// proportions of the PDF's printable area: 210 x 297 mm less 15 mm a side is 180 x 267 mm.
QPageLayout WorksheetPage() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

}  // namespace

HelpWindow::HelpWindow() {
  setObjectName("Help");
  contents_ = new QTreeWidget(this);
  contents_->setObjectName("HelpContents");
  contents_->setHeaderHidden(true);
  contents_->setFixedWidth(240);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpText");
  // Otherwise the browser would try to load a worksheet link as its next page; now a click only
  // raises anchorClicked.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::Follow);
  // Moving through the contents shows each part; Return (or a double click) goes into the
  // text there, where a screen reader reads on.
  const auto show = [this](QTreeWidgetItem* item) {
    // The tree reports null when no item is current, as when it is emptied.
    if (!item) return;
    const QTextBlock block = browser_->document()->findBlock(item->data(0, kPositionRole).toInt());
    QTextCursor cursor(block);
    browser_->setTextCursor(cursor);
    // Setting the cursor scrolls only far enough to make it visible; this brings the heading to
    // the top.
    browser_->verticalScrollBar()->setValue(static_cast<int>(
        browser_->document()->documentLayout()->blockBoundingRect(block).top()));
  };
  connect(contents_, &QTreeWidget::currentItemChanged, this, show);
  connect(contents_, &QTreeWidget::itemActivated, this, [this, show](QTreeWidgetItem* item) {
    // Activating the entry that is already current changes no current item, so the text is brought
    // back here after the reader has scrolled away.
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
  // Must follow setHtml, which makes the old positions meaningless.
  ListHeadings();
}

// The headings of the second and third level, the third under the second before them.
void HelpWindow::ListHeadings() {
  contents_->clear();
  QTreeWidgetItem* section = nullptr;
  for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level != 2 && level != 3) continue;
    // A third-level heading before any second-level one has no section and goes to the top level.
    QTreeWidgetItem* item = level == 3 && section ? new QTreeWidgetItem(section)
                                                  : new QTreeWidgetItem(contents_);
    if (level == 2) section = item;
    item->setText(0, block.text());
    item->setData(0, kPositionRole, block.position());
  }
  contents_->expandAll();
}

void HelpWindow::Follow(const QUrl& link) {
  if (link.scheme() != kWorksheetScheme) {
    browser_->scrollToAnchor(link.fragment());
    return;
  }
  const QString file = link.path();
  // "worksheet:depth_en.html" offers depth_en.pdf; a cancelled dialog gives an empty path.
  const QString path = QFileDialog::getSaveFileName(
      this, Tr(VUMO_TEXT("ワークシートを PDF に保存")), QFileInfo(file).completeBaseName() + ".pdf",
      "PDF (*.pdf)");
  if (path.isEmpty()) return;
  if (!SaveWorksheetPdf(file, path)) {
    QMessageBox::warning(this, Tr(VUMO_TEXT("ヘルプ")),
                         Tr(VUMO_TEXT("ワークシートを %1 に保存できません。")).arg(path));
  }
}

std::unique_ptr<QTextDocument> WorksheetDocument(const QString& file) {
  QFile source(":/help/worksheets/" + file);
  if (!source.open(QIODevice::ReadOnly)) return nullptr;
  auto document = std::make_unique<QTextDocument>();
  document->setHtml(QString::fromUtf8(source.readAll()));
  // The document lays out in the screen's logical pixels, 96 to the inch.
  document->setPageSize(WorksheetPage().paintRectPixels(96).size());
  return document;
}

bool SaveWorksheetPdf(const QString& file, const QString& path) {
  const std::unique_ptr<QTextDocument> document = WorksheetDocument(file);
  if (!document) return false;
  QPdfWriter writer(path);
  writer.setResolution(kPdfResolution);
  writer.setPageLayout(WorksheetPage());
  writer.setTitle(document->metaInformation(QTextDocument::DocumentTitle));
  document->print(&writer);
  return QFileInfo(path).size() > 0;
}

}  // namespace vumo::qt
