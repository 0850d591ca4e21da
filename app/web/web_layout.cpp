#include "app/web/web_layout.h"

#include <cstdio>
#include <span>
#include <utility>

#include "app/control/control_explanations.h"
#include "app/control/window_tables.h"
#include "app/web/json_text.h"
#include "data/user_text.h"
#include "views/drawing_surface.h"
#include "views/spectrum_graph.h"

namespace vumo::web {
namespace {

// "#rrggbb", or null for no colour of its own.
std::string Colour(Rgb argb) {
  if ((argb >> 24) == 0) return "null";
  char text[16];
  std::snprintf(text, sizeof text, "\"#%06x\"", static_cast<unsigned>(argb & 0xffffff));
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

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string Rows(std::span<const ControlRow> rows) {
  std::string json = "[";
  for (const ControlRow& row : rows) {
    if (json.size() > 1) json += ',';
    json += "{\"name\":" + JsonString(row.name) + ",\"kind\":" + JsonString(KindName(row.kind)) +
            ",\"text\":" + JsonString(row.text) + ",\"x\":" + std::to_string(row.x) +
            ",\"y\":" + std::to_string(row.y) + ",\"width\":" + std::to_string(row.width) +
            ",\"height\":" + std::to_string(row.height) + ",\"font\":{\"face\":" +
            JsonString(row.font.face == Face::Meiryo ? "Meiryo" : "Times") +
            ",\"points\":" + Number(row.font.points) +
            ",\"italic\":" + (row.font.italic ? "true" : "false") +
            "},\"foreground\":" + Colour(row.foreground) + ",\"background\":" +
            Colour(row.background) + ",\"bordered\":" + (row.bordered ? "true" : "false") +
            ",\"place\":" + JsonString(PlaceName(row.place)) + ",\"anchor\":" + JsonString(row.anchor) +
            ",\"parent\":" + JsonString(row.parent) + ",\"toolTip\":" + JsonString(row.toolTip) +
            ",\"room\":" + std::to_string(row.room) + "}";
  }
  return json + "]";
}

// Control name → [accessible name, tooltip], both marked texts.
std::string Explanations(std::span<const ControlExplanation> explanations) {
  std::string json = "{";
  for (const ControlExplanation& e : explanations) {
    if (json.size() > 1) json += ',';
    json += JsonString(e.name) + ":[" + JsonString(e.accessibleName) + ',' + JsonString(e.toolTip) + ']';
  }
  return json + '}';
}

// The page's own texts, which the desktop has no need of, by the page's names for them.
constexpr std::pair<const char*, const char*> kPageTexts[] = {
    // A tab may not close itself unless a script opened it.
    {"closeTab", VUMO_TEXT("このページは自分では閉じられません。ブラウザーのタブを閉じて終了してください。")},
    // The button that opens the menu on a screen without a right button or keys.
    {"menu", VUMO_TEXT("メニュー")},
};

std::string PageTexts() {
  std::string json = "{";
  for (const auto& [name, text] : kPageTexts) {
    if (json.size() > 1) json += ',';
    json += JsonString(name) + ':' + JsonString(text);
  }
  return json + '}';
}

}  // namespace

std::string LayoutJson() {
  return "{\"twipsPerPixel\":" + std::to_string(kTwipsPerPixel) +
         ",\"besideGap\":" + std::to_string(kBesideGap) +
         ",\"clientMargin\":" + std::to_string(kClientMargin) +
         ",\"surfaceBorder\":" + std::to_string(kSurfaceBorder) +
         ",\"axisTitleTop\":" + Number(kAxisTitleTop) +
         ",\"graphUnitsHeight\":" + Number(kGraphUnits.height) +
         ",\"form1\":{\"title\":" + JsonString(kForm1Title) + ",\"width\":" +
         std::to_string(kForm1Width) + ",\"height\":" + std::to_string(kForm1Height) +
         ",\"background\":" + Colour(kViewGrey) + ",\"rows\":" + Rows(Form1Controls()) +
         ",\"explanations\":" + Explanations(Form1Explanations()) +
         "},\"form2\":{\"title\":" + JsonString(kForm2Title) + ",\"background\":" +
         Colour(kWindowGrey) + ",\"rows\":" + Rows(Form2Controls()) +
         ",\"explanations\":" + Explanations(Form2Explanations()) + "},\"pageTexts\":" + PageTexts() + '}';
}

}  // namespace vumo::web
