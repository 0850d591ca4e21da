// Everything one instance of the program owns: tables, generator, spectrum, histogram,
// counters and run settings, and the window it draws on. A test builds a fresh one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/control/panel.h"
#include "data/random.h"
#include "data/tables.h"
#include "spectrum/spectrum.h"
#include "views/drawing_surface.h"
#include "views/pacing.h"

namespace vumo {

// 64-bit: a long classroom run passes 2³¹.
struct RunCounters {
  std::int64_t incident = 0;
  std::int64_t transmittedPrimary = 0;
  std::int64_t photoelectric = 0;
  std::int64_t coherent = 0;
  std::int64_t incoherent = 0;
};

// The labels that show one view's counters.
struct CounterLabels {
  Label incident, transmittedPrimary, photoelectric, coherent, incoherent;
};
inline constexpr CounterLabels kLeftCounterLabels{Label::Label39, Label::Label40, Label::Label36,
                                                  Label::Label37, Label::Label38};
inline constexpr CounterLabels kRightCounterLabels{Label::Label46, Label::Label42, Label::Label49,
                                                   Label::Label48, Label::Label47};

// The window as the core sees it.
struct Platform {
  DrawingSurface& Picture2;  // left view, continuous spectrum
  DrawingSurface& Picture1;  // right view, effective energy
  DrawingSurface& Picture3;  // incident-spectrum graph
  ControlPanel& panel;
  EventPump& events;
  MessageSink& messages;
  TimeOfDay& clock;
};

struct ProgramState {
  explicit ProgramState(Platform platform) : window(platform) {}

  Platform window;

  double Pi = 0;  // 3.141592 once loaded: the value of π the histories use
  PhysicsTables tables;
  RandomGenerator random;

  // Replaced whole by each ComputeSpectrum, so a history interrupted by a nested Start
  // that recomputes it keeps the tables it started with.
  std::shared_ptr<const SpectrumTables> spectrum;

  std::array<std::int64_t, kBins + 1> EnergyHistogram{};
  RunCounters leftCounters;
  RunCounters rightCounters;

  double PhantomThickness = 0;  // cm
  int SlowMotion = 0;
  int FillPhantom = 1;
  int SpectrumReady = 0;

  int nestedStarts = 0;  // Starts now running, counting those inside yields
};

}  // namespace vumo
