/*
 * Fills a window with one text browser; title and page are set only in Retranslate, which can run
 * again after a language switch.
 */
#include "app/qt/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/qt/language.h"
#include "data/user_text.h"

namespace vumo::qt {

HelpWindow::HelpWindow() {
  setObjectName("Help");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpText");
  browser_->setOpenLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(760, 820);
  Retranslate();
}

void HelpWindow::Retranslate() {
  setWindowTitle(Tr(VUMO_TEXT("ヘルプ")));
  // The page in the window's language: the translation of its own name.
  QFile page(Tr(VUMO_TEXT(":/help/help_ja.html")));
  // If the page cannot be opened, the browser keeps the text it had.
  if (page.open(QIODevice::ReadOnly)) browser_->setHtml(QString::fromUtf8(page.readAll()));
}

}  // namespace vumo::qt
