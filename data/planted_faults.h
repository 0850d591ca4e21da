// Faults planted in the program for the validation's proof that it catches them
// (tests/validation/catches_faults.py). They exist only in a test-only copy of the batch
// tools built with VUMO_PLANTED_FAULTS, which takes the fault to plant from the
// environment variable VUMO_PLANTED_FAULT. Every shipped program is built without it, so
// there IsPlanted is false at compile time, every planted branch vanishes and no
// environment variable is read.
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
};

#ifdef VUMO_PLANTED_FAULTS
inline constexpr const char* kPlantedFaultNames[] = {
    "effective-energy",  "compton-energy-backward", "swapped-partials", "forward-scatter-as-primary",
    "spectrum-hvl-copper", "spectrum-hvl-fluence",  "spectrum-bin-edge", "back-face-as-front"};

inline bool IsPlanted(PlantedFault fault) {
  const char* planted = std::getenv("VUMO_PLANTED_FAULT");
  return planted != nullptr && std::string_view(planted) == kPlantedFaultNames[static_cast<int>(fault)];
}
#else
constexpr bool IsPlanted(PlantedFault) { return false; }
#endif

}  // namespace vumo
