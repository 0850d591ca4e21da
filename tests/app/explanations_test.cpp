// What every control says it is, as a user hovering over it and a screen reader see it, in
// both languages; and the language switched in the running window.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <map>
#include <memory>
#include <set>

#include "app/control/control_explanations.h"
#include "app/control/numeric_text.h"
#include "app/control/window_tables.h"
#include "app/qt/form1.h"
#include "app/qt/language.h"
#include "app/qt/runs_window.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

bool HasJapanese(const QString& text) {
  return text.contains(QRegularExpression("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
}

QString Caption(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  return {};
}

struct Spoken {
  QString name, description;
};
Spoken AsAScreenReaderHearsIt(QWidget& widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  if (!accessible) return {};
  return {accessible->text(QAccessible::Name), accessible->text(QAccessible::Description)};
}

// Every control of the table that a user presses, types into or reads, and every such
// widget of the window even outside the table, has a tooltip, a name and a description.
void ExpectEveryControlExplained(QWidget& window, std::span<const ControlRow> rows,
                                 Language language) {
  std::set<QString> needed;
  for (const ControlRow& row : rows)
    if (NeedsExplanation(row.kind)) needed.insert(QString::fromLatin1(row.name));
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        dynamic_cast<PictureSurface*>(widget))
      needed.insert(widget->objectName());
  }
  ASSERT_GT(needed.size(), 1u);
  for (const QString& name : needed) {
    SCOPED_TRACE(name.toStdString());
    QWidget& widget = Find<QWidget>(window, name.toLatin1().constData());
    const Spoken spoken = AsAScreenReaderHearsIt(widget);
    EXPECT_FALSE(widget.toolTip().trimmed().isEmpty());
    EXPECT_FALSE(spoken.name.isEmpty());
    EXPECT_FALSE(spoken.description.isEmpty());
    if (language == Language::English) {
      EXPECT_FALSE(HasJapanese(spoken.name)) << spoken.name.toStdString();
      EXPECT_FALSE(HasJapanese(spoken.description)) << spoken.description.toStdString();
      EXPECT_FALSE(HasJapanese(widget.toolTip())) << widget.toolTip().toStdString();
    }
  }
}

class Explained : public ::testing::TestWithParam<Language> {};

TEST_P(Explained, EveryControlHasATooltipANameAndADescription) {
  const Translations translations(GetParam());
  Form1 title;
  {
    SCOPED_TRACE("Form1");
    ExpectEveryControlExplained(title, Form1Controls(), GetParam());
  }
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  SCOPED_TRACE("Form2");
  ExpectEveryControlExplained(form, Form2Controls(), GetParam());
  // Each row of the explanations names a control of its window.
  for (const ControlExplanation& e : Form2Explanations())
    EXPECT_NE(form.findChild<QWidget*>(e.name), nullptr) << e.name;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Explained,
                         ::testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) {
                           return info.param == Language::English ? "English" : "Japanese";
                         });

