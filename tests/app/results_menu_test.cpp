// The context menu of the main window and its shortcuts: the results table on the
// clipboard, the picture saved as a PNG or copied, and a run that goes on while the menu
// or the file dialog is open.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <vector>

#ifndef _WIN32
#include <sys/statvfs.h>
#endif

#include "app/control/results_table.h"
#include "app/qt/language.h"
#include "app/qt/spectra_window.h"
#include "main_window_fixture.h"
#include "support/results_table_reader.h"

namespace vumo::qt::testing {
namespace {

using vumo::testing::CounterRow;
using vumo::testing::ExpectSameCounters;
using vumo::testing::ParseResultsTable;
using vumo::testing::ReadResults;

class ResultsMenuTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    QGuiApplication::clipboard()->clear();
  }

  // A right click on a control, with the context-menu event the window system sends with it.
  void RightClick(const char* name) {
    QWidget& control = Find<QWidget>(form, name);
    const QPoint at = control.rect().center();
    QTest::mousePress(&control, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, control.mapToGlobal(at));
    QApplication::sendEvent(&control, &event);
    QTest::mouseRelease(&control, Qt::RightButton, Qt::NoModifier, at);
  }
  void Press(const char* focused, QKeySequence keys) {
    QWidget& control = Find<QWidget>(form, focused);
    control.setFocus();
    QTest::keySequence(&control, keys);
  }
  // Pastes the file's path over the offered name and presses Enter (typing it would open
  // the name completer's popup, which takes the Enter).
  static void SaveAs(QFileDialog& dialog, const QString& path) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  }
  static QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

  QMenu& menu() { return form.resultsMenu(); }
};

TEST_F(ResultsMenuTest, CopyResultsPutsTheRunsTableOnTheClipboard) {
  Type("Text6", "40");
  Click("Command1");
  RightClick("Label39");
  ASSERT_TRUE(menu().isVisible());
  QAction* copy = menu().actions().at(0);
  EXPECT_EQ(copy->text(), "結果をコピー");
  EXPECT_EQ(copy->shortcut(), QKeySequence::Copy);
  QTest::mouseClick(&menu(), Qt::LeftButton, Qt::NoModifier,
                    menu().actionGeometry(copy).center());
  EXPECT_FALSE(menu().isVisible());

  const ReadResults read = ParseResultsTable(ClipboardText().toStdString());
  ExpectSameCounters(read.View(&CounterRow::left), form.state().leftCounters);
  ExpectSameCounters(read.View(&CounterRow::right), form.state().rightCounters);
  ASSERT_EQ(read.histogram.size(), static_cast<std::size_t>(kBins));
  for (int bin = 1; bin <= kBins; ++bin) {
    EXPECT_EQ(read.histogram[bin - 1].second, form.state().EnergyHistogram[bin]);
  }
  EXPECT_EQ(read.conditions.at("光子対の数"), "40");
  EXPECT_EQ(std::stod(read.conditions.at("実効エネルギー (keV)")),
            form.state().spectrum->EffectiveEnergy);
}

// Ctrl+C copies the results wherever the focus is, except in a text box, where it copies
// the box's selected text as usual.
TEST_F(ResultsMenuTest, CtrlCCopiesTheResultsOutsideTheTextBoxes) {
  Type("Text6", "3");
  Click("Command1");
  Press("Command1", QKeySequence::Copy);
  EXPECT_TRUE(ClipboardText().startsWith("Ｘ線管電圧 (kV)\t100\n")) << ClipboardText().toStdString();

  QGuiApplication::clipboard()->clear();
  auto& box = Find<QLineEdit>(form, "Text6");
  box.setFocus();
  box.selectAll();
  QTest::keySequence(&box, QKeySequence::Copy);
  EXPECT_EQ(ClipboardText(), "3");
}

