// "ヘルプ": the controls, the counters, the keys, the effective energy and the half-value
// layer, the lessons for a class and the teacher's page, in the window's language, shown
// with Qt's own text browser. The texts and the lessons' worksheets are built into the
// program (tools/make_help.py writes them).
// Beside the text, its contents: every heading as an entry of a tree, which a screen reader
// reads and the arrow keys move through, each taking the text to its part.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QTextBrowser;
class QTextDocument;
class QTreeWidget;
class QUrl;

namespace vumo::qt {

class HelpWindow final : public QWidget {
 public:
  HelpWindow();

  // The help in the language Tr gives now.
  void Retranslate();
  QTextBrowser& browser() { return *browser_; }
  QTreeWidget& contents() { return *contents_; }

 private:
  void ListHeadings();
  // A link of the help: a place in it, or a lesson's worksheet to save as a PDF.
  void Follow(const QUrl& link);

  QTextBrowser* browser_ = nullptr;
  QTreeWidget* contents_ = nullptr;
};

// The worksheet file of the built-in worksheets ("depth_en.html"), laid out on A4 pages;
// null when there is none of that name.
std::unique_ptr<QTextDocument> WorksheetDocument(const QString& file);

// Writes the worksheet as a PDF of A4 pages to path; false when it cannot be written.
bool SaveWorksheetPdf(const QString& file, const QString& path);

}  // namespace vumo::qt
