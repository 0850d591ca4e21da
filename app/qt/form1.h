// The title window: the series title and the product name in shadowed italic letters, a
// line saying what the program compares, and "OK" and "Exit". Nothing is read or computed
// until "OK" creates the main window.
#pragma once

#include <QWidget>
#include <memory>

#include "app/qt/language.h"
#include "app/qt/screen_fit.h"

namespace vumo::qt {

class Form2;

class Form1 final : public QWidget {
 public:
  // Both windows laid out at the screen's fit; translations: the program's, for the main
  // window's language entry; independentRandom: the main window's generator seeded from the
  // system's entropy.
  explicit Form1(ScreenFit fit = {}, Translations* translations = nullptr, bool independentRandom = false);
  ~Form1() override;

  void ShowCentred();

  // The main window once "OK" has opened it; null before.
  Form2* mainWindow() const { return mainWindow_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // "OK": the main window runs its load sequence, is shown, and this window hides for good.
  void OpenMainWindow();

  ScreenFit fit_;
  Translations* translations_ = nullptr;
  bool independentRandom_ = false;
  std::unique_ptr<Form2> mainWindow_;
};

}  // namespace vumo::qt
