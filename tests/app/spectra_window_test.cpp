// The spectra window beside the main window: opened from the menu, brought up to date
// while a run goes on, emptied by Clear and Reset, its figures those of the core, in both
// languages and at the small-screen scale.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTimer>

#include "app/control/results_table.h"
#include "app/control/spectra_plot.h"
#include "app/qt/language.h"
#include "app/qt/spectra_window.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

constexpr int kCells = 6;

class SpectraWindowTest : public MainWindowTest {
 protected:
  // The menu's entry by its caption, chosen with the mouse.
  void ChooseFromMenu(const QString& caption) {
    QWidget& graph = Find<QWidget>(form, "Picture3");
    const QPoint at = graph.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, graph.mapToGlobal(at));
    QApplication::sendEvent(&graph, &event);
    QMenu& menu = form.resultsMenu();
    for (QAction* action : menu.actions()) {
      if (action->text() != caption) continue;
      QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(action).center());
      return;
    }
    FAIL() << "no menu entry " << caption.toStdString();
  }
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
  QTest::qWait(50);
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

TEST(EnglishSpectraWindow, SpeaksEnglishAndOpensWithItsShortcut) {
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
  const auto entries = form.resultsMenu().actions();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](QAction* a) {
    return a->text() == "Independent random numbers" && a->isCheckable() && !a->isChecked();
  }));
  window->grab().save(QDir::temp().filePath("vumo-spectra-en.png"));
}

// On a small screen the spectra window is laid out at the main window's scale.
TEST(SmallScreenSpectraWindow, FollowsTheMainWindowsScale) {
  QSize sizes[2];
  for (int i = 0; i < 2; ++i) {
    Form2 form(i == 0 ? 1.0 : 0.7);
    form.Load(VUMO_PHYSICS_DATA_DIR);
    SpectraWindow& window = form.ShowSpectra();
    QTest::qWait(10);
    sizes[i] = window.size();
    if (i == 0) window.grab().save(QDir::temp().filePath("vumo-spectra-ja.png"));
  }
  EXPECT_LT(sizes[1].width(), sizes[0].width() * 0.8);
  EXPECT_LT(sizes[1].height(), sizes[0].height() * 0.8);
  EXPECT_GT(sizes[1].width(), sizes[0].width() * 0.6);
}

}  // namespace
}  // namespace vumo::qt::testing
