/*
 * Writes each drawing call to the stream at once as one JSON object and a newline. Op starts every
 * object with the surface's name and the operation, and lines, rectangles and fills share Shape
 * for the rest.
 */
#include "tools/batch/trace_surface.h"

#include <nlohmann/json.hpp>

namespace vumo {
namespace {

// ordered_json keeps keys in insertion order, where plain json would sort them by name.
nlohmann::ordered_json Op(const std::string& surface, const char* op) {
  return {{"surface", surface}, {"op", op}};
}

}  // namespace

void TraceSurface::Clear() { out_ << Op(name_, "clear").dump() << '\n'; }

void TraceSurface::SetPenWidth(int pixels) {
  auto line = Op(name_, "pen");
  line["width"] = pixels;
  out_ << line.dump() << '\n';
}

void TraceSurface::Shape(const char* op, double x1, double y1, double x2, double y2, int colour) {
  auto line = Op(name_, op);
  line["x1"] = x1;
  line["y1"] = y1;
  line["x2"] = x2;
  line["y2"] = y2;
  line["colour"] = colour;
  out_ << line.dump() << '\n';
}

void TraceSurface::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  Shape("line", x1, y1, x2, y2, colour);
}
void TraceSurface::DrawRect(double x1, double y1, double x2, double y2, int colour) {
  Shape("rect", x1, y1, x2, y2, colour);
}
void TraceSurface::FillRect(double x1, double y1, double x2, double y2, int colour) {
  Shape("fill", x1, y1, x2, y2, colour);
}

// dump escapes line breaks inside the text, so the object stays on one line; it throws if the text
// isn't valid UTF-8.
void TraceSurface::DrawText(double x, double y, std::string_view text, int colour) {
  auto line = Op(name_, "text");
  line["x"] = x;
  line["y"] = y;
  line["text"] = text;
  line["colour"] = colour;
  out_ << line.dump() << '\n';
}

}  // namespace vumo
