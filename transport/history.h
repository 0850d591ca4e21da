// One photon history in each run mode: the left view samples its energy from the tube
// spectrum, the right view uses the effective energy.
#pragma once

#include <memory>

#include "app/control/program_state.h"

namespace vumo {

// What a history holds on to from its first step to its last, so that a Reset and a
// nested Start inside one of its yields cannot change the spectrum or the slab under it.
struct HistoryConditions {
  std::shared_ptr<const SpectrumTables> spectrum;
  double PhantomThickness = 0;  // cm
};

void RunSpectrumPhoton(ProgramState& state, const HistoryConditions& conditions);
void RunEffectivePhoton(ProgramState& state, const HistoryConditions& conditions);

}  // namespace vumo