TEST_F(ResultsMenuTest, SavedPictureIsTheWholeWindowPixelForPixel) {
  Type("Text6", "20");
  Click("Command1");
  const QTemporaryDir folder;
  QString offered;
  bool answered = false;
  During(0, [&] {
    auto* dialog = form.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    offered = dialog->selectedFiles().value(0);
    SaveAs(*dialog, folder.filePath("run.png"));
    answered = true;
  });
  Press("Command1", QKeySequence::Save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000))
      << "the save dialog was not answered";

  EXPECT_TRUE(QRegularExpression("/vumo-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.png$").match(offered).hasMatch())
      << offered.toStdString();
  QImage saved(folder.filePath("run.png"));
  ASSERT_FALSE(saved.isNull());
  const QImage window = form.grab().toImage();
  EXPECT_EQ(saved.size(), window.size());
  EXPECT_EQ(saved.size(), form.size() * form.devicePixelRatio());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ResultsMenuTest, CopyThePictureCopiesTheSameImage) {
  Type("Text6", "5");
  Click("Command1");
  Press("Command1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
            form.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// The menu opens inside a yield of a run; the run goes on drawing and counting while it is
// open, and a copy taken then holds the counts of that moment.
TEST_F(ResultsMenuTest, TheRunGoesOnWhileTheMenuIsOpen) {
  Type("Text6", "3000");
  std::int64_t atOpen = -1, whileOpen = -1;
  bool openDuringRun = false, stillOpen = false;
  ReadResults copied;
  OnceCounted(100, [&] {
    RightClick("Picture3");
    openDuringRun = menu().isVisible() && form.state().nestedStarts == 1;
    atOpen = form.state().leftCounters.incident;
  });
  OnceCounted(1000, [&] {
    whileOpen = form.state().leftCounters.incident;
    stillOpen = menu().isVisible();
    if (!stillOpen) return;
    QTest::mouseClick(&menu(), Qt::LeftButton, Qt::NoModifier,
                      menu().actionGeometry(menu().actions().at(0)).center());
    copied = ParseResultsTable(ClipboardText().toStdString());
  });
  Click("Command1");

  ASSERT_TRUE(openDuringRun);
  EXPECT_TRUE(stillOpen);
  EXPECT_GE(whileOpen, 1000);
  EXPECT_LT(atOpen, 1000);
  EXPECT_EQ(TextOf("Label39"), "3000");
  ASSERT_EQ(copied.counters.size(), 5u);
  EXPECT_EQ(copied.counters[0].left, whileOpen);
}

// A text box keeps its own editing menu, which does not hold up a run either.
TEST_F(ResultsMenuTest, ATextBoxHasItsEditingMenuAndTheRunGoesOn) {
  Type("Text6", "3000");
  QWidget* opened = nullptr;
  bool editingMenu = false, stillOpen = false;
  OnceCounted(100, [&] {
    RightClick("Text6");
    opened = QApplication::activePopupWidget();
    editingMenu = qobject_cast<QMenu*>(opened) && opened != &menu();
  });
  OnceCounted(1000, [&] {
    QWidget* open = QApplication::activePopupWidget();
    stillOpen = open && open == opened;  // 900 pairs later
    if (open) open->close();
  });
  Click("Command1");

  EXPECT_TRUE(editingMenu);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(TextOf("Label39"), "3000");
}

// The file dialog, too, is open while the run goes on; the picture is the one of the
// moment it was asked for.
TEST_F(ResultsMenuTest, TheRunGoesOnWhileTheFileDialogIsOpen) {
  Type("Text6", "3000");
  const QTemporaryDir folder;
  bool dialogOpen = false;
  QImage asked;
  OnceCounted(100, [&] {
    auto& start = Find<QWidget>(form, "Command1");
    start.setFocus();
    form.PresentFrame();
    asked = form.grab().toImage();
    QTest::keySequence(&start, QKeySequence::Save);
  });
  OnceCounted(1000, [&] {
    auto* dialog = form.findChild<QFileDialog*>();
    dialogOpen = dialog && dialog->isVisible();
    if (dialogOpen) SaveAs(*dialog, folder.filePath("mid-run.png"));
  });
  Click("Command1");

  EXPECT_TRUE(dialogOpen);
  const QImage saved(folder.filePath("mid-run.png"));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), asked.convertToFormat(QImage::Format_RGB32));
}

