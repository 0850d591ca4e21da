// The window's fast drawing (frames and the plot outline put back from overlays, the
// history's opening beam edges left out where they are already drawn, its own line
// rasteriser) must leave exactly the pixels of plain painting: the same seeded runs, with
// Start, Clear and Reset pressed inside yields, drawn both ways.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "app/qt/control_builder.h"
#include "app/qt/picture_surface.h"
#include "support/drawing_scenario.h"

namespace vumo::qt::testing {
namespace {

using vumo::testing::kScenarioSlabs;
using vumo::testing::RecordedPlatform;
using vumo::testing::RunDrawingScenario;

// The fonts of the main window's views and graph.
constexpr FontSpec kViewFont{Face::Times, 18}, kGraphFont{Face::Times, 15.75};

// The main window's three surfaces on recorders of the rest of the platform.
struct SurfaceWindow {
  explicit SurfaceWindow(bool plain) {
    if (plain)
      for (PictureSurface* surface : {&left, &right, &graph}) surface->UsePlainPainting();
  }
  PictureSurface left{nullptr, {585, 585}, kViewUnits, QColor(64, 64, 64), MakeFont(kViewFont)};
  PictureSurface right{nullptr, {585, 585}, kViewUnits, QColor(64, 64, 64), MakeFont(kViewFont)};
  PictureSurface graph{nullptr, {393, 305}, kGraphUnits, QColor(192, 192, 192),
                       GraphFont(kGraphFont, {393, 305})};
  RecordedPlatform platform{left, right, graph};
};

TEST(FastDrawing, LeavesThePixelsOfPlainPainting) {
  for (const auto& [slab, nextSlab] : kScenarioSlabs) {
    SCOPED_TRACE(slab);
    auto fast = std::make_unique<SurfaceWindow>(false);
    auto plain = std::make_unique<SurfaceWindow>(true);
    RunDrawingScenario(fast->platform, slab, nextSlab);
    RunDrawingScenario(plain->platform, slab, nextSlab);
    ASSERT_GT(fast->platform.events.yields, 30001);
    EXPECT_EQ(fast->platform.events.yields, plain->platform.events.yields);
    EXPECT_EQ(fast->platform.state.leftCounters.incident,
              plain->platform.state.leftCounters.incident);
    EXPECT_GT(fast->platform.state.leftCounters.incident, 1000);  // counted from the Reset
    for (auto [a, b, name] : {std::tuple{&fast->left, &plain->left, "left"},
                              std::tuple{&fast->right, &plain->right, "right"},
                              std::tuple{&fast->graph, &plain->graph, "graph"}}) {
      SCOPED_TRACE(name);
      const QImage& fastImage = a->image();
      const QImage& plainImage = b->image();
      ASSERT_EQ(fastImage.size(), plainImage.size());
      int differing = 0;
      QPoint first(-1, -1);
      for (int y = 0; y < fastImage.height(); ++y)
        for (int x = 0; x < fastImage.width(); ++x)
          if (fastImage.pixel(x, y) != plainImage.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
      EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y();
    }
  }
}

}  // namespace
}  // namespace vumo::qt::testing
