// The window's fast drawing (frames and the plot outline put back from overlays, the
// history's opening beam edges left out where they are already drawn, its own line
// rasteriser) must leave exactly the pixels of plain painting: the same seeded runs, with
// Start, Clear and Reset pressed inside yields, drawn both ways.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "app/control/run_control.h"
#include "app/qt/control_builder.h"
#include "app/qt/picture_surface.h"
#include "support/recording_surface.h"

namespace vumo::qt::testing {
namespace {

using vumo::testing::RecordingMessages;
using vumo::testing::RecordingPump;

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
  MemoryPanel panel;
  RecordingPump events;
  RecordingMessages messages;
  FixedTimeOfDay clock{{9, 41, 7}};
  ProgramState state{{left, right, graph, panel, events, messages, clock}};
};

// A run of 3,000 pairs on a slab, with commands inside chosen yields: Clear, a nested
// Start, Reset followed by a Start on another slab (unfilled) whose histories the rest
// of the outer run takes on, and Clear again.
void RunScenario(SurfaceWindow& window, const char* slab, const char* nextSlab) {
  ProgramState& state = window.state;
  LoadSequence(state, VUMO_PHYSICS_DATA_DIR);
  window.panel.SetText(TextBox::Text11, slab);
  window.panel.SetText(TextBox::Text6, "3000");
  const std::map<long, std::function<void()>> commands = {
      {3001, [&] { Clear(state); }},
      {9001, [&] {
         window.panel.SetText(TextBox::Text6, "40");
         Start(state);
       }},
      {15001, [&] {
         Reset(state);
         window.panel.SetText(TextBox::Text11, nextSlab);
         window.panel.SetTicked(CheckBox::Check2, false);
         window.panel.SetText(TextBox::Text6, "40");
         Start(state);
       }},
      {30001, [&] { Clear(state); }},
  };
  window.events.onYield = [&](long yield) {
    if (const auto command = commands.find(yield); command != commands.end()) command->second();
  };
  Start(state);
  window.events.onYield = nullptr;
}

TEST(FastDrawing, LeavesThePixelsOfPlainPainting) {
  const std::pair<const char*, const char*> slabs[] = {{"0.3", "5"}, {"5", "20"}, {"20", "35"}, {"35", "0.3"}};
  for (const auto& [slab, nextSlab] : slabs) {
    SCOPED_TRACE(slab);
    auto fast = std::make_unique<SurfaceWindow>(false);
    auto plain = std::make_unique<SurfaceWindow>(true);
    RunScenario(*fast, slab, nextSlab);
    RunScenario(*plain, slab, nextSlab);
    ASSERT_GT(fast->events.yields, 30001);
    EXPECT_EQ(fast->events.yields, plain->events.yields);
    EXPECT_EQ(fast->state.leftCounters.incident, plain->state.leftCounters.incident);
    EXPECT_GT(fast->state.leftCounters.incident, 1000);  // counted from the Reset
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
