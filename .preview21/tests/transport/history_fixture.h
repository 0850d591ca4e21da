// A program state on recorders with the shipped tables and a spectrum built by hand, for
// tests that run single histories.
#pragma once

#include <memory>

#include "data/physics_data_reader.h"
#include "support/recording_surface.h"
#include "transport/history.h"

namespace vumo::testing {

inline const PhysicsTables& ShippedTables() {
  static const PhysicsTables tables = LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  return tables;
}

// Half the photons in bins 2 to 9 (below the 5-keV cut-off, so drawn again), half in the
// one bin of energy keV; the right view gets the same energy.
inline std::shared_ptr<const SpectrumTables> LineSpectrum(double keV) {
  auto spectrum = std::make_shared<SpectrumTables>();
  const int line = static_cast<int>(2 * keV);
  for (int bin = 2; bin <= kBins; ++bin) spectrum->CumulativeSpectrum[bin] = bin < line ? 0.5 : 1;
  spectrum->EffectiveEnergy = keV;
  return spectrum;
}

struct HistoryFixture {
  explicit HistoryFixture(double phantomThickness = 20, double keV = 30)
      : conditions{LineSpectrum(keV), phantomThickness} {
    state.Pi = 3.141592;
    state.tables = ShippedTables();
    state.PhantomThickness = phantomThickness;
  }
  RecordingWindow window;
  ProgramState state{window.platform()};
  HistoryConditions conditions;
};

}  // namespace vumo::testing
