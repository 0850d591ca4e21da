// The main window's controls where the layout puts them, with their names, texts, fonts
// and the window's own fixed frame.
#include <QFontInfo>
#include <QRegularExpression>

#include "app/qt/control_builder.h"
#include "main_window_fixture.h"

namespace vumo::qt::testing {
namespace {

// Pairs an object name with the geometry expected of it, which Qt measures from the control's
// parent, not from the screen.
struct Placement {
  const char* name;
  QRect pixels;  // at 15 twips per pixel
};

// Each rectangle is x, y, width, height. Picture2 covers columns 160 to 744 and Picture1 starts at
// 752, so changing one view's width or place also changes the gap between them.
const Placement kPlacements[] = {
    {"Command1", {1344, 648, 145, 72}}, {"Command2", {1344, 896, 145, 49}},
    {"Text1", {856, 760, 65, 27}},      {"Text6", {1152, 936, 89, 38}},
    {"Check2", {744, 908, 233, 32}},    {"Check1", {1016, 908, 169, 28}},
    {"Label39", {24, 112, 97, 33}},     {"Label47", {1352, 544, 97, 33}},
    {"Label43", {496, 952, 73, 25}},    {"Label65", {1128, 624, 105, 41}},
    {"Picture2", {160, 40, 585, 585}},  {"Picture1", {752, 40, 585, 585}},
    {"Picture3", {264, 640, 393, 305}}, {"Picture4", {112, 864, 32, 32}},
    {"Label44", {712, 672, 609, 313}},  {"Label62", {1336, 40, 153, 585}},
};

TEST_F(MainWindowTest, ControlsSitAtTheirPixelPlaces) {
  for (const Placement& placement : kPlacements) {
    SCOPED_TRACE(placement.name);
    EXPECT_EQ(Find<QWidget>(form, placement.name).geometry(), placement.pixels);
  }
  // Static texts at their corner, sized to their text.
  EXPECT_EQ(Find<QWidget>(form, "Label68").pos(), QPoint(288, 5));
  EXPECT_EQ(Find<QWidget>(form, "Label63").pos(), QPoint(88, 712));
  // Label64 lies three pixels left of Label63 and two above it, so the two have to move together.
  EXPECT_EQ(Find<QWidget>(form, "Label64").pos(), QPoint(85, 710));
  // A heading inside its view's border.
  EXPECT_EQ(Find<QWidget>(form, "Label66").pos(), QPoint(192 + PictureSurface::kBorder, 2));
}

// Held down, a button sinks: its bevel turns inward and the caption moves one pixel to
// the right and down, on the same light yellow face.
TEST_F(MainWindowTest, APressedButtonLooksSunken) {
  auto& button = Find<QPushButton>(form, "Command4");
  // Renders the button as it is now and returns the image with the bounding box of its dark
  // pixels, which stands for the caption's position.
  const auto shown = [&] {
    const QImage image = button.grab().toImage();
    // The inset of three pixels keeps the bevel's dark edges out of the caption's box.
    const QRect inner = QRect(QPoint(0, 0), button.size()).adjusted(3, 3, -3, -3);
    QRect ink;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      for (int x = inner.left(); x <= inner.right(); ++x)
        if (QColor(image.pixel(x * image.devicePixelRatio(), y * image.devicePixelRatio())).lightness() < 100)
          ink |= QRect(x, y, 1, 1);
    return std::pair{image, ink};
  };
  // The raised look has to be grabbed before setDown, since both later comparisons are made
  // against it.
  const auto [raised, raisedInk] = shown();
  button.setDown(true);
  const auto [sunken, sunkenInk] = shown();
  button.setDown(false);
  // With no dark pixel found there is no caption to follow, so the test ends here.
  ASSERT_FALSE(raisedInk.isEmpty());
  // Equal rectangles also mean that the caption kept its size while it moved.
  EXPECT_EQ(sunkenInk, raisedInk.translated(1, 1));
  // The bevel: light above and left when raised, dark there when sunken.
  EXPECT_GT(QColor(raised.pixel(0, 20)).lightness(), QColor(raised.pixel(raised.width() - 1, 20)).lightness());
  EXPECT_LT(QColor(sunken.pixel(0, 20)).lightness(), QColor(sunken.pixel(sunken.width() - 1, 20)).lightness());
  // The patch holds 20 × 10 = 200 pixels, so more than three quarters must be face colour; the
  // rest may belong to the caption.
  for (const QImage& face : {raised, sunken})
    EXPECT_GT(CountPixels(face, QRect(4, 4, 20, 10), QColor(255, 255, 192)), 150);
}

TEST_F(MainWindowTest, CaptionsSitLeftOfTheirBoxAndUnitsRightOfIt) {
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"Label1_1", "Text1", "Label6"}, {"Label2_1", "Text2", "Label7"},
      {"Label3", "Text3", "Label8"},   {"Label4", "Text4", "Label9"},
      {"Label2_2", "Text11", "Label30"}, {"Label21", "Text6", "Label20"}};
  for (auto [caption, box, unit] : rows) {
    SCOPED_TRACE(box);
    const QRect b = Find<QWidget>(form, box).geometry();
    const QRect c = Find<QWidget>(form, caption).geometry();
    const QRect u = Find<QWidget>(form, unit).geometry();
    // QRect::right() is the last column inside, left + width - 1. For Text1, at 856 and 65 wide,
    // that is 920: the caption must end before 856 and its unit must start from 921 to 929.
    EXPECT_LT(c.right(), b.left());
    EXPECT_GT(c.left(), b.left() - 450);
    EXPECT_GT(u.left(), b.right());
    EXPECT_LT(u.left(), b.right() + 10);
    // center() rounds to whole pixels, so controls of odd and even height may differ by one.
    EXPECT_NEAR(c.center().y(), b.center().y(), 1);
  }
}

