// The help window: F1 and the menu open it, in the window's language, with the controls, the
// counters, the keys, the effective energy, the spectra window, the independent random
// numbers and the five lessons of the guide; a switch of language changes it too.
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include "app/qt/help_window.h"
#include "app/qt/language.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

TEST_F(MainWindowTest, F1OpensTheHelpWithItsKeysAndTheLessons) {
  HelpWindow& help = form.helpWindow();
  EXPECT_FALSE(help.isVisible());
  QTest::keyClick(&form, Qt::Key_F1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  EXPECT_EQ(help.windowTitle(), "ヘルプ");
  const QString text = help.browser().toPlainText();
  for (const char* part : {"光子の数ではありません", "半価層", "F5", "Esc", "Ctrl+L", "Ctrl+N",
                           "Ctrl+R", "F1", "授業の手引き", "1. 深さによる減弱",
                           "2. ろ過と線質硬化", "3. スラブの厚さと散乱",
                           "4. スペクトルと単一の実効エネルギー", "Ctrl+E", "スペクトルの窓",
                           "毎回ちがう乱数", "vumo --independent",
                           "5. スラブの中で硬くなるビーム（スペクトルの窓）"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  }
  // The guide quotes its figures: the default beam's effective energy among them.
  EXPECT_TRUE(text.contains("37.68 keV"));
  bool inMenu = false;
  for (QAction* action : form.resultsMenu().actions())
    inMenu |= action->text() == "ヘルプ" && action->shortcut() == QKeySequence(Qt::Key_F1);
  EXPECT_TRUE(inMenu);
}

// The contents list every part and lesson, the lessons under the guide; Return on an entry
// takes the keyboard into the text at its heading.
TEST_F(MainWindowTest, TheHelpsContentsLeadToEachHeading) {
  HelpWindow& help = form.helpWindow();
  QTreeWidget& contents = help.contents();
  EXPECT_EQ(contents.accessibleName(), "目次");
  ASSERT_EQ(contents.topLevelItemCount(), 8);
  EXPECT_EQ(contents.topLevelItem(1)->text(0), "計数");
  QTreeWidgetItem* guide = contents.topLevelItem(7);
  EXPECT_EQ(guide->text(0), "授業の手引き");
  ASSERT_EQ(guide->childCount(), 5);
  help.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  contents.setFocus();
  contents.setCurrentItem(guide->child(2));
  QTest::keyClick(&contents, Qt::Key_Return);
  EXPECT_TRUE(help.browser().hasFocus());
  EXPECT_EQ(help.browser().textCursor().block().text(), "3. スラブの厚さと散乱");
  EXPECT_GT(help.browser().verticalScrollBar()->value(), 0);
}

TEST(HelpInEnglish, TheHelpFollowsTheLanguageSwitch) {
  Translations translations(Language::English);
  Form2 form(1, &translations);
  form.Load(VUMO_PHYSICS_DATA_DIR);
  HelpWindow& help = form.helpWindow();
  EXPECT_EQ(help.windowTitle(), "Help");
  const QString english = help.browser().toPlainText();
  EXPECT_TRUE(english.contains("A guide for teachers"));
  EXPECT_TRUE(english.contains("1. Attenuation with depth"));
  EXPECT_TRUE(english.contains("counts interactions, not photons") ||
              english.contains("the counters count interactions, not photons"));
  EXPECT_FALSE(english.contains(QString::fromUtf8("授業")));
  form.findChild<QAction*>("SwitchLanguage")->trigger();
  EXPECT_EQ(help.windowTitle(), "ヘルプ");
  EXPECT_TRUE(help.browser().toPlainText().contains(QString::fromUtf8("授業の手引き")));
  EXPECT_EQ(help.contents().topLevelItem(7)->text(0), QString::fromUtf8("授業の手引き"));
}

}  // namespace
}  // namespace vumo::qt::testing
