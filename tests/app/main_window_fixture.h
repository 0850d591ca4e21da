// The main window after its load sequence, shown, with the shipped data files.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/control/run_control.h"
#include "app/qt/form2.h"
#include "window_driver.h"

namespace vumo::qt::testing {

// A run whose counters stand still for 5 s, or that goes on for 10 s, fails the test and is
// stopped, so that a test waiting on it ends in seconds, not at CTest's timeout; a run that
// Stop cannot end either ends the test program. Even a slow run counts a photon every
// second, and every test's runs end well within 10 s.
inline void WatchRuns(Form2& form) {
  struct Watch {
    std::int64_t counted = -1;
    QElapsedTimer still, running, stopped;
  };
  auto watch = std::make_shared<Watch>();
  watch->still.start();
  watch->running.start();
  auto* timer = new QTimer(&form);
  QObject::connect(timer, &QTimer::timeout, [&form, watch] {
    const ProgramState& state = form.state();
    const std::int64_t counted = state.leftCounters.incident + state.rightCounters.incident;
    if (!Running(state)) {
      watch->running.restart();
      watch->stopped.invalidate();
    }
    if (!Running(state) || counted != watch->counted || QApplication::activeModalWidget()) {
      watch->counted = counted;
      watch->still.restart();
    }
    if (watch->stopped.isValid()) {
      if (watch->stopped.elapsed() < 2000) return;
      std::fputs("the run went on after Stop; the test program ends\n", stderr);
      std::_Exit(1);
    }
    if (watch->still.elapsed() < 5000 && watch->running.elapsed() < 10000) return;
    ADD_FAILURE() << (watch->still.elapsed() >= 5000 ? "the run stood still for 5 s" : "the run went on for 10 s");
    watch->stopped.start();
    Stop(form.state());
  });
  timer->start(250);
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Load(VUMO_PHYSICS_DATA_DIR);
    form.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    WatchRuns(form);
  }

  void Click(const char* name) { testing::Click(form, name); }
  void Type(const char* box, const QString& text) { testing::Type(form, box, text); }
  std::string TextOf(const char* name) { return testing::TextOf(form, name); }
  bool Enabled(const char* name) { return Find<QWidget>(form, name).isEnabled(); }
  bool Ticked(const char* name) { return Find<QCheckBox>(form, name).isChecked(); }
  long Count(const char* label) { return std::stol(TextOf(label)); }

  // Client-area pixels of a view around a point in view units.
  static QRect Around(const PictureSurface& view, double x, double y, int radius = 1) {
    const QPoint at = view.ToPixels(x, y).toPoint();
    return QRect(at - QPoint(radius, radius), at + QPoint(radius, radius));
  }
  static QRect Between(const PictureSurface& view, double x1, double y1, double x2, double y2) {
    return QRect(view.ToPixels(x1, y1).toPoint(), view.ToPixels(x2, y2).toPoint()).normalized();
  }
  static QRect Whole(const PictureSurface& surface) {
    return QRect(QPoint(0, 0), surface.ClientRect().size());
  }

  // Runs action inside a yield of the run, once the left view has counted `photons`. Should
  // an event loop of its own hold the run up, whatever popup it serves is closed after 2 s
  // so that the run, and the test, can go on.
  void OnceCounted(std::int64_t photons, std::function<void()> action) {
    auto* poll = new QTimer(&form);
    QObject::connect(poll, &QTimer::timeout, [this, poll, photons, action] {
      if (form.state().leftCounters.incident < photons) return;
      poll->stop();
      poll->deleteLater();
      QTimer::singleShot(2000, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      });
      action();
    });
    poll->start(0);
  }

  Form2 form;
};

inline const QColor kViewGrey(64, 64, 64);
inline const QColor kLightCyan(0, 255, 255);
inline const QColor kLightRed(255, 0, 0);
inline const QColor kBrightWhite(255, 255, 255);
inline const QColor kGridGrey(128, 128, 128);
inline const QColor kGraphGrey(192, 192, 192);
inline const QColor kBlack(0, 0, 0);

}  // namespace vumo::qt::testing
