// "ヘルプ": the controls, the counters, the keys, the effective energy and the half-value
// layer, and a guide of lessons for teachers, in the window's language, shown with Qt's own
// text browser. The texts are built into the program (tools/make_help.py writes them).
#pragma once

#include <QWidget>

class QTextBrowser;

namespace vumo::qt {

class HelpWindow final : public QWidget {
 public:
  HelpWindow();

  // The help in the language Tr gives now.
  void Retranslate();
  QTextBrowser& browser() { return *browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace vumo::qt