// A picture is written whole or not at all: onto a disk too small for it, a read-only one
// and a folder that vanished while the dialog was open, nothing is left behind (an earlier
// picture of the same name stays as it was) and the message names the file and gives the
// system's own reason, in the window's language where Qt has it. The two disks are
// mounted for the test by small_disks.sh; run without it, only the vanished folder is tried.
TEST_F(ResultsMenuTest, APictureThatCannotBeWrittenLeavesNoFileAndShowsTheSystemsReason) {
  Type("Text6", "20");
  Click("Command1");
  QTemporaryDir vanishing;
  const QString vanished = vanishing.path();
  vanishing.remove();
  struct Case {
    const char* what;
    QString folder;
    int error;
  };
  std::vector<Case> cases{{"a folder that vanished", vanished, ENOENT}};
  if (const QString small = qEnvironmentVariable("VUMO_SMALL_DISK"); !small.isEmpty())
    cases.push_back({"a disk too small", small, ENOSPC});
  if (const QString readOnly = qEnvironmentVariable("VUMO_READ_ONLY_DISK"); !readOnly.isEmpty())
    cases.push_back({"a read-only disk", readOnly, EROFS});
  RecordProperty("cases", static_cast<int>(cases.size()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = QDir(c.folder).filePath("run.png");
    QByteArray earlier = "an earlier picture";
    if (c.error == ENOSPC) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(earlier);
    }
    form.activateWindow();  // back from the message box, so that Ctrl+S reaches it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    bool answered = false;
    const QString shown = MessageShownDuring([&] {
      During(0, [&] {
        QFileDialog* open = nullptr;  // not the last case's, closed and not yet deleted
        for (QFileDialog* dialog : form.findChildren<QFileDialog*>())
          if (dialog->isVisible()) open = dialog;
        ASSERT_NE(open, nullptr);
        open->setOption(QFileDialog::DontConfirmOverwrite);  // the earlier picture is meant
        SaveAs(*open, path);  // its message, if any, answered before this returns
        answered = true;
      });
      Press("Command1", QKeySequence::Save);
      ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000))
          << "the save dialog was not answered";
    });
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(path))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(qt_error_string(c.error))) << shown.toStdString();
    const QStringList left = QDir(c.folder).entryList(QDir::Files | QDir::Hidden);
    if (c.error == ENOSPC) {
      EXPECT_EQ(left, QStringList{"run.png"}) << left.join(' ').toStdString();
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), earlier);
    } else {
      EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
  }
}

// The picture onto a disk with one page less room than it needs: the encoder's last
// bytes fail only when they leave the buffer, which a commit alone does not see. The
// disk (VUMO_TIGHT_DISK, 1 MiB) is mounted for the test by small_disks.sh and filled
// with ballast until the picture lacks exactly one page.
#ifndef _WIN32
TEST_F(ResultsMenuTest, APictureOnePageShortOfRoomLeavesNoTruncatedFile) {
  const QString tight = qEnvironmentVariable("VUMO_TIGHT_DISK");
  if (tight.isEmpty()) GTEST_SKIP() << "no tmpfs of the test's own (small_disks.sh)";
  Type("Text6", "20");
  Click("Command1");
  const auto save = [&](const QString& path) {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    bool answered = false;
    return MessageShownDuring([&] {
      During(0, [&] {
        QFileDialog* open = nullptr;
        for (QFileDialog* dialog : form.findChildren<QFileDialog*>())
          if (dialog->isVisible()) open = dialog;
        ASSERT_NE(open, nullptr);
        SaveAs(*open, path);  // its message, if any, answered before this returns
        answered = true;
      });
      Press("Command1", QKeySequence::Save);
      EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000))
          << "the save dialog was not answered";
    });
  };
  QTemporaryDir roomy;
  const QString measured = roomy.filePath("run.png");
  EXPECT_EQ(save(measured), "");
  const qint64 size = QFileInfo(measured).size();
  ASSERT_GT(size, 0);

  struct statvfs disk {};
  ASSERT_EQ(statvfs(QFile::encodeName(tight).constData(), &disk), 0);
  const qint64 page = static_cast<qint64>(disk.f_frsize);
  const qint64 room = (size + page - 1) / page * page - page;
  const qint64 ballast = static_cast<qint64>(disk.f_bavail) * page - room;
  ASSERT_GT(ballast, 0);
  QFile filler(QDir(tight).filePath("ballast"));
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
  ASSERT_EQ(filler.write(QByteArray(ballast, 'b')), ballast);
  filler.close();

  const QString path = QDir(tight).filePath("run.png");
  const QString shown = save(path);
  EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(path))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(qt_error_string(ENOSPC))) << shown.toStdString();
  EXPECT_EQ(QDir(tight).entryList(QDir::Files | QDir::Hidden), QStringList{"ballast"});
}
#endif

