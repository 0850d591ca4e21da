// Faults planted in the program for the proof that the tests catch them. They exist only
// in test-only copies built with VUMO_PLANTED_FAULTS (tests/validation/CMakeLists.txt),
// which take the fault to plant from the environment variable VUMO_PLANTED_FAULT: the
// batch tools, whose faults the validation must catch and name a figure for
// (tests/validation/catches_faults.py), and the core's tests, whose faults one named
// test must catch. Every shipped program is built without it, so there IsPlanted is
// false at compile time, every planted branch vanishes and no environment variable is
// read.
#pragma once

#ifdef VUMO_PLANTED_FAULTS
#include <cstdlib>
#include <string_view>
#endif

namespace vumo {

enum class PlantedFault {
  kEffectiveEnergy,          // the effective energy 5 % high
  kComptonEnergyBackward,    // Compton energies 2 % low beyond 90°
  kSwappedPartials,          // photoelectric and coherent swapped from 30 to 35 keV
  kForwardScatterAsPrimary,  // scattered photons leaving through the back face counted as primaries
  kSpectrumHvlCopper,        // the spectra window's HVL through copper's coefficients
  kSpectrumHvlFluence,       // the spectra window's HVL weighted by photon number
  kSpectrumBinEdge,          // a photon spectrum's bins one bin too high
  kBackFaceAsFront,          // the back-face spectrum counting photons that leave by the front
  kLooseLightMaterialSlopes,  // the data checks' slope bounds of air and tissue five times wider
};

#ifdef VUMO_PLANTED_FAULTS
inline constexpr const char* kPlantedFaultNames[] = {
    "effective-energy",           "compton-energy-backward", "swapped-partials",
    "forward-scatter-as-primary", "spectrum-hvl-copper",     "spectrum-hvl-fluence",
    "spectrum-bin-edge",          "back-face-as-front",      "loose-light-material-slopes"};

inline bool IsPlanted(PlantedFault fault) {
  const char* planted = std::getenv("VUMO_PLANTED_FAULT");
  return planted != nullptr && std::string_view(planted) == kPlantedFaultNames[static_cast<int>(fault)];
}
#else
constexpr bool IsPlanted(PlantedFault) { return false; }
#endif

}  // namespace vumo