// A screen reader names a box by its caption and unit, a counter by its view and quantity,
// and the views by what they draw; the tooltips say what the numbers are.
TEST(ExplainedControls, NamesAsAScreenReaderSaysThem) {
  struct Case {
    Language language;
    const char* control;
    const char* name;
  };
  const Case cases[] = {
      {Language::Japanese, "Text1", "Ｘ線管電圧, kV"},
      {Language::Japanese, "Text11", "被照射体厚, cm"},
      {Language::Japanese, "Label36", "左: 光電効果, 回"},
      {Language::Japanese, "Label42", "右: 透過１次光子, 個"},
      {Language::Japanese, "Picture2", "連続スペクトルＸ線の側面投影図"},
      {Language::English, "Text1", "Tube voltage, kV"},
      {Language::English, "Label36", "Left: photoelectric, interactions"},
      {Language::English, "Picture3", "Graph of the incident spectrum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const Translations translations(c.language);
    Form2 form;
    QWidget& control = Find<QWidget>(form, c.control);
    EXPECT_EQ(AsAScreenReaderHearsIt(control).name, QString::fromUtf8(c.name));
  }
  Form2 form;
  EXPECT_TRUE(Find<QWidget>(form, "Label37").toolTip().contains("光子ではなく相互作用を数えます"));
  EXPECT_TRUE(Find<QWidget>(form, "Label43").toolTip().contains("最後に選ばれた 1 個の光子"));
}

// The effective energy's tooltip gives the half-value layer of the spectrum once computed.
TEST_F(MainWindowTest, TheEffectiveEnergysTooltipGivesTheHalfValueLayer) {
  QWidget& energy = Find<QWidget>(form, "Label65");
  EXPECT_FALSE(energy.toolTip().contains("mmAL"));
  Type("Text6", "0");
  Click("Command1");
  const std::string layer = FormatHalfValueLayer(10 * form.state().spectrum->halfValueLayer);
  EXPECT_TRUE(energy.toolTip().contains(QString::fromStdString("半価層: " + layer + " mmAL")))
      << energy.toolTip().toStdString();
  EXPECT_EQ(energy.accessibleDescription(), energy.toolTip());
  Click("Command3");
  EXPECT_FALSE(energy.toolTip().contains("mmAL"));
}

// What the window shows of every control: its text, font and place.
struct Look {
  QString text, toolTip, name;
  QRect geometry;
  QFont font;
};
std::map<QString, Look> LookOf(QWidget& window) {
  std::map<QString, Look> looks;
  for (const ControlRow& row : Form2Controls()) {
    QWidget& widget = Find<QWidget>(window, row.name);
    // The numbers of a run are not the language's.
    const bool number = row.kind == Kind::OutputLabel || row.kind == Kind::TextBox;
    // The effective energy's tooltip adds the half-value layer of the run on a line of its own.
    // An output's name holds its number between its caption and unit, in place of ", ".
    QString name = widget.accessibleName();
    if (row.kind == Kind::OutputLabel && !Caption(widget).trimmed().isEmpty())
      name.replace(' ' + Caption(widget).trimmed() + ' ', ", ");
    looks[row.name] = {number ? QString() : Caption(widget), widget.toolTip().section('\n', 0, 0),
                       name, widget.geometry(), widget.font()};
  }
  return looks;
}

void ExpectSameLook(const std::map<QString, Look>& switched, const std::map<QString, Look>& fresh) {
  ASSERT_EQ(switched.size(), fresh.size());
  for (const auto& [name, look] : fresh) {
    SCOPED_TRACE(name.toStdString());
    const Look& other = switched.at(name);
    EXPECT_EQ(other.text.toStdString(), look.text.toStdString());
    EXPECT_EQ(other.toolTip.toStdString(), look.toolTip.toStdString());
    EXPECT_EQ(other.name.toStdString(), look.name.toStdString());
    EXPECT_EQ(other.geometry, look.geometry);
    EXPECT_EQ(other.font.toString().toStdString(), look.font.toString().toStdString());
  }
}

// "English" in the menu of a running Japanese window switches every text at once, and
// the window then looks as if it had been opened in English; "日本語" switches back.
TEST(LanguageSwitch, InTheMiddleOfARunEveryTextChangesAtOnce) {
  Translations translations(Language::Japanese);
  Form2 form(1, &translations);
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto entry = [&]() -> QAction& {
    return *form.findChild<QAction*>("SwitchLanguage");
  };
  ASSERT_EQ(entry().text(), "English");

  std::map<QString, Look> english, japaneseAgain;
  QString runningTitle, runsTitle;
  Click(form, "Check1");
  QTimer::singleShot(300, [&] {
    entry().trigger();
    form.PresentFrame();
    english = LookOf(form);
    runningTitle = form.windowTitle();
    runsTitle = form.runsWindow().windowTitle();
    EXPECT_EQ(entry().text(), "日本語");
    entry().trigger();
    japaneseAgain = LookOf(form);
    entry().trigger();  // English again, to the end of the run
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  Click(form, "Command1");
  EXPECT_TRUE(runningTitle.startsWith("Running ")) << runningTitle.toStdString();
  EXPECT_EQ(runsTitle, "Runs");
  EXPECT_EQ(form.resultsMenu().actions().first()->text(), "Copy results");
  EXPECT_EQ(Find<QTableWidget>(form.runsWindow(), "RunsTable").item(0, 14)->text(), "stopped");

  translations.Use(Language::Japanese);
  Form2 japanese;
  ExpectSameLook(japaneseAgain, LookOf(japanese));
  translations.Use(Language::English);
  Form2 openedInEnglish;
  ExpectSameLook(english, LookOf(openedInEnglish));
}

}  // namespace
}  // namespace vumo::qt::testing
