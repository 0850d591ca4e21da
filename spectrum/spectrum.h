// The tube spectrum, its filtration, the sampling table of the left view and the
// effective energy of the right view.
#pragma once

#include <array>
#include <optional>

#include "data/tables.h"
#include "data/user_text.h"

namespace vumo {

using BinTable = std::array<double, kBins + 1>;  // bins 1..300

struct FilterSettings {
  double inherentAl = 0;  // cm of aluminium (the window takes mm)
  double addedAl = 0;     // cm
  double addedCu = 0;     // cm
};

struct SpectrumTables {
  double voltage = 0;  // kV, after the 149.5-kV limit
  int topBin = 0;      // n = ⌊2·V⌋
  BinTable EmittedSpectrum{};
  BinTable IncidentSpectrum{};
  BinTable CumulativeSpectrum{};
  std::array<double, kBins + 1> HvlCurve{};  // percent behind j·0.1 mm Al
  double halfValueLayer = 0;                 // cm of aluminium (air kerma)
  double effectiveMu = 0;                    // cm⁻¹
  double EffectiveEnergy = 0;                // keV
};

// The fixed quantities of the target model, for the voltage V [kV].
double TargetPathFactor();                  // G = cot 12°, with π as 3.14159
double ThomsonWhiddingtonConstant(double V);  // C
double KLinePercentage(double V);            // P: K-line energy, percent of the continuum

// Thick-target bremsstrahlung of tungsten at 12° plus the K lines above 70 kV, relative
// energy per 0.5-keV bin. V is used as given (the limit is applied by the caller).
BinTable ComputeEmittedSpectrum(const PhysicsTables& tables, double voltage);

// The 149.5-kV limit on the typed voltage.
double LimitVoltage(double typedVoltage);

// The left view's choice of a bin for the draw R: the first bin, counting up from bin 1,
// whose cumulative value is not below R (a draw equal to a bin's value takes that bin);
// the search never goes past bin 300.
int SpectrumBin(const BinTable& cumulative, double R);

// Whether the left view can choose an energy from this sampling table. The choice draws
// again below 5 keV, so it can accept only if the bin that the largest possible draw stops
// at lies at or above 5 keV: a table that reaches that draw's value below 5 keV, or never,
// would make the choice draw forever.
bool SpectrumReachesCutoff(const BinTable& cumulative);

// The air-kerma half-value layer [cm of aluminium] of a beam given as photons per bin,
// photons[i] of mean energy energies[i] keV in bin i (i = 2..300; 0.5·i keV for energies
// drawn from the sampling table), computed as the tube spectrum's own: the energy fluence
// times FilterTable.weight, attenuated in 0.1-mm steps of aluminium until its response has
// halved, with the weight and the aluminium coefficient taken at the photons' energy.
// Nothing for an empty beam, or one whose response does not halve within 30 mm.
std::optional<double> HalfValueLayerOfPhotons(const PhysicsTables& tables, const BinTable& photons,
                                              const BinTable& energies);

// The same beam's second half-value layer [cm of aluminium]: the aluminium that halves its
// response again after the first, from the same 0.1-mm steps (the quarter-value layer less
// the first). Nothing where the response does not fall to a quarter within 30 mm.
std::optional<double> SecondHalfValueLayerOfPhotons(const PhysicsTables& tables, const BinTable& photons,
                                                    const BinTable& energies);

// The whole computation for one set of conditions. Throws a Refusal for a condition
// whose result would be undefined (nothing to sample, no half-value layer, …), among them
// every sampling table that SpectrumReachesCutoff rejects.
SpectrumTables ComputeSpectrumTables(const PhysicsTables& tables, double voltage,
                                     const FilterSettings& filters);

}  // namespace vumo