TEST_F(MainWindowTest, EveryControlIsNamedAndInsideTheFixedClientArea) {
  std::vector<std::string> names = {"Command1", "Command2", "Command3", "Command4", "Text1",
                                    "Text2",    "Text3",    "Text4",    "Text6",    "Text11",
                                    "Check1",   "Check2",   "Label1_1", "Label2_1", "Label2_2",
                                    "Picture1", "Picture2", "Picture3", "Picture4"};
  // Numbering starts at 3 because the labels numbered 1 and 2 carry suffixes and are listed by
  // hand above.
  for (int n = 3; n <= 68; ++n) names.push_back("Label" + std::to_string(n));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const QWidget& control = Find<QWidget>(form, name.c_str());
    // mapTo adds up the offsets of the parents in between, so a control nested in another one is
    // still checked in window coordinates.
    const QRect inWindow(control.mapTo(&form, QPoint(0, 0)), control.size());
    EXPECT_TRUE(form.rect().contains(inWindow)) << inWindow.x() << "," << inWindow.y();
  }
  EXPECT_EQ(form.objectName(), "Form2");
  EXPECT_EQ(form.windowTitle(), "  Vumo  ( Lorvane )");
  EXPECT_EQ(form.minimumSize(), form.maximumSize());  // not resizable
  // The rightmost placements in the table, Command1 and Label62, end at 1344 + 145 = 1336 + 153 =
  // 1489, which leaves three pixels of margin.
  EXPECT_EQ(form.width(), 1492);
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(MainWindowTest, TextsFontsAndTooltipsAreThoseOfTheWindow) {
  EXPECT_EQ(TextOf("Label21"), "Start ボタン １クリック当たりの入射光子数");
  EXPECT_EQ(TextOf("Label66"), " 連続スペクトルＸ線 ");
  // The literals are joined at compile time, so VUMO_VERSION has to be defined as a quoted string.
  EXPECT_EQ(TextOf("Label19"), "Vumo " VUMO_VERSION);
  EXPECT_EQ(Find<QWidget>(form, "Command2").toolTip(), "   bye   ");
  EXPECT_EQ(Find<QWidget>(form, "Picture4").toolTip(), "Vumo " VUMO_VERSION);
  // QFontInfo reports the family actually used, not the one requested, so either name in a list
  // passes, depending on the fonts installed.
  const QStringList japanese = {"Meiryo", "Noto Sans CJK JP"};
  const QStringList times = {"Times New Roman", "Liberation Serif"};
  for (const char* name : {"Command1", "Label39", "Check1", "Label45"}) {
    EXPECT_TRUE(japanese.contains(QFontInfo(Find<QWidget>(form, name).font()).family())) << name;
  }
  for (const char* name : {"Text1", "Label65", "Label63"}) {
    EXPECT_TRUE(times.contains(QFontInfo(Find<QWidget>(form, name).font()).family())) << name;
  }
  EXPECT_TRUE(Find<QWidget>(form, "Label63").font().italic());
  // Naming the Active group keeps the result independent of whether the window has the focus
  // during the test.
  EXPECT_EQ(Find<QWidget>(form, "Text1").palette().color(QPalette::Active, QPalette::Text),
            QColor(0, 0, 192));
}

}  // namespace
}  // namespace vumo::qt::testing
