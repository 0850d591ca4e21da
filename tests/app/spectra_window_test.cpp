// The spectra window beside the main window: opened from the menu, brought up to date
// while a run goes on, emptied by Clear and Reset, its figures those of the core, in both
// languages and at the small-screen scale.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "app/control/results_table.h"
#include "app/control/spectra_plot.h"
#include "app/qt/language.h"
#include "app/qt/spectra_window.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

// Drives the real main window, reads the spectra window through its labels and compares them with
// figures computed anew from the form's state. Steps meant for the middle of a run are queued with
// OnceCounted before Start is clicked, since that click returns only once the run is over; they
// note what they see in locals, which are checked afterwards. Where labels are read after a run or
// a button, a short qWait first lets the event loop bring them up to date. Cells count from 0 to
// 5, and the number picks both the label and the spectrum expected in it.
constexpr int kCells = 6;

class SpectraWindowTest : public MainWindowTest {
 protected:
  // The menu's entry by its caption, chosen with the mouse.
  void ChooseFromMenu(const QString& caption) {
    QWidget& graph = Find<QWidget>(form, "Picture3");
    const QPoint at = graph.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, graph.mapToGlobal(at));
    // sendEvent delivers synchronously, so the menu is already open and laid out when the entry's
    // position is asked for below.
    QApplication::sendEvent(&graph, &event);
    QMenu& menu = form.resultsMenu();
    for (QAction* action : menu.actions()) {
      if (action->text() != caption) continue;
      QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(action).center());
      return;
    }
    // Reached only if no caption matched exactly, in the language the window was built in. FAIL
    // returns from this helper alone; the calling test goes on.
    FAIL() << "no menu entry " << caption.toStdString();
  }
  // The spectra window must exist by now, through ChooseFromMenu or ShowSpectra, as the pointer is
  // dereferenced unchecked.
  QString Figures(int cell) {
    return Find<QLabel>(*form.spectraWindow(), QString("figures%1").arg(cell).toLatin1()).text();
  }
};

TEST_F(SpectraWindowTest, OpenedFromTheMenuDuringARunItFollowsTheRun) {
  Type("Text6", "3000");
  QString early, later;
  bool openDuringRun = false;
  OnceCounted(100, [&] {
    ChooseFromMenu("スペクトル");
    openDuringRun = form.spectraWindow() && form.spectraWindow()->isVisible() &&
                    form.state().nestedStarts == 1;
  });
  OnceCounted(1000, [&] { early = Figures(0); });
  OnceCounted(2000, [&] { later = Figures(0); });
  Click("Command1");
  ASSERT_TRUE(openDuringRun);
  EXPECT_NE(early, later) << "the entrance figures stood still during the run";
  EXPECT_EQ(form.spectraWindow()->windowTitle(), "スペクトル – Vumo");

  // At the end, every cell shows the core's own summary of its spectrum.
  const auto expectTheCoreFigures = [this] {
    const View views[] = {View::Left, View::Left, View::Left, View::Right, View::Right, View::Right};
    for (int cell = 0; cell < kCells; ++cell) {
      SCOPED_TRACE(cell);
      const SpectrumPlot plot = PlotSpectrum(form.state().tables, form.state().Spectra(views[cell]),
                                             kBeamSpectra[cell % 3], false, false);
      QStringList lines;
      for (const std::string& line : SummaryLines(plot.summary, TrUtf8)) lines << QString::fromStdString(line);
      EXPECT_EQ(Figures(cell), lines.join('\n'));
    }
  };
  expectTheCoreFigures();
  EXPECT_TRUE(Figures(0).startsWith("光子数 3000\n"));
  EXPECT_TRUE(Figures(0).contains("半価層 ")) << Figures(0).toStdString();
  EXPECT_FALSE(Figures(0).contains("－")) << "3000 photons give a half-value layer";
  EXPECT_TRUE(Figures(1).contains("個未満")) << "a few dozen transmitted primaries give none";

  for (const char* button : {"Command4", "Command3"}) {  // Clear, then Reset
    SCOPED_TRACE(button);
    Click("Command1");
    QTest::qWait(20);
    EXPECT_FALSE(Figures(0).startsWith("光子数 0\n"));
    Click(button);
    QTest::qWait(20);
    for (int cell = 0; cell < kCells; ++cell) {
      EXPECT_TRUE(Figures(cell).startsWith("光子数 0\n平均エネルギー －\n")) << Figures(cell).toStdString();
    }
    expectTheCoreFigures();
  }
}

