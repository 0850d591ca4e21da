// The material tables read from "ICRU.dat" and "Mus_Vumo.dat". Every table is indexed
// from 1, as the data files number their rows; element 0 is never filled or read.
#pragma once

#include <array>
#include <cmath>

namespace vumo {

inline constexpr int kIcruCapacity = 37;  // rows of the slab attenuation table
inline constexpr int kScatterRows = 45;   // rows of the scattering-factor table
inline constexpr int kBins = 300;         // energy bins of 0.5 keV, 0.5 to 150 keV

// Bin i stands for the photon energy 0.5·i keV.
inline constexpr double BinEnergy(int bin) { return 0.5 * bin; }

// The bin an energy in keV is counted in, 1 to 300: bin i takes the energies above
// 0.5·(i − 1) keV up to 0.5·i keV, so a bin's own energy falls into it, as the graph's
// bar of bin i ends at its energy.
inline int BinOfEnergy(double keV) {
  const double bin = std::ceil(2 * keV);
  if (!(bin >= 1)) return 1;
  return bin >= kBins ? kBins : static_cast<int>(bin);
}

// Shared by the spectrum, the histories and the data-file checks that keep them sound.
inline constexpr double CutoffEnergy = 5;            // keV: below it a photon is not followed
inline constexpr double HcKeVAngstrom = 12.4;        // keV·Å: λ = 12.4 / E
inline constexpr double ScatterFunctionLimitX = 10;  // Å⁻¹: from here on S(x) is not tested

// The first bin whose energy is at or above keV.
constexpr int FirstBinFrom(double keV) {
  int bin = 1;
  while (BinEnergy(bin) < keV) ++bin;
  return bin;
}
// The first bin a history follows.
inline constexpr int kCutoffBin = FirstBinFrom(CutoffEnergy);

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
  // The file's reference columns, read only to check the others against them.
  double airAttenuation = 0;     // μ/ρ of dry air, cm²/g (column 6)
  double tissueAttenuation = 0;  // the tissue's total coefficient, cm⁻¹ (column 7)
};

struct PhysicsTables {
  std::array<IcruRow, kIcruCapacity + 1> IcruTable{};
  int IcruRows = 0;  // N, the first number of "ICRU.dat"
  std::array<ScatterRow, kScatterRows + 1> ScatterFactorTable{};
  double CoherentNorm = 0;    // coherentIntegral of row 45
  double IncoherentNorm = 0;  // incoherentFunction of row 45
  std::array<FilterRow, kBins + 1> FilterTable{};
  // Whether a file passed every check but holds other numbers than the shipped one.
  bool IcruModified = false;
  bool FilterModified = false;
  // The largest relative rounding of the numbers the checks compare, as written in each
  // file: a table typed from a book with three digits is judged with that much room.
  double IcruRounding = 0;
  double FilterRounding = 0;
};

// The row i ≥ 2 of ScatterFactorTable with column[i − 1] ≤ value < column[i], searched
// from row 2 (the table is small enough for a linear search). It stops at row 45: the
// data-file reader guarantees x up to 10 Å⁻¹ and a coherent integral that ends at
// CoherentNorm, so only a table built otherwise gets there, and then the last interval is
// extrapolated rather than read past.
inline int ScatterRowAbove(const PhysicsTables& tables, double value, double ScatterRow::*column) {
  int i = 2;
  while (i < kScatterRows && value >= tables.ScatterFactorTable[i].*column) ++i;
  return i;
}

// column at x, linear in x between the rows that bracket it.
inline double ScatterColumnAt(const PhysicsTables& tables, double x, double ScatterRow::*column) {
  const int i = ScatterRowAbove(tables, x, &ScatterRow::x);
  const ScatterRow& low = tables.ScatterFactorTable[i - 1];
  const ScatterRow& high = tables.ScatterFactorTable[i];
  return low.*column + (x - low.x) * (high.*column - low.*column) / (high.x - low.x);
}

}  // namespace vumo
