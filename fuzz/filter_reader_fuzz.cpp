// Mus_Vumo.dat from arbitrary bytes: the reader refuses it, or the default conditions
// give a spectrum whose effective energy lies in (0, 150] keV, and other conditions are
// computed or refused, never answered with a number that is not one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "data/physics_data_reader.h"
#include "fuzz/fuzz_check.h"
#include "spectrum/spectrum.h"

namespace {

using namespace vumo;

void RequireSound(const SpectrumTables& s) {
  using fuzz::Require;
  Require(s.EffectiveEnergy > 0 && s.EffectiveEnergy <= 150, "effective energy in (0, 150] keV");
  Require(std::isfinite(s.halfValueLayer) && s.halfValueLayer > 0, "half-value layer positive");
  for (int bin = 3; bin <= s.topBin; ++bin)
    Require(s.CumulativeSpectrum[bin] >= s.CumulativeSpectrum[bin - 1], "sampling table rises");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PhysicsTables tables;
  try {
    ReadFilterData(in, kFilterFileName, tables);
  } catch (const Refusal&) {
    return 0;
  }
  struct Conditions {
    double voltage;
    FilterSettings filters;  // cm
  };
  for (const Conditions& c : {Conditions{100, {0.25, 0.1, 0}}, Conditions{149.5, {0.25, 0, 0.05}},
                              Conditions{40, {0.1, 0, 0}}, Conditions{6, {0, 0, 0}}}) {
    try {
      RequireSound(ComputeSpectrumTables(tables, c.voltage, c.filters));
    } catch (const Refusal&) {
    }
  }
  return 0;
}
