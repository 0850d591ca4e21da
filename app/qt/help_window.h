// "ヘルプ": the controls, the counters, the keys, the effective energy and the half-value
// layer, and a guide of lessons for teachers, in the window's language, shown with Qt's own
// text browser. The texts are built into the program (tools/make_help.py writes them).
// Beside the text, its contents: every heading as an entry of a tree, which a screen reader
// reads and the arrow keys move through, each taking the text to its part.
#pragma once

#include <QWidget>

class QTextBrowser;
class QTreeWidget;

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

  QTextBrowser* browser_ = nullptr;
  QTreeWidget* contents_ = nullptr;
};

}  // namespace vumo::qt
