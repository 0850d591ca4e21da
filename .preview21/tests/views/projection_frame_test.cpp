/*
 * Draws the projection frame on recording surfaces and compares the recorded operations, in order,
 * with expected ones. Describe turns each operation into a line of text and Frame assembles the
 * lines a view should receive, so a mismatch prints readably. Coordinates run at 100 units to the
 * centimetre with depth growing in y: a 20 cm slab spans 0 to 2000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/recording_surface.h"
#include "views/projection_frame.h"

namespace vumo {
namespace {

using testing::DrawOp;
using testing::RecordingWindow;

std::vector<std::string> Describe(const std::vector<DrawOp>& ops) {
  std::vector<std::string> lines;
  for (const DrawOp& op : ops) {
    char buffer[160];
    switch (op.kind) {
      case DrawOp::Clear: std::snprintf(buffer, sizeof buffer, "clear"); break;
      case DrawOp::Pen: std::snprintf(buffer, sizeof buffer, "pen %d", op.colour); break;
      case DrawOp::Text:
        std::snprintf(buffer, sizeof buffer, "text %g %g %s c%d", op.x1, op.y1, op.text.c_str(), op.colour);
        break;
      default: {
        const char* name = op.kind == DrawOp::Line ? "line" : op.kind == DrawOp::Rect ? "rect" : "fill";
        std::snprintf(buffer, sizeof buffer, "%s %g %g %g %g c%d", name, op.x1, op.y1, op.x2, op.y2, op.colour);
      }
    }
    lines.emplace_back(buffer);
  }
  return lines;
}

// Two lines from (0, -8000) to the slab's surface, then the scale with a tick every 500 units.
// Each label sits 100 units above its tick: 10 belongs to the tick at 1000 and stands at 900.
const std::vector<std::string> kScaleAndLabels{
    "line 0 -8000 1250 0 c12", "line 0 -8000 -1250 0 c12", "line -2450 -1500 -2450 2500 c15",
    "line -2450 -1500 -2350 -1500 c15", "line -2450 -1000 -2350 -1000 c15",
    "line -2450 -500 -2350 -500 c15", "line -2450 0 -2350 0 c15", "line -2450 500 -2350 500 c15",
    "line -2450 1000 -2350 1000 c15", "line -2450 1500 -2350 1500 c15",
    "line -2450 2000 -2350 2000 c15", "line -2450 2500 -2350 2500 c15", "pen 1",
    "text -2300 -1100 -10 c15", "text -2300 -100 0 c15", "text -2300 900 10 c15",
    "text -2300 1900 20cm c15"};

// Only the opening operations and the outline differ between cases. The two slanting lines are
// expected a second time at the end, after the outline.
std::vector<std::string> Frame(std::vector<std::string> start, const char* outline) {
  start.insert(start.end(), kScaleAndLabels.begin(), kScaleAndLabels.end());
  for (const char* tail : {outline, "pen 1", "line 0 -8000 1250 0 c12", "line 0 -8000 -1250 0 c12"})
    start.emplace_back(tail);
  return start;
}

TEST(ProjectionFrame, BothViewsFilledLeftFirst) {
  RecordingWindow window;
  DrawProjectionFrames({window.left, window.right, 1, 20});
  const auto expected = Frame({"pen 2", "fill -1500 0 1500 2000 c11"}, "rect -1500 0 1500 2000 c11");
  EXPECT_EQ(Describe(window.left.ops), expected);
  EXPECT_EQ(Describe(window.right.ops), expected);
}

TEST(ProjectionFrame, OutlineOnlyWithoutFill) {
  RecordingWindow window;
  DrawProjectionFrames({window.left, window.right, 0, 35});  // runs past the bottom of the view
  EXPECT_EQ(Describe(window.right.ops), Frame({"pen 2"}, "rect -1500 0 1500 3500 c11"));
}

// The outline stands where the fill would be and comes again after the scale, hence twice in the
// expected list.
TEST(ProjectionFrame, RedrawOfOneViewNeverFills) {
  RecordingWindow window;
  RedrawViewFrame(window.left, 20);
  EXPECT_EQ(Describe(window.left.ops),
            Frame({"pen 2", "rect -1500 0 1500 2000 c11"}, "rect -1500 0 1500 2000 c11"));
  EXPECT_TRUE(window.right.ops.empty());
}

// At 100 units per centimetre, 1e308 would overflow to infinity, and HUGE_VAL is infinite already.
TEST(ProjectionFrame, EndlessSlabStaysFinite) {
  RecordingWindow window;
  for (double thickness : {1e308, HUGE_VAL, -1e308}) {
    window.left.ops.clear();
    RedrawViewFrame(window.left, thickness);
    for (const DrawOp& op : window.left.ops) {
      EXPECT_TRUE(std::isfinite(op.y2)) << thickness;
      EXPECT_LE(std::abs(op.y2), 1e6) << thickness;
    }
  }
}

}  // namespace
}  // namespace vumo
