// The run a surface's fast drawing is checked on against plain painting: a window's three
// surfaces on recorders of the rest of the platform, and 3,000 pairs on a slab with
// commands inside chosen yields.
#pragma once

#include <functional>
#include <map>

#include "app/control/run_control.h"
#include "support/recording_surface.h"

namespace vumo::testing {

// The program state over three surfaces, a panel, a pump and a message sink that record.
struct RecordedPlatform {
  RecordedPlatform(DrawingSurface& left, DrawingSurface& right, DrawingSurface& graph)
      : state{{left, right, graph, panel, events, messages, clock}} {}
  MemoryPanel panel;
  RecordingPump events;
  RecordingMessages messages;
  FixedTimeOfDay clock{{9, 41, 7}};
  ProgramState state;
};

// Clear, a nested Start, Reset followed by a Start on another slab (unfilled) whose
// histories the rest of the outer run takes on, and Clear again.
inline void RunDrawingScenario(RecordedPlatform& platform, const char* slab, const char* nextSlab) {
  ProgramState& state = platform.state;
  LoadSequence(state, VUMO_PHYSICS_DATA_DIR);
  platform.panel.SetText(TextBox::Text11, slab);
  platform.panel.SetText(TextBox::Text6, "3000");
  const std::map<long, std::function<void()>> commands = {
      {3001, [&] { Clear(state); }},
      {9001,
       [&] {
         platform.panel.SetText(TextBox::Text6, "40");
         Start(state);
       }},
      {15001,
       [&] {
         Reset(state);
         platform.panel.SetText(TextBox::Text11, nextSlab);
         platform.panel.SetTicked(CheckBox::Check2, false);
         platform.panel.SetText(TextBox::Text6, "40");
         Start(state);
       }},
      {30001, [&] { Clear(state); }},
  };
  platform.events.onYield = [&](long yield) {
    if (const auto command = commands.find(yield); command != commands.end()) command->second();
  };
  Start(state);
  platform.events.onYield = nullptr;
}

// The slabs of the scenario's two Starts.
inline constexpr std::pair<const char*, const char*> kScenarioSlabs[] = {
    {"0.3", "5"}, {"5", "20"}, {"20", "35"}, {"35", "0.3"}};

}  // namespace vumo::testing