TEST_F(SpectraWindowTest, ItsChoicesRescaleTheAxisAndCopyGivesTheCoresTable) {
  Type("Text6", "500");
  Click("Command1");
  SpectraWindow& window = form.ShowSpectra();
  auto& scale = Find<QComboBox>(window, "scaleChoice");
  auto& axis = Find<QComboBox>(window, "axisChoice");
  EXPECT_FALSE(window.fractionOfIncident());
  EXPECT_FALSE(window.logarithmic());
  // The beam's effective energy and half-value layer, in type twice the window's.
  auto& beam = Find<QLabel>(window, "beamLine");
  EXPECT_EQ(beam.text(), "実効エネルギー 37.68 keV、半価層 3.96 mmAL");
  EXPECT_EQ(beam.font().pixelSize(), 2 * window.font().pixelSize());
  const QImage counts = window.grab().toImage();
  scale.setCurrentIndex(1);
  axis.setCurrentIndex(1);
  EXPECT_TRUE(window.fractionOfIncident());
  EXPECT_TRUE(window.logarithmic());
  EXPECT_NE(window.grab().toImage(), counts);
  for (QWidget* control : std::initializer_list<QWidget*>{&scale, &axis, &Find<QWidget>(window, "copySpectra"),
                                                          &Find<QWidget>(window, "plot0")}) {
    EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
  }

  QGuiApplication::clipboard()->clear();
  Click("Command1");  // more photons, then the copy
  QTest::mouseClick(&Find<QWidget>(window, "copySpectra"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), FormatSpectraTable(form.state(), TrUtf8));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("\n光子数\t1000\t"));
}

// The tab-separated table as rows of cells.
std::vector<QStringList> Cells(const QString& table) {
  std::vector<QStringList> rows;
  for (const QString& line : table.split('\n', Qt::SkipEmptyParts))
    rows.push_back(line.split('\t'));
  return rows;
}

