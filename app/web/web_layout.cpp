/*
 * Turns the constant tables of windows, controls, menu, keys and panels into one JSON text from
 * which the page can lay itself out. LayoutJson, the one function visible outside, builds the
 * document from helpers that each turn one table or record into a JSON value. Small converters at
 * the bottom (Text, Colour, Font, the name functions) settle how a value is written, so a missing
 * text or colour becomes null everywhere they are used. Nothing here is changed or remembered
 * between calls, and texts go out as the tables hold them, untranslated.
 */
#include "app/web/web_layout.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>
#include <utility>

#include "app/control/control_explanations.h"
#include "app/control/shell_tables.h"
#include "app/control/window_tables.h"
#include "data/user_text.h"
#include "views/drawing_surface.h"
#include "views/spectrum_graph.h"

namespace vumo::web {
namespace {

using nlohmann::json;

// A text of the tables; null for none.
json Text(const char* text) { return text ? json(text) : json(nullptr); }

// "#rrggbb", or null for no colour of its own.
json Colour(Rgb argb) {
  // Only an alpha of zero means no colour; any other alpha is dropped. So 0xff00800f gives
  // "#00800f", while 0x00ffffff gives null and not white.
  if ((argb >> 24) == 0) return nullptr;
  char text[16];
  // The mask leaves at most six digits and %06x pads to six, so the text always takes eight bytes
  // with its end; without the padding a colour with little red would come out too short.
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(argb & 0xffffff));
  return text;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Button: return "Button";
    case Kind::TextBox: return "TextBox";
    case Kind::CheckBox: return "CheckBox";
    case Kind::Label: return "Label";
    case Kind::OutputLabel: return "OutputLabel";
    case Kind::Frame: return "Frame";
    case Kind::View: return "View";
    case Kind::Graph: return "Graph";
    case Kind::Picture: return "Picture";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point out a new kind.
  return "Label";
}

const char* PlaceName(Place place) {
  switch (place) {
    case Place::At: return "At";
    case Place::LeftOf: return "LeftOf";
    case Place::RightOf: return "RightOf";
  }
  return "At";
}

json Font(const FontSpec& font) {
  // Every face but Meiryo goes out as "Times", so a further Face needs a case of its own here.
  return {{"face", font.face == Face::Meiryo ? "Meiryo" : "Times"},
          {"points", font.points},
          {"italic", font.italic}};
}

// Whether a check box is ticked when the window opens; false for any other control.
bool TickedAtFirst(const ControlRow& row) {
  // Compared as string_view, by characters: the two tables need not share the same pointer for a
  // name.
  for (auto [box, name] : kCheckBoxNames)
    if (std::string_view(name) == row.name) return DefaultTicked(box);
  return false;
}

// Each row with the tooltip it shows (ShownToolTip) and, for a check box, its first tick.
json Rows(std::span<const ControlRow> rows, std::span<const ControlExplanation> explanations) {
  // Made an array at once, so that no rows give [] and not null.
  json list = json::array();
  for (const ControlRow& row : rows) {
    list.push_back({{"name", row.name},           {"kind", KindName(row.kind)},
                    {"text", Text(row.text)},     {"x", row.x},
                    {"y", row.y},                 {"width", row.width},
                    {"height", row.height},       {"font", Font(row.font)},
                    {"foreground", Colour(row.foreground)},
                    {"background", Colour(row.background)},
                    {"bordered", row.bordered},   {"place", PlaceName(row.place)},
                    {"anchor", Text(row.anchor)}, {"parent", Text(row.parent)},
                    {"toolTip", Text(ShownToolTip(row, explanations))},
                    {"room", row.room},           {"ticked", TickedAtFirst(row)}});
  }
  return list;
}

// Control name → [accessible name, tooltip], both marked texts.
json Explanations(std::span<const ControlExplanation> explanations) {
  json map = json::object();
  // Two plain strings in braces become an array. A name that occurs twice keeps its later entry.
  for (const ControlExplanation& e : explanations) map[e.name] = {e.accessibleName, e.toolTip};
  return map;
}

json Keys(const std::array<const char*, 2>& keys) {
  json list = json::array();
  // Unused places are left out rather than written as null: an entry with one key gives a list of
  // one, an entry without keys an empty list.
  for (const char* key : keys)
    if (key) list.push_back(key);
  return list;
}

json Menu() {
  json entries = json::array();
  for (const MenuEntry& entry : kMenu) {
    entries.push_back({{"action", ActionName(entry.action)},
                       {"caption", Text(entry.caption)},
                       {"keys", Keys(entry.keys)},
                       {"checkable", entry.checkable},
                       {"desktopOnly", entry.desktopOnly}});
  }
  return entries;
}

// The accessible name falls back to the visible text, and is null only when both are missing.
json Control(const PanelControl& control) {
  return {{"name", control.name},
          {"text", Text(control.text)},
          {"toolTip", Text(control.toolTip)},
          {"accessibleName", Text(control.accessibleName ? control.accessibleName : control.text)}};
}

// Looks the name up by position, so kPressNames must list the presses in the order of their Index
// values.
json PressName(Press press) { return kPressNames[Index(press)].second; }

json Spectra() {
  const SpectraPanel& panel = kSpectraPanel;
  json spectra = json::array(), choices = json::array();
  for (const SpectrumLook& look : panel.spectra)
    spectra.push_back({{"colour", Colour(look.colour)}, {"toolTip", look.toolTip}});
  for (const PanelChoice& choice : panel.choices) {
    // Items and presses keep the same order, the first item beside the first press. The presses go
    // by name; their numbers stand in the "presses" map of LayoutJson, made from the same table.
    choices.push_back({{"control", Control(choice.control)},
                       {"items", {choice.items[0], choice.items[1]}},
                       {"presses", {PressName(choice.presses[0]), PressName(choice.presses[1])}}});
  }
  return {{"title", panel.title},
          {"captionFont", Font(panel.captionFont)},
          {"tickFont", Font(panel.tickFont)},
          {"plotWidth", panel.plotWidth},
          {"plotHeight", panel.plotHeight},
          {"leftMargin", panel.leftMargin},
          {"rightMargin", panel.rightMargin},
          {"topMargin", panel.topMargin},
          {"bottomMargin", panel.bottomMargin},
          {"valueTick", panel.valueTick},
          {"valueTextGap", panel.valueTextGap},
          {"energyTick", panel.energyTick},
          {"energyTextGap", panel.energyTextGap},
          {"energyTicks", panel.energyTicks},
          {"energyUnit", panel.energyUnit},
          {"spectra", spectra},
          {"plotName", panel.plotName},
          {"choices", choices},
          {"copy", Control(panel.copy)},
          {"hold", Control(panel.hold)},
          {"heldFill", Colour(panel.heldFill)},
          {"heldLine", Colour(panel.heldLine)}};
}

json Runs() {
  return {{"title", kRunsPanel.title},
          {"table", Control(kRunsPanel.table)},
          {"copy", Control(kRunsPanel.copy)},
          {"clear", Control(kRunsPanel.clear)},
          {"plot", Control(kRunsPanel.plot)},
          {"logarithmic", Control(kRunsPanel.logarithmic)},
          {"copyPlot", Control(kRunsPanel.copyPlot)},
          {"copyPoints", Control(kRunsPanel.copyPoints)}};
}

// The page's own texts, which the desktop has no need of, by the page's names for them.
constexpr std::pair<const char*, const char*> kPageTexts[] = {
    // A tab may not close itself unless a script opened it.
    {"closeTab", VUMO_TEXT("このページは自分では閉じられません。ブラウザーのタブを閉じて終了してください。")},
    // The button that opens the menu on a screen without a right button or keys.
    {"menu", VUMO_TEXT("メニュー")},
    {"close", kCloseCaption},
};

json PageTexts() {
  json texts = json::object();
  for (const auto& [name, text] : kPageTexts) texts[name] = text;
  return texts;
}

}  // namespace

