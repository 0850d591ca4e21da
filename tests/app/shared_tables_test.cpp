// The desktop shows every entry of the tables both shells build from: the menu, the
// buttons' keys, the spectra and runs windows, and each control's name, description and
// tooltip. An entry a shell leaves out fails here.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include "app/control/shell_tables.h"
#include "app/qt/form1.h"
#include "app/qt/runs_window.h"
#include "app/qt/spectra_window.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

QKeySequence KeyOf(const char* key) { return QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText); }

// The menu in the window's order, entry by entry; with translations, the language entry
// last after its separator.
TEST(SharedMenu, EveryEntryInItsOrderWithItsCaptionAndKeys) {
  Translations translations(Language::Japanese);
  Form2 form(1, &translations);
  const QList<QAction*> actions = form.resultsMenu().actions();
  ASSERT_EQ(static_cast<std::size_t>(actions.size()), std::size(kMenu));
  for (std::size_t i = 0; i < std::size(kMenu); ++i) {
    const MenuEntry& entry = kMenu[i];
    const QAction& action = *actions[static_cast<int>(i)];
    SCOPED_TRACE(ActionName(entry.action));
    ASSERT_EQ(action.isSeparator(), entry.action == MenuAction::Separator);
    if (action.isSeparator()) continue;
    EXPECT_EQ(action.objectName().toStdString(), ActionName(entry.action));
    EXPECT_EQ(action.text(), entry.caption ? QString::fromUtf8(entry.caption) : QString("English"));
    QList<QKeySequence> keys;
    for (const char* key : entry.keys)
      if (key) keys << KeyOf(key);
    EXPECT_EQ(action.shortcuts(), keys);
    EXPECT_EQ(action.isCheckable(), entry.checkable);
    EXPECT_TRUE(form.actions().contains(&action)) << "its key works anywhere in the window";
  }
}

// Each button key of the table presses its button.
TEST_F(MainWindowTest, EveryButtonKeyPressesItsButton) {
  for (const ButtonKey& key : kButtonKeys) {
    SCOPED_TRACE(key.key);
    QSignalSpy clicked(&Find<QPushButton>(form, key.button), &QPushButton::clicked);
    form.setFocus();
    QTest::keySequence(&form, KeyOf(key.key));
    EXPECT_EQ(clicked.count(), 1);
  }
}

// Every control of both windows says its row's name and description, and shows the tooltip
// the rows give it (a row's own beats its explanation; the effective energy's adds the
// half-value layer once computed).
void ExpectEveryRowExplained(QWidget& window, std::span<const ControlRow> rows,
                             std::span<const ControlExplanation> explanations) {
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget& widget = Find<QWidget>(window, row.name);
    const ControlExplanation* explanation = ExplanationOf(explanations, row.name);
    ASSERT_EQ(explanation != nullptr, NeedsExplanation(row.kind));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&widget);
    if (explanation) {
      ASSERT_NE(spoken, nullptr);
      // A counter or an output is named with the number it shows.
      const QString value = row.kind == Kind::OutputLabel ? static_cast<QLabel&>(widget).text().trimmed() : QString();
      EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(),
                NameWithValue(Tr(explanation->accessibleName).toStdString(), value.toStdString()));
      EXPECT_EQ(spoken->text(QAccessible::Description), Tr(explanation->toolTip));
    }
    const char* tip = ShownToolTip(row, explanations);
    if (!tip) continue;
    if (std::string_view(row.name) == ControlName(Label::Label65)) continue;  // below
    EXPECT_EQ(widget.toolTip(), Tr(tip));
  }
}