// Hold, as a teacher compares 0 mm with 2 mm of aluminium: the first run's spectra stay in
// every panel while the second run is drawn, on an axis that holds both, and the copy adds
// them beside the live ones; unticked, they are gone.
TEST_F(SpectraWindowTest, HoldKeepsOneRunsSpectraUnderTheNextOnTheSameAxis) {
  Type("Text6", "2000");
  Type("Text11", "5");
  Type("Text3", "0");
  Click("Command1");
  SpectraWindow& window = form.ShowSpectra();
  const ViewSpectra first[] = {form.state().leftSpectra, form.state().rightSpectra};
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(&Find<QWidget>(window, "copySpectra"), Qt::LeftButton);
  const std::vector<QStringList> firstCopy = Cells(QGuiApplication::clipboard()->text());
  auto& hold = Find<QCheckBox>(window, "holdSpectra");
  hold.click();
  ASSERT_TRUE(hold.isChecked());

  // Reset, which unlocks the conditions: the live spectra empty, the held ones stay.
  Click("Command3");
  Type("Text6", "2000");
  Type("Text11", "5");
  Type("Text3", "2");
  Click("Command1");
  ASSERT_EQ(form.state().runs.rows().back().conditions.aluminiumFilter, 2);
  const auto expectHeldFirstRun = [&] {
    for (std::size_t cell = 0; cell < kCells; ++cell) {
      SCOPED_TRACE(cell);
      const SpectrumPlot& shown = window.ShownPlot(cell);
      ASSERT_TRUE(shown.hasHeld);
      const View view = cell < 3 ? View::Left : View::Right;
      const ViewSpectra& now = form.state().Spectra(view);
      const BeamSpectrum which = kBeamSpectra[cell % 3];
      const double held =
          window.fractionOfIncident() ? double(first[cell / 3].entrance.photons) : 1;
      const double live = window.fractionOfIncident() ? double(now.entrance.photons) : 1;
      for (int bin = 1; bin <= kBins; ++bin) {
        ASSERT_EQ(shown.held[bin], double(SpectrumOf(first[cell / 3], which).counts[bin]) / held)
            << bin;
        ASSERT_EQ(shown.values[bin], double(SpectrumOf(now, which).counts[bin]) / live) << bin;
        // Both on the axis, none cut off at the top or lost below the bottom.
        for (double value : {shown.held[bin], shown.values[bin]}) {
          EXPECT_LE(value, shown.axis.top) << bin;
          if (value > 0) {
            EXPECT_GT(value, shown.axis.bottom) << bin;
          }
        }
      }
    }
  };
  expectHeldFirstRun();
  EXPECT_NE(window.ShownPlot(0).held, window.ShownPlot(0).values) << "the second run is another";
  // On the logarithmic axis as fractions, too: the six panels' shared decades hold both.
  Find<QComboBox>(window, "scaleChoice").setCurrentIndex(1);
  Find<QComboBox>(window, "axisChoice").setCurrentIndex(1);
  expectHeldFirstRun();
  EXPECT_EQ(window.ShownPlot(0).axis.bottom, window.ShownPlot(4).axis.bottom);

  // The copy: the held spectra's six columns after the live six, as the first run copied.
  QTest::mouseClick(&Find<QWidget>(window, "copySpectra"), Qt::LeftButton);
  const std::vector<QStringList> copy = Cells(QGuiApplication::clipboard()->text());
  ASSERT_EQ(copy.size(), firstCopy.size());
  EXPECT_EQ(copy[0][7], "保持 連続スペクトルＸ線：入射");
  for (std::size_t row = 1; row < copy.size(); ++row) {
    ASSERT_EQ(copy[row].size(), 13);
    EXPECT_EQ(copy[row].mid(7), firstCopy[row].mid(1)) << row;
  }

  hold.click();
  for (std::size_t cell = 0; cell < kCells; ++cell) EXPECT_FALSE(window.ShownPlot(cell).hasHeld);
  QTest::mouseClick(&Find<QWidget>(window, "copySpectra"), Qt::LeftButton);
  EXPECT_EQ(Cells(QGuiApplication::clipboard()->text())[1].size(), 7);
}

// Ticked during a run, Hold keeps the spectra that run ends with, not the part it had reached.
TEST_F(SpectraWindowTest, HoldTickedDuringARunKeepsTheRunsEnd) {
  Type("Text6", "3000");
  SpectraWindow& window = form.ShowSpectra();
  bool heldDuringRun = true;
  OnceCounted(500, [&] { Find<QCheckBox>(window, "holdSpectra").click(); });
  OnceCounted(1500, [&] { heldDuringRun = window.ShownPlot(0).hasHeld; });
  Click("Command1");
  EXPECT_FALSE(heldDuringRun);
  const SpectrumPlot& shown = window.ShownPlot(0);
  ASSERT_TRUE(shown.hasHeld);
  EXPECT_EQ(shown.held, shown.values);
  double photons = 0;
  for (int bin = 1; bin <= kBins; ++bin) photons += shown.held[bin];
  EXPECT_EQ(photons, 3000);
}

