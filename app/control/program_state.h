// Everything one instance of the program owns: tables, generator, spectrum, histogram,
// counters and run settings, and the window it draws on. A test builds a fresh one.
#pragma once

#include <cstdint>
#include <memory>

#include "app/control/beam_spectra.h"
#include "app/control/panel.h"
#include "app/control/run_log.h"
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

// One view's counts, and the sampled energy of the left view, in the window's labels; each
// count also goes to the row of the Start whose history made it.
class ViewCaptions final : public HistoryCaptions {
 public:
  ViewCaptions(ControlPanel& panel, const CounterLabels& labels, RunLog& runs, View view)
      : panel_(panel), labels_(labels), runs_(runs), view_(view) {}
  void ShowCount(std::int64_t RunCounters::*counter, std::int64_t count) override;
  void ShowSampledEnergy(double keV) override;

 private:
  ControlPanel& panel_;
  CounterLabels labels_;
  RunLog& runs_;
  View view_;
};

// Thrown from a yield once Stop has been asked for: it unwinds the history and ends the
// Start that ran it, which catches it. A nested Start ends at its own next yield, the Start
// around it at the yield it returns to, until no Start runs.
struct RunStopped {};

// The window's event pump as a run sees it: after the window's events have been handled,
// a requested Stop ends the run.
class StoppingPump final : public EventPump {
 public:
  StoppingPump(EventPump& events, const bool& stopRequested)
      : events_(events), stopRequested_(stopRequested) {}
  void YieldToEvents() override;
  double SteadySeconds() override { return events_.SteadySeconds(); }
  void WaitForEvents(double seconds) override;

 private:
  EventPump& events_;
  const bool& stopRequested_;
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
        runEvents(platform.events, stopRequested),
        leftCaptions(platform.panel, kLeftCounterLabels, runs, View::Left),
        rightCaptions(platform.panel, kRightCounterLabels, runs, View::Right) {}

  Platform window;
  // Set by Stop while a Start runs; cleared when the outermost Start has ended.
  bool stopRequested = false;
  StoppingPump runEvents;

  double Pi = 0;  // 3.141592 once loaded: the value of π the histories use
  PhysicsTables tables;
  RandomGenerator random;

  // Replaced whole by each ComputeSpectrum, so a history interrupted by a nested Start
  // that recomputes it keeps the tables it started with.
  std::shared_ptr<const SpectrumTables> spectrum;

  EnergyCounts EnergyHistogram{};
  RunCounters leftCounters;
  RunCounters rightCounters;
  // The beams in front of and behind the slab since the last Clear or Reset.
  ViewSpectra leftSpectra;
  ViewSpectra rightSpectra;
  const ViewSpectra& Spectra(View view) const { return view == View::Left ? leftSpectra : rightSpectra; }

  double PhantomThickness = 0;  // cm
  int SlowMotion = 0;
  int FillPhantom = 1;
  int SpectrumReady = 0;

  // Seeds the generator from the system's entropy instead of the time of day.
  bool IndependentRandom = false;

  int nestedStarts = 0;  // Starts now running, counting those inside yields
  RunLog runs;

  ViewCaptions leftCaptions;
  ViewCaptions rightCaptions;

  // What the routines below the program work with, built for each call from the state as
  // it is then; the references stay live, so a Reset inside a yield zeroes the very
  // counters a history goes on counting in.
  Pacing RunPacing() { return {runEvents, SlowMotion}; }
  // RunSpectrumPhoton's: Picture2, the left counters and their labels.
  HistoryContext LeftHistory() {
    return {tables, Pi, random, window.Picture2, leftCounters, leftCaptions, leftSpectra,
            window.messages, RunPacing()};
  }
  // RunEffectivePhoton's: Picture1, the right counters and their labels.
  HistoryContext RightHistory() {
    return {tables, Pi, random, window.Picture1, rightCounters, rightCaptions, rightSpectra,
            window.messages, RunPacing()};
  }
  SpectrumGraph Graph() { return {window.Picture3, EnergyHistogram, RunPacing()}; }
  ProjectionFrames Frames() { return {window.Picture2, window.Picture1, FillPhantom, PhantomThickness}; }
};

}  // namespace vumo
