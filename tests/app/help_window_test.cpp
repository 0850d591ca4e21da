// The help window: F1 and the menu open it, in the window's language, with the controls, the
// counters, the keys, the effective energy, the spectra window, the independent random
// numbers and the five lessons of the guide; a switch of language changes it too.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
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
  // The parts, screen readers and the keyboard, what Vumo leaves out, the guide and the
  // teacher's page.
  ASSERT_EQ(contents.topLevelItemCount(), 11);
  EXPECT_EQ(contents.topLevelItem(1)->text(0), "計数");
  QTreeWidgetItem* guide = contents.topLevelItem(9);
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
  EXPECT_EQ(help.contents().topLevelItem(9)->text(0), QString::fromUtf8("授業の手引き"));
}

// Every lesson prints on one A4 page in both languages, the teacher's copy with the model
// answers and the class's copy with room to write instead; and a worksheet saves as a PDF.
TEST(Worksheets, EachLessonIsOnePageAndTheClassCopyHasNoAnswers) {
  const QStringList files = QDir(":/help/worksheets").entryList();
  ASSERT_EQ(files.size(), 5 * 2 * 2);  // five lessons, two languages, two copies
  for (const QString& file : files) {
    const auto document = WorksheetDocument(file);
    ASSERT_TRUE(document) << file.toStdString();
    EXPECT_EQ(document->pageCount(), 1) << file.toStdString();
    const bool teacher = file.endsWith("_teacher.html");
    const QString text = document->toPlainText();
    const bool answers = text.contains("Model answer") || text.contains(QString::fromUtf8("解答例"));
    EXPECT_EQ(answers, teacher) << file.toStdString();
  }
  QTemporaryDir folder;
  const QString pdf = folder.filePath("depth_ja.pdf");
  ASSERT_TRUE(SaveWorksheetPdf("depth_ja.html", pdf));
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
  EXPECT_FALSE(SaveWorksheetPdf("no_such_lesson.html", pdf));
}

}  // namespace
}  // namespace vumo::qt::testing
