// Both languages of the windows: every caption fits its control, and the English window
// shows no Japanese text at all.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QTest>
#include <memory>
#include <set>

#include "app/qt/form1.h"
#include "app/qt/form2.h"
#include "app/qt/language.h"
#include "app/qt/screen_fit.h"
#include "data/physics_data_reader.h"
#include "window_driver.h"

namespace vumo::qt::testing {
namespace {

// The decoration rectangles: the controls they hold lie inside them.
const std::set<QString> kFrames = {"Label41", "Label62", "Label44"};
// Controls drawn over one another on purpose: the shadowed titles, and the effective
// energy in the blanks of its caption (checked on its own below).
const std::set<std::pair<QString, QString>> kMeantToOverlap = {
    {"Label63", "Label64"}, {"Label1", "Label2"}, {"Label3", "Label4"}, {"Label45", "Label65"}};

bool MeantToOverlap(const QWidget& a, const QWidget& b) {
  return kMeantToOverlap.count({a.objectName(), b.objectName()}) ||
         kMeantToOverlap.count({b.objectName(), a.objectName()});
}

QString Caption(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  return {};
}

// The band along the middle of a line of text where the letters are: a caption sized to its
// text may reach into the line spacing of its neighbour, never into its letters.
QRect TextBand(const QWidget& label) {
  const QFontMetrics metrics(label.font());
  const QRect inside = static_cast<const QLabel&>(label).contentsRect();
  const int width = metrics.horizontalAdvance(Caption(label));
  const QPoint origin = label.mapTo(label.window(), QPoint(0, 0));
  return QRect(origin.x() + inside.left(), origin.y() + inside.center().y() - 4, width, 9);
}

QRect InWindow(const QWidget& control) {
  return QRect(control.mapTo(control.window(), QPoint(0, 0)), control.size());
}

// The room a caption of fixed size has for its text.
int Room(const QWidget& control) {
  if (auto* box = qobject_cast<const QCheckBox*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return control.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
  }
  if (qobject_cast<const QPushButton*>(&control)) return control.width() - 2 * 4;  // its border
  return static_cast<const QLabel&>(control).contentsRect().width();
}

void ExpectEveryCaptionFits(QWidget& window) {
  const QList<QWidget*> controls = window.findChildren<QWidget*>();
  for (QWidget* control : controls) {
    const QString text = Caption(*control);
    if (text.trimmed().isEmpty() || kFrames.count(control->objectName())) continue;
    SCOPED_TRACE(control->objectName().toStdString() + " \"" + text.toStdString() + "\"");
    const bool sizedToText =
        qobject_cast<QLabel*>(control) && control->sizeHint() == control->size();
    if (!sizedToText) {
      EXPECT_LE(QFontMetrics(control->font()).horizontalAdvance(text), Room(*control));
      continue;
    }
    // A caption sized to its text covers no other control and stays inside its frame.
    const QRect band = TextBand(*control);
    EXPECT_TRUE(InWindow(*control->parentWidget()).contains(band));
    for (QWidget* other : controls) {
      if (other == control || other->parentWidget() != control->parentWidget() ||
          MeantToOverlap(*control, *other) || other->isAncestorOf(control)) {
        continue;
      }
      const QRect area = InWindow(*other);
      if (kFrames.count(other->objectName())) {
        if (area.contains(band.topLeft())) {
          EXPECT_TRUE(area.contains(band)) << "leaves its frame";
        }
        continue;
      }
      EXPECT_FALSE(area.intersects(band)) << "covers " << other->objectName().toStdString();
    }
  }
}

// Each language at the window's own size and at the factor of a 1280 × 720 screen.
class BothLanguages : public ::testing::TestWithParam<std::tuple<Language, double>> {
 protected:
  void SetUp() override {
    const auto [language, scale] = GetParam();
    translations = std::make_unique<Translations>(language);
    form1 = std::make_unique<Form1>(ScreenFit{scale, {}});
    form2 = std::make_unique<Form2>(scale);
    form2->Load(VUMO_PHYSICS_DATA_DIR);
  }

