// The material tables read from "ICRU.dat" and "Mus_Vumo.dat". Every table is indexed
// from 1, as the data files number their rows; element 0 is never filled or read.
#pragma once

#include <array>

namespace vumo {

inline constexpr int kIcruCapacity = 37;  // rows of the slab attenuation table
inline constexpr int kScatterRows = 45;   // rows of the scattering-factor table
inline constexpr int kBins = 300;         // energy bins of 0.5 keV, 0.5 to 150 keV

// Bin i stands for the photon energy 0.5·i keV.
inline constexpr double BinEnergy(int bin) { return 0.5 * bin; }

// ICRU four-component soft tissue, density 1 g/cm³: coefficients in cm⁻¹, used as
// linear coefficients.
struct IcruRow {
  double energy = 0;         // keV (the file holds MeV)
  double coherent = 0;       // cm⁻¹
  double incoherent = 0;     // cm⁻¹
  double photoelectric = 0;  // cm⁻¹
};

struct ScatterRow {
  double x = 0;                   // sin(θ/2)/λ, Å⁻¹
  double coherentIntegral = 0;    // running integral of F(x)² d(x²)
  double incoherentFunction = 0;  // S(x)
};

struct FilterRow {
  double muTarget = 0;  // tungsten, cm⁻¹
  double muAl = 0;      // aluminium, cm⁻¹
  double muCu = 0;      // copper, cm⁻¹
  double weight = 0;    // air-kerma weighting of the half-value layer
};

struct PhysicsTables {
  std::array<IcruRow, kIcruCapacity + 1> IcruTable{};
  int IcruRows = 0;  // N, the first number of "ICRU.dat"
  std::array<ScatterRow, kScatterRows + 1> ScatterFactorTable{};
  double CoherentNorm = 0;    // coherentIntegral of row 45
  double IncoherentNorm = 0;  // incoherentFunction of row 45
  std::array<FilterRow, kBins + 1> FilterTable{};
};

}  // namespace vumo
