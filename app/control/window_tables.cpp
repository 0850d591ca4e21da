/*
 * Describes two windows as tables of constants, one row per control, with positions and sizes in
 * twips. Small constexpr functions fill in what rows of one sort share, so a table line gives just
 * what differs. Order matters: rows are created from first to last, later siblings lie over
 * earlier ones, and a row that names a parent or an anchor has to follow it. During compilation
 * the tables are checked against the names the run control uses and against the explanations for
 * screen readers, so a mismatch stops the build. Callers receive the tables as read-only spans.
 */
#include "app/control/window_tables.h"

#include <string_view>

#include "app/control/control_explanations.h"
#include "data/user_text.h"

namespace vumo {
namespace {

// Alpha comes first, then red, green and blue: 0xffff0000 is opaque, full red, with no green or
// blue. The alpha matters, because the builder leaves a background whose alpha is 0 unpainted.
constexpr Rgb kRed = 0xffff0000;
constexpr Rgb kYellow = 0xffffff00;

constexpr FontSpec kTitleFont{Face::Times, 36, true};
constexpr FontSpec kNameFont{Face::Times, 48, true};
constexpr FontSpec kButtonFont{Face::Times, 24};

// No width or height is given, so the label takes the size its caption needs, and x and y fix its
// top left corner. The shadow of Label1 is Label2 with the same text and font, 15 twips further
// right and down (1200 against 1185, 1080 against 1065).
constexpr ControlRow Title(const char* name, const char* text, int x, int y, FontSpec font,
                           Rgb colour) {
  return {.name = name, .kind = Kind::Label, .text = text, .x = x, .y = y, .font = font,
          .foreground = colour};
}
// The two buttons differ in caption and x alone. The first runs from 2880 to 2880 + 2535 = 5415,
// which leaves 825 twips before the second at 6240.
constexpr ControlRow TitleButton(const char* name, const char* caption, int x) {
  return {.name = name, .kind = Kind::Button, .text = caption, .x = x, .y = 5400,
          .width = 2535, .height = 855, .font = kButtonFont};
}

// Each title twice for a shadow, the red copy below and the yellow one on top.
constexpr ControlRow kForm1Controls[] = {
    Title("Label2", "Lorvane", 1200, 1080, kTitleFont, kRed),
    Title("Label1", "Lorvane", 1185, 1065, kTitleFont, kYellow),
    Title("Label3", "Vumo", 5040, 2040, kNameFont, kRed),
    Title("Label4", "Vumo", 5010, 2025, kNameFont, kYellow),
    Title("Label6", VUMO_TEXT("連続スペクトルＸ線　vs　単一(実効)エネルギーＸ線"), 1560,
          3840, {Face::Meiryo, 18}, kWhite),
    TitleButton("Command1", "OK", 2880),
    TitleButton("Command2", "Exit", 6240),
    Title("Label5", kCreditLine, 4680, 7440, {Face::Times, 12}, kWindowGrey),
};

// The names drop the fraction of the size: kMeiryo14 is 14.25 and kTimes20 is 20.25, while
// kMeiryo18 is exactly 18.
constexpr FontSpec kMeiryo14{Face::Meiryo, 14.25};
constexpr FontSpec kMeiryo15{Face::Meiryo, 15.75};
constexpr FontSpec kMeiryo18{Face::Meiryo, 18};
constexpr FontSpec kMeiryo24{Face::Meiryo, 24};
constexpr FontSpec kTimes12{Face::Times, 12};
constexpr FontSpec kTimes15{Face::Times, 15.75};
constexpr FontSpec kTimes18{Face::Times, 18};
constexpr FontSpec kTimes20{Face::Times, 20.25};
constexpr FontSpec kTimes24{Face::Times, 24};
constexpr FontSpec kTimes48Italic{Face::Times, 48, true};

constexpr Rgb kInputBlue = 0xff0000c0;  // (0, 0, 192)
constexpr Rgb kGreen = 0xff00ff00;
constexpr Rgb kMagenta = 0xffff00ff;
constexpr Rgb kBlue = 0xff0000ff;
constexpr Rgb kCreditGrey = 0xff606060;  // (96, 96, 96)

// The fixed width lines the buttons up with the right counter column: 20160 + 2175 = 22335, the
// outer edge of Label62 (20040 + 2295). A null toolTip leaves the button without one when it is
// built.
constexpr ControlRow Button(const char* name, const char* caption, int x, int y, int height,
                            FontSpec font, const char* toolTip = nullptr) {
  return {.name = name, .kind = Kind::Button, .text = caption, .x = x, .y = y, .width = 2175,
          .height = height, .font = font, .toolTip = toolTip};
}
// The starting text has to be a constant expression, since the tables are constexpr. The blue
// shows while the box is enabled; SetColours gives a disabled box grey text instead.
constexpr ControlRow Input(const char* name, const char* text, int x, int y, int width,
                           int height, FontSpec font) {
  return {.name = name, .kind = Kind::TextBox, .text = text, .x = x, .y = y, .width = width,
          .height = height, .font = font, .foreground = kInputBlue};
}
// The size is fixed here rather than taken from the caption, so a translated caption has to fit
// the width its row reserves.
constexpr ControlRow Check(const char* name, const char* caption, int x, int y, int width,
                           int height) {
  return {.name = name, .kind = Kind::CheckBox, .text = caption, .x = x, .y = y,
          .width = width, .height = height, .font = kMeiryo14};
}
// For values the program writes while it runs. The kind OutputLabel keeps them apart from
// captions: rescaling or translating the window sets the text of a Label again but leaves that of
// an OutputLabel as it stands.
constexpr ControlRow Output(const char* name, const char* text, int x, int y, int width,
                            int height, FontSpec font) {
  return {.name = name, .kind = Kind::OutputLabel, .text = text, .x = x, .y = y,
          .width = width, .height = height, .font = font};
}
// The width leaves room for the unit beside the number: 360 + 1455 = 1815, which is 105 twips
// short of the unit caption at 1920. The right column keeps the same gap (20280 + 1455 = 21735,
// caption at 21840).
constexpr ControlRow Counter(const char* name, int x, int y) {
  return Output(name, "0", x, y, 1455, 495, kMeiryo15);
}
// Takes the size of its caption, with no limit on the width, so it suits free space. Inside the
// counter columns ColumnText sets a limit.
constexpr ControlRow Text(const char* name, const char* caption, int x, int y,
                          FontSpec font = kMeiryo14, Rgb colour = kBlack) {
  return {.name = name, .kind = Kind::Label, .text = caption, .x = x, .y = y, .font = font,
          .foreground = colour};
}
// The legends stand in one line at y 120, above the views, which begin at 600. They use the views'
// own grey as ground, so a colour is seen against the same background in both places.
constexpr ControlRow Legend(const char* name, const char* caption, int x, Rgb colour) {
  return {.name = name, .kind = Kind::Label, .text = caption, .x = x, .y = 120,
          .font = kMeiryo14, .foreground = colour, .background = kViewGrey, .bordered = true};
}
// A caption of a counter column, which must stay inside the column's frame.
constexpr int kLeftColumnRight = 120 + 2295;  // twips: the outer edge of Label41
// Both edges repeat the x and width of the Frame rows for Label41 and Label62, so moving or
// widening a frame means changing them here too. This one comes to 22335, the left one to 2415.
constexpr int kRightColumnRight = 20040 + 2295;  // of Label62
// The x alone tells the columns apart, so a caption of the left column has to start before 2415.
constexpr ControlRow ColumnText(const char* name, const char* caption, int x, int y) {
  ControlRow row = Text(name, caption, x, y);
  // The width from the caption's start to the frame's outer edge, to which ShrinkToRoom fits the
  // font. At x 240 it is 2415 - 240 = 2175 twips, at x 1920 just 495; in the right column x 20160
  // gives 22335 - 20160 = 2175 again.
  row.room = (x < kLeftColumnRight ? kLeftColumnRight : kRightColumnRight) - x;
  return row;
}
// Has no x or y: the position comes from the anchor's rectangle and the caption's own size. The
// anchor has to stand earlier in the table, because each row is placed as soon as it is created,
// and it has to share the caption's parent, as its rectangle is read in the parent's coordinates.
constexpr ControlRow Beside(const char* name, const char* caption, Place place,
                            const char* anchor) {
  return {.name = name, .kind = Kind::Label, .text = caption, .font = kMeiryo14,
          .place = place, .anchor = anchor};
}
// An empty label that shows as a sunken border. It needs a width and a height, since a row without
// them would shrink to its empty caption.
constexpr ControlRow Frame(const char* name, int x, int y, int width, int height) {
  return {.name = name, .kind = Kind::Frame, .text = "", .x = x, .y = y, .width = width,
          .height = height};
}
// The kind decides more than the look: View and Graph make the builder choose different drawing
// units and a different way to size the font.
constexpr ControlRow Surface(const char* name, Kind kind, int x, int y, int width, int height,
                             FontSpec font, Rgb back) {
  return {.name = name, .kind = kind, .text = "", .x = x, .y = y, .width = width,
          .height = height, .font = font, .foreground = kWhite, .background = back};
}
// The position counts from the view's client area, not from the window, so the heading moves along
// with its view. The view's row has to come first, because the parent is looked up by name when
// the heading is created.
constexpr ControlRow Heading(const char* name, const char* caption, const char* view) {
  return {.name = name, .kind = Kind::Label, .text = caption, .x = 2880, .y = 0,
          .font = kMeiryo15, .foreground = kWhite, .background = kViewGrey, .parent = view};
}

// In creation order: the decoration rectangles lie under everything, and the effective
// energy over the blanks of its caption.
constexpr ControlRow kForm2Controls[] = {
    Frame("Label41", 120, 600, 2295, 8775),
    Frame("Label62", 20040, 600, 2295, 8775),
    Frame("Label44", 10680, 10080, 9135, 4695),

    Surface("Picture2", Kind::View, 2400, 600, 8775, 8775, kTimes18, kViewGrey),
    Surface("Picture1", Kind::View, 11280, 600, 8775, 8775, kTimes18, kViewGrey),
    Surface("Picture3", Kind::Graph, 3960, 9600, 5895, 4575, kTimes15, kWindowGrey),
    Heading("Label66", VUMO_TEXT(" 連続スペクトルＸ線 "), "Picture2"),
    Heading("Label67", VUMO_TEXT(" 単一エネルギーＸ線 "), "Picture1"),
    Text("Label29", VUMO_TEXT(" 入射Ｘ線スペクトル "), 4440, 14250),
    {.name = "Picture4", .kind = Kind::Picture, .text = "", .x = 1680, .y = 12960,
     .width = 480, .height = 480, .toolTip = kCreditLine},

    Button("Command1", "Start", 20160, 9720, 1080, kMeiryo24),
    Button("Command4", "Clear", 20160, 11280, 735, kMeiryo18),
    Button("Command3", "Reset", 20160, 12360, 735, kMeiryo18),
    Button("Command2", "Exit", 20160, 13440, 735, kMeiryo18, "   bye   "),

    Input("Text1", DefaultText(TextBox::Text1), 12840, 11400, 975, 405, kTimes18),
    Input("Text2", DefaultText(TextBox::Text2), 12840, 11880, 975, 435, kTimes18),
    Input("Text3", DefaultText(TextBox::Text3), 12840, 12360, 975, 405, kTimes18),
    Input("Text4", DefaultText(TextBox::Text4), 12840, 12840, 975, 450, kTimes18),
    Input("Text11", DefaultText(TextBox::Text11), 17160, 11640, 975, 450, kTimes18),
    Input("Text6", DefaultText(TextBox::Text6), 17280, 14040, 1335, 570, kTimes20),
    Beside("Label1_1", VUMO_TEXT("Ｘ線管電圧"), Place::LeftOf, "Text1"),
    Beside("Label6", "kV", Place::RightOf, "Text1"),
    Beside("Label2_1", VUMO_TEXT("固有ろ過"), Place::LeftOf, "Text2"),
    Beside("Label7", "mmAL", Place::RightOf, "Text2"),
    Beside("Label3", VUMO_TEXT("ALフィルタ"), Place::LeftOf, "Text3"),
    Beside("Label8", "mm", Place::RightOf, "Text3"),
    Beside("Label4", VUMO_TEXT("銅フィルタ"), Place::LeftOf, "Text4"),
    Beside("Label9", "mm", Place::RightOf, "Text4"),
    Beside("Label2_2", VUMO_TEXT("被照射体厚"), Place::LeftOf, "Text11"),
    Beside("Label30", "cm", Place::RightOf, "Text11"),
    Beside("Label21", VUMO_TEXT("Start ボタン １クリック当たりの入射光子数"), Place::LeftOf,
           "Text6"),
    Beside("Label20", VUMO_TEXT("個"), Place::RightOf, "Text6"),

    Check("Check2", VUMO_TEXT("ファントム 塗りつぶし"), 11160, 13620, 3495, 480),
    Check("Check1", VUMO_TEXT("動作 ゆっくり"), 15240, 13620, 2535, 420),

    Text("Label68", VUMO_TEXT("側面投影図"), 4320, 75, kMeiryo18),
    Legend("Label15", VUMO_TEXT("   入射一次線   "), 8160, kRed),
    Legend("Label17", VUMO_TEXT(" 非干渉性散乱線 "), 10440, kGreen),
    Legend("Label18", VUMO_TEXT("  干渉性散乱線  "), 12960, kMagenta),

    ColumnText("Label14", VUMO_TEXT("入射光子総数"), 240, 1200),
    ColumnText("Label16", VUMO_TEXT("個"), 1920, 1800),
    ColumnText("Label31", VUMO_TEXT("透過１次光子"), 240, 2400),
    ColumnText("Label32", VUMO_TEXT("個"), 1920, 3000),
    ColumnText("Label28", VUMO_TEXT("被照射体内での"), 240, 4440),
    ColumnText("Label35", VUMO_TEXT("相互作用回数"), 480, 4800),
    ColumnText("Label23", VUMO_TEXT("光電効果"), 270, 5520),
    ColumnText("Label25", VUMO_TEXT("回"), 1920, 6120),
    ColumnText("Label22", VUMO_TEXT("干渉性散乱"), 240, 6600),
    ColumnText("Label26", VUMO_TEXT("回"), 1920, 7200),
    ColumnText("Label24", VUMO_TEXT("非干渉性散乱"), 240, 7680),
    ColumnText("Label27", VUMO_TEXT("回"), 1920, 8280),
    Counter("Label39", 360, 1680),
    Counter("Label40", 360, 2880),
    Counter("Label36", 360, 6000),
    Counter("Label37", 360, 7080),
    Counter("Label38", 360, 8160),

    ColumnText("Label60", VUMO_TEXT("入射光子総数"), 20160, 1200),
    ColumnText("Label61", VUMO_TEXT("個"), 21840, 1800),
    ColumnText("Label52", VUMO_TEXT("透過１次光子"), 20160, 2400),
    ColumnText("Label51", VUMO_TEXT("個"), 21840, 3000),
    ColumnText("Label53", VUMO_TEXT("被照射体内での"), 20160, 4440),
    ColumnText("Label50", VUMO_TEXT("相互作用回数"), 20400, 4800),
    ColumnText("Label58", VUMO_TEXT("光電効果"), 20190, 5520),
    ColumnText("Label56", VUMO_TEXT("回"), 21840, 6120),
    ColumnText("Label59", VUMO_TEXT("干渉性散乱"), 20160, 6600),
    ColumnText("Label55", VUMO_TEXT("回"), 21840, 7200),
    ColumnText("Label57", VUMO_TEXT("非干渉性散乱"), 20160, 7680),
    ColumnText("Label54", VUMO_TEXT("回"), 21840, 8280),
    Counter("Label46", 20280, 1680),
    Counter("Label42", 20280, 2880),
    Counter("Label49", 20280, 6000),
    Counter("Label48", 20280, 7080),
    Counter("Label47", 20280, 8160),

    Output("Label43", "", 7440, 14280, 1095, 375, kTimes15),
    Beside("Label33", "keV", Place::RightOf, "Label43"),
    Text("Label45", VUMO_TEXT("スペクトルから算出した実効エネルギー　　　　  　　keV"), 11640,
         9480),
    Output("Label65", "", 16920, 9360, 1575, 615, kTimes24),

    Text("Label5", VUMO_TEXT("シミュレーション 条件"), 11115, 10320, kMeiryo15, kBlue),
    Text("Label10", VUMO_TEXT("ターゲット角度 = 12°"), 11400, 10920),
    Text("Label11", VUMO_TEXT("被照射体 　ICRUスラブ"), 15120, 10800),
    Text("Label34", VUMO_TEXT("被照射体サイズ 30×30× ？ cm"), 15120, 11160),
    Text("Label13", VUMO_TEXT("焦点-入射面間距離 FSD = 80cm"), 15120, 12360),
    Text("Label12", VUMO_TEXT("照射野サイズ 25×25cm at FSD"), 15120, 12840),

    // The product name twice for a shadow: the yellow copy on top.
    Text("Label64", "Vumo", 1275, 10650, kTimes48Italic, kRed),
    Text("Label63", "Vumo", 1320, 10680, kTimes48Italic, kYellow),
    Text("Label19", kCreditLine, 600, 13800, kTimes12, kCreditGrey),
};

// Every control the run control names has a row of its kind in the main window's table.
template <typename Control, std::size_t N>
constexpr bool EveryControlHasARow(const std::array<std::pair<Control, const char*>, N>& names,
                                   Kind kind) {
  for (const auto& [control, name] : names) {
    bool found = false;
    // string_view compares the characters; comparing the char pointers would compare addresses.
    // The kind has to agree too: a result declared as a plain Label would have its value
    // overwritten by its caption at the next translation.
    for (const ControlRow& row : kForm2Controls)
      found = found || (std::string_view(row.name) == name && row.kind == kind);
    if (!found) return false;
  }
  return true;
}
static_assert(EveryControlHasARow(kTextBoxNames, Kind::TextBox));
static_assert(EveryControlHasARow(kCheckBoxNames, Kind::CheckBox));
// Results are checked as OutputLabel, so a row made with Text or ColumnText does not satisfy this
// even if its name is right.
static_assert(EveryControlHasARow(kLabelNames, Kind::OutputLabel));

// Every control that needs an explanation has exactly one row, every row names such a
// control, and no two rows share an accessible name: a screen reader must tell them apart.
template <std::size_t Rows, std::size_t Explanations>
constexpr bool ExplainedOnce(const ControlRow (&rows)[Rows],
                             const ControlExplanation (&explanations)[Explanations]) {
  // First direction, from rows to explanations. Counting instead of stopping at the first match
  // also catches a control explained twice.
  for (const ControlRow& row : rows) {
    int found = 0;
    for (const ControlExplanation& e : explanations) found += std::string_view(e.name) == row.name;
    // The count has to be exactly 1 for a kind that needs an explanation and exactly 0 for the
    // others, so an explanation for a mere caption fails as well.
    if (found != (NeedsExplanation(row.kind) ? 1 : 0)) return false;
  }
  // Second direction: an explanation left over after its row was renamed or removed is found here,
  // which the loop over the rows cannot see.
  for (const ControlExplanation& e : explanations) {
    bool named = false;
    for (const ControlRow& row : rows) named = named || std::string_view(e.name) == row.name;
    // The entry is compared with itself too, so a unique accessible name counts 1, and two entries
    // that share one count 2 and fail.
    int sameName = 0;
    for (const ControlExplanation& other : explanations)
      sameName += std::string_view(other.accessibleName) == e.accessibleName;
    if (!named || sameName != 1) return false;
  }
  return true;
}
// Each window is checked by itself, so an accessible name has to be unique within its window but
// may occur again in the other.
static_assert(ExplainedOnce(kForm1Controls, kForm1Explanations));
static_assert(ExplainedOnce(kForm2Controls, kForm2Explanations));

}  // namespace

// The span refers to an array with static storage, so it stays valid for the whole run and nobody
// has to free it. Its order is the creation order and has to be kept by whoever walks it.
std::span<const ControlRow> Form1Controls() { return kForm1Controls; }
std::span<const ControlRow> Form2Controls() { return kForm2Controls; }

}  // namespace vumo