// Opened small beside the views, the window is zoomed with the main window's keys: laid out
// anew at a tenth more, with the class's choices, the held run and its figures kept, and
// back to its size a tenth less.
TEST_F(SpectraWindowTest, TheZoomKeysPressedInItZoomItWithItsChoicesAndHold) {
  Type("Text6", "1000");
  Click("Command1");
  SpectraWindow& window = form.ShowSpectra();
  window.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &window);
  window.SetScale(0.3);
  Find<QComboBox>(window, "axisChoice").setCurrentIndex(1);
  Find<QCheckBox>(window, "holdSpectra").click();
  const QSize before = window.size();
  const QSize plotBefore = Find<QWidget>(window, "plot0").size();
  const QString figures = Figures(0);
  const QSize mainWindow = form.size();

  QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Plus));
  EXPECT_DOUBLE_EQ(window.scale(), 0.4);
  EXPECT_EQ(form.size(), mainWindow) << "the main window zoomed too";
  EXPECT_GT(window.size().width(), before.width() * 1.1);
  EXPECT_GT(Find<QWidget>(window, "plot0").width(), plotBefore.width() * 1.1);
  EXPECT_EQ(Find<QComboBox>(window, "axisChoice").currentIndex(), 1);
  EXPECT_TRUE(Find<QCheckBox>(window, "holdSpectra").isChecked());
  EXPECT_TRUE(window.ShownPlot(0).hasHeld);
  EXPECT_EQ(Figures(0), figures);
  EXPECT_EQ(window.windowTitle(), "スペクトル – Vumo");
  EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));

  QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_DOUBLE_EQ(window.scale(), 0.3);
  EXPECT_EQ(window.size(), before);
  EXPECT_EQ(Find<QWidget>(window, "plot0").size(), plotBefore);

  // As far as the screen holds it, and no further.
  for (int press = 0; press < 10; ++press)
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Equal));
  EXPECT_GT(window.scale(), 0.3);
  EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
  EXPECT_EQ(form.size(), mainWindow);
}

TEST(EnglishSpectraWindow, SpeaksEnglishAndOpensWithItsShortcut) {
  // Declared before the form, so it is in place while the captions are made and is destroyed after
  // the form.
  const Translations english(Language::English);
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::keySequence(&Find<QWidget>(form, "Command1"), QKeySequence(Qt::CTRL | Qt::Key_E));
  SpectraWindow* window = form.spectraWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Spectra – Vumo");
  EXPECT_EQ(Find<QLabel>(*window, "figures0").text(), "Photons 0\nMean energy –\nHVL – (fewer than 1000 photons)");
  EXPECT_TRUE(Find<QLabel>(*window, "note").text().startsWith("The half-value layer is given only"));
  EXPECT_EQ(Find<QComboBox>(*window, "axisChoice").itemText(1), "Logarithmic");
  // actions() returns a list by value; keeping it in a variable makes begin and end belong to the
  // same list.
  const auto entries = form.resultsMenu().actions();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](QAction* a) {
    return a->text() == "Independent random numbers" && a->isCheckable() && !a->isChecked();
  }));
  window->grab().save(QDir::temp().filePath("vumo-spectra-en.png"));
}

// Laid out at a factor below 1 (the main window's on a small screen, or smaller where only
// that holds it beside the views), the spectra window keeps its proportions.
TEST(SmallScreenSpectraWindow, KeepsItsProportionsAtAFactor) {
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  QSize sizes[2];
  for (int i = 0; i < 2; ++i) {
    SpectraWindow window(form.state(), i == 0 ? 1.0 : 0.7, &form);
    sizes[i] = window.sizeHint();
    if (i == 0) window.grab().save(QDir::temp().filePath("vumo-spectra-ja.png"));
  }
  EXPECT_LT(sizes[1].width(), sizes[0].width() * 0.8);
  EXPECT_LT(sizes[1].height(), sizes[0].height() * 0.8);
  EXPECT_GT(sizes[1].width(), sizes[0].width() * 0.6);
}

}  // namespace
}  // namespace vumo::qt::testing
