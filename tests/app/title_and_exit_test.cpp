// The title window, and how the program ends: Exit and closing the main window in the
// middle of a run, Exit on the title window, a data file that cannot be read. Each end
// runs in a child process (a death test) and its exit status is checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/qt/form1.h"
#include "app/qt/form2.h"
#include "window_driver.h"

namespace vumo::qt::testing {
namespace {

// Status codes by which a child tells what went wrong before it could end as expected.
constexpr int kNotMidRun = 3;
constexpr int kDidNotEnd = 4;
constexpr int kWrongMessage = 5;
constexpr int kMainWindowShown = 6;

// The working directory for one scope: the program reads its data files from there.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const QString& path) : previous_(QDir::currentPath()) {
    QDir::setCurrent(path);
  }
  ~WorkingDirectory() { QDir::setCurrent(previous_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  QString previous_;
};

TEST(TitleWindow, IsAFramelessToolWindowWithTheProductName) {
  Form1 title;
  title.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
  EXPECT_EQ(title.objectName(), "Form1");
  EXPECT_TRUE(title.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(title.windowType(), Qt::Tool);  // no task-bar entry
  EXPECT_EQ(title.size(), QSize(781, 527));
  EXPECT_EQ(TextOf(title, "Label4"), "Vumo");
  EXPECT_EQ(TextOf(title, "Label1"), "Lorvane");
  EXPECT_EQ(TextOf(title, "Label5"), "Vumo " VUMO_VERSION);
  EXPECT_EQ(Find<QWidget>(title, "Command1").geometry(), QRect(192, 360, 169, 57));
  EXPECT_EQ(Find<QWidget>(title, "Label3").pos(), QPoint(336, 136));
  EXPECT_EQ(title.mainWindow(), nullptr);  // nothing loaded yet
}

TEST(TitleWindow, OkOpensTheLoadedMainWindowAndHidesItself) {
  const WorkingDirectory data(VUMO_PHYSICS_DATA_DIR);
  Form1 title;
  title.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
  Click(title, "Command1");

  ASSERT_NE(title.mainWindow(), nullptr);
  EXPECT_TRUE(title.mainWindow()->isVisible());
  EXPECT_FALSE(title.isVisible());
  EXPECT_EQ(TextOf(*title.mainWindow(), "Text11"), "20");
  EXPECT_EQ(TextOf(*title.mainWindow(), "Label39"), "0");
}

// Data files that pass every check but are not the shipped ones: the main window opens on
// them, and a message box over it names the file. The shipped files open without one.
TEST(TitleWindow, EditedDataFilesAreUsedAndNamedOnceTheMainWindowOpens) {
  QTemporaryDir edited;
  const QDir shipped(VUMO_PHYSICS_DATA_DIR);
  ASSERT_TRUE(QFile::copy(shipped.filePath("ICRU.dat"), QDir(edited.path()).filePath("ICRU.dat")));
  QFile original(shipped.filePath("Mus_Vumo.dat"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = original.readAll().split('\n');
  QList<QByteArray> row = lines[99].split(' ');  // 50 keV: air's weight 0.1 % higher
  row[4] = QByteArray::number(row[4].toDouble() * 1.001, 'e', 6);
  lines[99] = row.join(' ');
  QFile copy(QDir(edited.path()).filePath("Mus_Vumo.dat"));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(lines.join('\n'));
  copy.close();

  for (const QString& folder : {QString(VUMO_PHYSICS_DATA_DIR), edited.path()}) {
    SCOPED_TRACE(folder.toStdString());
    const WorkingDirectory data(folder);
    Form1 title;
    title.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
    Click(title, "Command1");
    // The notice opens with the main window, in the same press, or not at all.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    const QString notice = box ? box->text() : QString();
    if (box) box->accept();
    ASSERT_NE(title.mainWindow(), nullptr);
    EXPECT_TRUE(title.mainWindow()->isVisible());
    if (folder == edited.path()) {
      EXPECT_TRUE(notice.contains("\"Mus_Vumo.dat\" は配布時のものから変更されています")) << notice.toStdString();
      EXPECT_FALSE(notice.contains("ICRU.dat")) << notice.toStdString();
    } else {
      EXPECT_EQ(notice, "");
    }
  }
}

// A slow-motion run that would go on for minutes, and action pressed 300 ms into it.
void EndMidRun(const std::function<void(Form2&)>& action) {
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.ShowCentred();
  Click(form, "Check1");
  During(300, [&] {
    if (form.state().nestedStarts != 1) std::_Exit(kNotMidRun);
    action(form);
  });
  Click(form, "Command1");
  std::_Exit(kDidNotEnd);
}

// The child's whole life, from start-up to its end, against the minutes its run would take.
constexpr qint64 kPromptEndMs = 10000;

TEST(ProgramEnd, ExitInTheMiddleOfARunEndsAtOnceWithStatusZero) {
  QElapsedTimer clock;
  clock.start();
  EXPECT_EXIT(EndMidRun([](Form2& form) { Click(form, "Command2"); }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_LT(clock.elapsed(), kPromptEndMs);
}

TEST(ProgramEnd, ClosingTheMainWindowInTheMiddleOfARunEndsAtOnceWithStatusZero) {
  QElapsedTimer clock;
  clock.start();
  EXPECT_EXIT(EndMidRun([](Form2& form) { form.close(); }), ::testing::ExitedWithCode(0), "");
  EXPECT_LT(clock.elapsed(), kPromptEndMs);
}

TEST(ProgramEnd, ExitOnTheTitleWindowEndsEvenWithoutDataFiles) {
  EXPECT_EXIT(
      {
        QTemporaryDir empty;
        const WorkingDirectory noData(empty.path());
        Form1 title;
        title.ShowCentred();
        Click(title, "Command2");
        std::_Exit(kDidNotEnd);
      },
      ::testing::ExitedWithCode(0), "");
}

// "OK" with no data files: the failure named in a message box and on stderr, the main
// window never shown, and the program ends with a failure status.
TEST(ProgramEnd, MissingDataFileIsReportedAndEndsWithoutTheMainWindow) {
  EXPECT_EXIT(
      {
        QTemporaryDir empty;
        const WorkingDirectory noData(empty.path());
        Form1 title;
        title.ShowCentred();
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) return;
          if (!box->text().contains("ICRU.dat")) std::_Exit(kWrongMessage);
          for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "Form2" && window->isVisible()) {
              std::_Exit(kMainWindowShown);
            }
          }
          box->accept();
        });
        watcher.start(10);
        During(0, [&] { Click(title, "Command1"); });
        std::_Exit(QApplication::exec());
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "ICRU\\.dat");
}

}  // namespace
}  // namespace vumo::qt::testing
