// The batch tool's drawing trace: every operation as a line of JSON.
#pragma once

#include <ostream>
#include <string>

#include "views/drawing_surface.h"

namespace vumo {

// {"surface":"left","op":"line","x1":…,"y1":…,"x2":…,"y2":…,"colour":12} and so on, in
// the surface's logical units, one object per line in the order drawn.
class TraceSurface final : public DrawingSurface {
 public:
  TraceSurface(std::ostream& out, std::string name) : out_(out), name_(std::move(name)) {}
  void Clear() override;
  void SetPenWidth(int pixels) override;
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override;
  void DrawRect(double x1, double y1, double x2, double y2, int colour) override;
  void FillRect(double x1, double y1, double x2, double y2, int colour) override;
  void DrawText(double x, double y, std::string_view text, int colour) override;

 private:
  void Shape(const char* op, double x1, double y1, double x2, double y2, int colour);
  std::ostream& out_;
  std::string name_;
};

}  // namespace vumo