std::string LayoutJson() {
  json presses = json::object();
  // Takes each number from the entry's own press, not from its position in the table.
  for (auto [press, name] : kPressNames) presses[name] = static_cast<int>(Index(press));
  json buttonKeys = json::array();
  for (const ButtonKey& key : kButtonKeys) buttonKeys.push_back({{"key", key.key}, {"button", key.button}});
  // A braced list becomes an object only when each element is a pair beginning with a string; one
  // entry of another shape would turn the whole level into an array. The library sorts an object's
  // keys, so the order written here is not the order in the text.
  const json layout = {
      {"twipsPerPixel", kTwipsPerPixel},
      {"besideGap", kBesideGap},
      {"clientMargin", kClientMargin},
      {"surfaceBorder", kSurfaceBorder},
      {"axisTitleTop", kAxisTitleTop},
      {"graphUnitsHeight", kGraphUnits.height},
      {"form1",
       {{"title", kForm1Title},
        {"width", kForm1Width},
        {"height", kForm1Height},
        {"background", Colour(kViewGrey)},
        {"rows", Rows(Form1Controls(), Form1Explanations())},
        {"explanations", Explanations(Form1Explanations())}}},
      {"form2",
       {{"title", kForm2Title},
        {"background", Colour(kWindowGrey)},
        {"rows", Rows(Form2Controls(), Form2Explanations())},
        {"explanations", Explanations(Form2Explanations())}}},
      {"menu", Menu()},
      {"buttonKeys", buttonKeys},
      {"presses", presses},
      {"spectra", Spectra()},
      {"runs", Runs()},
      {"pageTexts", PageTexts()},
      {"pictureName", kPictureNamePattern},
  };
  return layout.dump();
}

}  // namespace vumo::web