  std::unique_ptr<Translations> translations;
  std::unique_ptr<Form1> form1;
  std::unique_ptr<Form2> form2;
};

TEST_P(BothLanguages, EveryCaptionFitsItsControl) {
  ExpectEveryCaptionFits(*form1);
  ExpectEveryCaptionFits(*form2);
  // The effective energy sits in the run of blanks of its caption, between the words and
  // the unit.
  const QLabel& caption = Find<QLabel>(*form2, "Label45");
  const QRect value = Find<QWidget>(*form2, "Label65").geometry();
  const QString text = caption.text();
  const QFontMetrics metrics(caption.font());
  const int x = caption.x() + caption.contentsRect().left();
  const qsizetype unit = text.lastIndexOf("keV");
  const QString words = text.left(unit).trimmed();
  // Fonts come in whole pixels, so at a factor the words may grow by a pixel against the
  // box they lead up to.
  const int rounding = std::get<1>(GetParam()) == 1 ? 0 : 1;
  EXPECT_LE(x + metrics.horizontalAdvance(words), value.left() + rounding);
  EXPECT_GT(x + metrics.horizontalAdvance(text.left(unit)), value.right());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BothLanguages,
    ::testing::Combine(::testing::Values(Language::Japanese, Language::English),
                       ::testing::Values(1.0, 0.66)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Language::English ? "English" : "Japanese") +
             (std::get<1>(info.param) == 1 ? "" : "Scaled");
    });

bool HasJapanese(const QString& text) {
  for (QChar c : text) {
    // Kana, kanji and full-width letters; the ideographic space is a blank in any language.
    if (c.unicode() > 0x3000 && (c.isLetterOrNumber() || c.isPunct())) return true;
  }
  return false;
}

TEST(EnglishWindow, ShowsNoJapaneseAnywhere) {
  const Translations english(Language::English);
  Form1 title;
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  for (QWidget* window : {static_cast<QWidget*>(&title), static_cast<QWidget*>(&form)}) {
    EXPECT_FALSE(HasJapanese(window->windowTitle()));
    for (QWidget* control : window->findChildren<QWidget*>()) {
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_FALSE(HasJapanese(Caption(*control))) << Caption(*control).toStdString();
      EXPECT_FALSE(HasJapanese(control->toolTip()));
    }
  }
  for (QAction* entry : form.resultsMenu().actions()) {
    EXPECT_FALSE(HasJapanese(entry->text())) << entry->text().toStdString();
  }
  EXPECT_EQ(form.resultsMenu().actions().at(0)->text(), "Copy results");
}

// A refused condition is told in the window's language, with the refused value.
TEST(EnglishWindow, TellsARefusalInEnglish) {
  const Translations english(Language::English);
  Form2 form;
  form.Load(VUMO_PHYSICS_DATA_DIR);
  form.ShowCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  Type(form, "Text1", "3");
  Type(form, "Text6", "0");
  const QString shown = MessageShownDuring([&] { Click(form, "Command1"); });
  EXPECT_EQ(shown.toStdString(),
            "A tube voltage of 3 kV gives no photons of 5 keV or more, so nothing can be "
            "computed. Enter a tube voltage of 5 kV or more.");
}

// Every text the translation file holds has its English translation.
TEST(EnglishTranslation, IsCompleteInItsFile) {
  QFile file(VUMO_TRANSLATIONS_DIR "/vumo_en.ts");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader ts(&file);
  int messages = 0;
  QString id;
  while (!ts.atEnd()) {
    if (ts.readNext() != QXmlStreamReader::StartElement) continue;
    if (ts.name() == u"message") {
      id = ts.attributes().value("id").toString();
      ++messages;
    } else if (ts.name() == u"translation") {
      EXPECT_TRUE(ts.attributes().value("type").isEmpty()) << id.toStdString();
      EXPECT_FALSE(ts.readElementText().isEmpty()) << id.toStdString();
    }
  }
  EXPECT_FALSE(ts.hasError()) << ts.errorString().toStdString();
  EXPECT_GT(messages, 100);
}

// A data file that cannot be used is told in the window's language, down to the place of
// the number at fault; file names and values stay as they are.
TEST(EnglishWindow, TellsADataFileFailureInEnglish) {
  const Translations english(Language::English);
  const QTemporaryDir folder;
  const auto failure = [&] {
    Form2 form;
    try {
      form.Load(folder.path().toStdString());
    } catch (const Refusal& error) {
      return Tr(error.message()).toStdString();
    }
    return std::string("no failure");
  };
  EXPECT_EQ(failure(), "Data file \"ICRU.dat\" cannot be opened (" +
                           folder.filePath("ICRU.dat").toStdString() + ")");
  QFile damaged(folder.filePath("ICRU.dat"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("abc 1\n");
  damaged.close();
  EXPECT_EQ(failure(), "Data file \"ICRU.dat\": value 1, \"abc\" (the number N of rows of the "
                       "attenuation table), is not a number");
}

}  // namespace
}  // namespace vumo::qt::testing
