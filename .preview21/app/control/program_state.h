// Everything one instance of the program owns: tables, generator, spectrum, histogram,
// counters and run settings, and the window it draws on. A test builds a fresh one.
#pragma once

#include <cstdint>
#include <memory>

#include "app/control/panel.h"
#include "data/random.h"
#include "data/tables.h"
#include "spectrum/spectrum.h"
#include "transport/history.h"
#include "transport/run_counters.h"
#include "views/drawing_surface.h"
#include "views/message_sink.h"
#include "views/pacing.h"
#include "views/projection_frame.h"
#include "views/spectrum_graph.h"

namespace vumo {

// The labels that show one view's counters.
struct CounterLabels {
  Label incident, transmittedPrimary, photoelectric, coherent, incoherent;

  // The label of one counter of RunCounters.
  Label Of(std::int64_t RunCounters::*counter) const;
};
inline constexpr CounterLabels kLeftCounterLabels{Label::Label39, Label::Label40, Label::Label36,
                                                  Label::Label37, Label::Label38};
inline constexpr CounterLabels kRightCounterLabels{Label::Label46, Label::Label42, Label::Label49,
                                                   Label::Label48, Label::Label47};

// One view's counts, and the sampled energy of the left view, in the window's labels.
class ViewCaptions final : public HistoryCaptions {
 public:
  ViewCaptions(ControlPanel& panel, const CounterLabels& labels) : panel_(panel), labels_(labels) {}
  void ShowCount(std::int64_t RunCounters::*counter, std::int64_t count) override;
  void ShowSampledEnergy(double keV) override;

 private:
  ControlPanel& panel_;
  CounterLabels labels_;
};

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
  explicit ProgramState(Platform platform)
      : window(platform),
        leftCaptions(platform.panel, kLeftCounterLabels),
        rightCaptions(platform.panel, kRightCounterLabels) {}

  Platform window;

  double Pi = 0;  // 3.141592 once loaded: the value of π the histories use
  PhysicsTables tables;
  RandomGenerator random;

  // Replaced whole by each ComputeSpectrum, so a history interrupted by a nested Start
  // that recomputes it keeps the tables it started with.
  std::shared_ptr<const SpectrumTables> spectrum;

  EnergyCounts EnergyHistogram{};
  RunCounters leftCounters;
  RunCounters rightCounters;

  double PhantomThickness = 0;  // cm
  int SlowMotion = 0;
  int FillPhantom = 1;
  int SpectrumReady = 0;

  int nestedStarts = 0;  // Starts now running, counting those inside yields

  ViewCaptions leftCaptions;
  ViewCaptions rightCaptions;

  // What the routines below the program work with, built for each call from the state as
  // it is then; the references stay live, so a Reset inside a yield zeroes the very
  // counters a history goes on counting in.
  Pacing RunPacing() { return {window.events, SlowMotion}; }
  // RunSpectrumPhoton's: Picture2, the left counters and their labels.
  HistoryContext LeftHistory() {
    return {tables, Pi, random, window.Picture2, leftCounters, leftCaptions, window.messages, RunPacing()};
  }
  // RunEffectivePhoton's: Picture1, the right counters and their labels.
  HistoryContext RightHistory() {
    return {tables, Pi, random, window.Picture1, rightCounters, rightCaptions, window.messages, RunPacing()};
  }
  SpectrumGraph Graph() { return {window.Picture3, EnergyHistogram, RunPacing()}; }
  ProjectionFrames Frames() { return {window.Picture2, window.Picture1, FillPhantom, PhantomThickness}; }
};

}  // namespace vumo
