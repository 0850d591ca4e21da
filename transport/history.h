// One photon history in each run mode: the left view samples its energy from the tube
// spectrum, the right view uses the effective energy.
#pragma once

#include <cstdint>
#include <memory>

#include "data/random.h"
#include "data/tables.h"
#include "spectrum/spectrum.h"
#include "transport/photon_state.h"
#include "transport/run_counters.h"
#include "views/drawing_surface.h"
#include "views/message_sink.h"
#include "views/pacing.h"
#include "views/spectrum_graph.h"

namespace vumo {

// What a history shows beside its view: the program formats each number and puts it into
// the label that shows it.
class HistoryCaptions {
 public:
  virtual ~HistoryCaptions() = default;
  // The new value of one of the view's counters.
  virtual void ShowCount(std::int64_t RunCounters::*counter, std::int64_t count) = 0;
  // The energy just sampled from the tube spectrum, in keV (left view).
  virtual void ShowSampledEnergy(double keV) = 0;
};

// A photon as it leaves the slab.
struct LeavingPhoton {
  double energy = 0;  // keV
  PhotonKind kind = PhotonKind::Primary;
  bool throughBackFace = false;  // the face z = PhantomThickness, opposite the entrance
};

// What a view's beam looks like in front of the slab and behind it, for whoever collects
// its spectra. A history only reports here: nothing it is told changes a draw, a drawing
// or a counter.
class BeamSink {
 public:
  virtual ~BeamSink() = default;
  // The energy a history's photon enters the slab with, in keV: sampled on the left, the
  // effective energy on the right.
  virtual void PhotonEnters(double keV) = 0;
  // Every photon that leaves the slab, through any face.
  virtual void PhotonLeaves(const LeavingPhoton& photon) = 0;
};

// What the histories of one view work with. Everything is program-wide and live: a Reset
// inside a yield zeroes these very counters, and a Start sets the slow-motion flag.
struct HistoryContext {
  const PhysicsTables& tables;
  double Pi;  // the value of π the histories use
  RandomGenerator& random;
  DrawingSurface& view;
  RunCounters& counters;
  HistoryCaptions& captions;
  BeamSink& beam;
  MessageSink& messages;
  Pacing pacing;
};

// What a history holds on to from its first step to its last, so that a Reset and a
// nested Start inside one of its yields cannot change the spectrum or the slab under it.
struct HistoryConditions {
  std::shared_ptr<const SpectrumTables> spectrum;
  double PhantomThickness = 0;  // cm
};

// The left view's history; its sampled energies go into the graph's live histogram.
void RunSpectrumPhoton(const HistoryContext& context, const SpectrumGraph& graph,
                       const HistoryConditions& conditions);
void RunEffectivePhoton(const HistoryContext& context, const HistoryConditions& conditions);

}  // namespace vumo
