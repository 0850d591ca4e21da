// The windows are laid out from tables: one row per control, with its name, kind, text,
// place and size in twips (15 twips a pixel), font, colours and border. Every shell builds
// its controls from the same rows and names them after them.
#pragma once

#include <cmath>
#include <cstdint>

namespace vumo {

inline constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) { return twips / kTwipsPerPixel; }
// At a layout scale (below 1 on a screen too small for the window): whole pixels, rounded
// down, so that scale 1 gives exactly Pixels(twips).
inline int Pixels(int twips, double scale) {
  return static_cast<int>(std::floor(twips * scale / kTwipsPerPixel));
}

enum class Face { Meiryo, Times };

// A size in points, drawn at 96 pixels to the inch.
struct FontSpec {
  Face face = Face::Meiryo;
  double points = 14.25;
  bool italic = false;
};

enum class Kind {
  Button,       // push button with a light yellow face
  TextBox,      // centred dark blue input text
  CheckBox,     // on the window's grey
  Label,        // static text, sized to its text
  OutputLabel,  // bordered, centred, fixed size
  Frame,        // empty bordered rectangle (decoration)
  View,         // side-projection drawing surface, 5000 × 5000 units
  Graph,        // spectrum drawing surface, 6000 × 2500 units
  Picture,      // the program's small picture
};

// Where a control sits: at its twips, or beside another control (a caption to the left
// of its input box, a unit to the right), vertically centred on it.
enum class Place { At, LeftOf, RightOf };

inline constexpr int kBesideGap = 4;     // pixels between an input box and its caption or unit
inline constexpr int kClientMargin = 3;  // pixels between the outermost control and the edge
// Pixels of the sunken border around a drawing surface's client area, inside its size;
// a heading on a surface is placed from the client area's corner.
inline constexpr int kSurfaceBorder = 2;

// Colours as 0xAARRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kTransparent = 0x00000000;  // no background of its own
inline constexpr Rgb kBlack = 0xff000000;
inline constexpr Rgb kWhite = 0xffffffff;
inline constexpr Rgb kWindowGrey = 0xffc0c0c0;  // (192, 192, 192)
inline constexpr Rgb kViewGrey = 0xff404040;    // (64, 64, 64)
inline constexpr Rgb kButtonFace = 0xffffffc0;  // (255, 255, 192)

struct ControlRow {
  const char* name;
  Kind kind;
  const char* text;  // caption or default text, UTF-8; marked captions are translated
  int x = 0, y = 0;  // twips in the parent's client area (Place::At)
  int width = 0, height = 0;  // twips; 0 × 0: sized to its text
  FontSpec font = {};
  Rgb foreground = kBlack;
  Rgb background = kTransparent;
  bool bordered = false;
  Place place = Place::At;
  const char* anchor = nullptr;  // the control a caption or unit sits beside
  const char* parent = nullptr;  // a drawing surface a heading sits on; else the window
  const char* toolTip = nullptr;
  // For a caption sized to its text inside a frame: the twips from its place to the frame's
  // outer edge. A caption that would reach the frame's border (a longer translation) is
  // set a pixel smaller at a time, in the same face, until it fits.
  int room = 0;
};

// The credit line of both windows and the small picture's tooltip: the program and its
// version, from the build.
inline constexpr const char* kCreditLine = "Vumo " VUMO_VERSION;

}  // namespace vumo