// Without a home (HOME unset, which Qt answers with the root folder) the picture is
// proposed in the working directory, where it can be written.
TEST_F(ResultsMenuTest, WithoutAHomeThePictureIsProposedInTheWorkingDirectory) {
  const QByteArray home = qgetenv("HOME");
  qunsetenv("HOME");
  Press("Command1", QKeySequence::Save);
  QFileDialog* open = nullptr;
  for (QFileDialog* dialog : form.findChildren<QFileDialog*>())
    if (dialog->isVisible()) open = dialog;
  qputenv("HOME", home);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->directory().absolutePath(), QDir::currentPath());
  open->reject();
}

// With data files that are not the shipped ones the picture carries their mark in its
// lower left corner, and the spectra window shows it; the rest of the picture is the
// window as it is.
TEST(ModifiedData, ThePictureAndTheSpectraWindowCarryTheMark) {
  QTemporaryDir folder;
  const QDir shipped(VUMO_PHYSICS_DATA_DIR);
  ASSERT_TRUE(QFile::copy(shipped.filePath("ICRU.dat"), folder.filePath("ICRU.dat")));
  QFile original(shipped.filePath("Mus_Vumo.dat"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  QStringList rows = QString::fromLatin1(original.readAll()).split('\n');
  QStringList row100 = rows[99].split(' ');
  row100[4] = QString::number(row100[4].toDouble() * 1.002, 'e', 6);  // air's μen/ρ at 50 keV
  rows[99] = row100.join(' ');
  QFile edited(folder.filePath("Mus_Vumo.dat"));
  ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
  edited.write(rows.join('\n').toLatin1());
  edited.close();

  const auto picture = [](const std::filesystem::path& data, Form2& form) {
    form.Load(data);
    form.CopyPicture();
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  };
  Form2 plainForm, markedForm;
  const QImage plain = picture(VUMO_PHYSICS_DATA_DIR, plainForm);
  const QImage marked = picture(folder.path().toStdString(), markedForm);
  ASSERT_EQ(plain.size(), marked.size());
  const int h = marked.height();
  EXPECT_EQ(marked.copy(0, 0, marked.width(), h / 2), plain.copy(0, 0, plain.width(), h / 2));
  EXPECT_NE(marked.copy(0, h - 12, 120, 12), plain.copy(0, h - 12, 120, 12));
  EXPECT_EQ(marked.pixel(1, h - 1), qRgb(255, 255, 255));

  EXPECT_EQ(plainForm.ShowSpectra().findChild<QLabel*>("modifiedData"), nullptr);
  auto* mark = markedForm.ShowSpectra().findChild<QLabel*>("modifiedData");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text().toStdString(), "※ 変更されたデータファイル \"Mus_Vumo.dat\" による結果");
}

TEST(EnglishResultsTable, HasItsCaptionsInEnglish) {
  const Translations english(Language::English);
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.CopyResults();
  const ReadResults read = ParseResultsTable(QGuiApplication::clipboard()->text().toStdString());
  EXPECT_EQ(read.conditions.count("Tube voltage (kV)"), 1u);
  ASSERT_EQ(read.counters.size(), 5u);
  EXPECT_EQ(read.counters[1].caption, "Transmitted primary");
  EXPECT_EQ(read.histogramHeader, (std::vector<std::string>{"Energy (keV)", "Photons"}));
}

}  // namespace
}  // namespace vumo::qt::testing