TEST(SharedExplanations, EachControlSaysItsRow) {
  for (Language language : {Language::Japanese, Language::English}) {
    SCOPED_TRACE(language == Language::English ? "English" : "Japanese");
    const Translations translations(language);
    Form1 title;
    ExpectEveryRowExplained(title, Form1Controls(), Form1Explanations());
    Form2 form;
    form.Load(VUMO_PHYSICS_DATA_DIR);
    ExpectEveryRowExplained(form, Form2Controls(), Form2Explanations());
    Type(form, "Text6", "0");
    Click(form, "Command1");
    EXPECT_EQ(Find<QWidget>(form, "Label65").toolTip().toStdString(),
              EffectiveEnergyTip(form.state(), TrUtf8));
  }
}

// The spectra window's choices, copy button, hold box and plots as the table gives them.
TEST_F(MainWindowTest, TheSpectraWindowShowsItsTable) {
  // At the layout's scale 1, which the screen of the tests may not hold beside the views.
  SpectraWindow window(form.state(), 1, &form);
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(kSpectraPanel.title) + " – Vumo");
  for (const PanelChoice& choice : kSpectraPanel.choices) {
    SCOPED_TRACE(choice.control.name);
    auto& box = Find<QComboBox>(window, choice.control.name);
    ASSERT_EQ(static_cast<std::size_t>(box.count()), choice.items.size());
    for (std::size_t i = 0; i < choice.items.size(); ++i)
      EXPECT_EQ(box.itemText(static_cast<int>(i)), QString::fromUtf8(choice.items[i]));
    EXPECT_EQ(box.toolTip(), QString::fromUtf8(choice.control.toolTip));
    EXPECT_EQ(box.accessibleName(), QString::fromUtf8(choice.control.text));
  }
  auto& copy = Find<QPushButton>(window, kSpectraPanel.copy.name);
  EXPECT_EQ(copy.text(), QString::fromUtf8(kSpectraPanel.copy.text));
  EXPECT_EQ(copy.toolTip(), QString::fromUtf8(kSpectraPanel.copy.toolTip));
  EXPECT_EQ(copy.accessibleName(), QString::fromUtf8(kSpectraPanel.copy.accessibleName));
  auto& hold = Find<QCheckBox>(window, kSpectraPanel.hold.name);
  EXPECT_EQ(hold.text(), QString::fromUtf8(kSpectraPanel.hold.text));
  EXPECT_EQ(hold.toolTip(), QString::fromUtf8(kSpectraPanel.hold.toolTip));
  EXPECT_EQ(hold.accessibleName(), QString::fromUtf8(kSpectraPanel.hold.accessibleName));
  EXPECT_FALSE(hold.isChecked());
  const SpectraPanel& p = kSpectraPanel;
  for (int cell = 0; cell < 6; ++cell) {
    SCOPED_TRACE(cell);
    auto& plot = Find<QWidget>(window, QString("plot%1").arg(cell).toLatin1().constData());
    EXPECT_EQ(plot.toolTip(), QString::fromUtf8(p.spectra[static_cast<std::size_t>(cell % 3)].toolTip));
    EXPECT_EQ(plot.size(), QSize(p.leftMargin + p.plotWidth + p.rightMargin,
                                 p.topMargin + p.plotHeight + p.bottomMargin));
  }
}

TEST_F(MainWindowTest, TheRunsWindowShowsItsTable) {
  RunsWindow& window = form.runsWindow();
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(kRunsPanel.title));
  for (const PanelControl* control : {&kRunsPanel.copy, &kRunsPanel.clear}) {
    SCOPED_TRACE(control->name);
    auto& button = Find<QPushButton>(window, control->name);
    EXPECT_EQ(button.text(), QString::fromUtf8(control->text));
    EXPECT_EQ(button.toolTip(), QString::fromUtf8(control->toolTip));
  }
  auto& table = Find<QTableWidget>(window, kRunsPanel.table.name);
  EXPECT_EQ(table.toolTip(), QString::fromUtf8(kRunsPanel.table.toolTip));
  EXPECT_EQ(table.accessibleName(), QString::fromUtf8(kRunsPanel.table.accessibleName));
}

}  // namespace
}  // namespace vumo::qt::testing
