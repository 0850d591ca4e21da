// Where the attenuation coefficients of the filter and target metals may rise with
// energy: their absorption edges.
#pragma once

#include <cstddef>

namespace vumo {

// Absorption edges of the filter and target metals, keV. Below the bin grid's first
// energy (0.5 keV) lie only the aluminium L and copper M edges; tungsten's N1 edge lies
// between the first two bins.
inline constexpr double kTungstenEdges[] = {69.525, 12.100, 11.544, 10.207, 2.820,
                                            2.575,  2.281,  1.872,  1.809,  0.595};  // K, L1–3, M1–5, N1
inline constexpr double kCopperEdges[] = {8.979, 1.096, 0.951, 0.931};  // K, L1–3
inline constexpr double kAluminiumEdges[] = {1.5596};                   // K
// The light elements' K edges: oxygen's is the highest of the tissue (hydrogen, carbon,
// nitrogen, oxygen), above which its photoelectric coefficient only falls; argon's the
// highest of dry air (1.3 % argon by mass).
inline constexpr double kOxygenKEdge = 0.543;  // keV
inline constexpr double kArgonKEdge = 3.203;   // keV

// Tables differ by a few eV on where a step lies, so an edge this close to a bin energy
// may have its step on either side of it.
inline constexpr double kEdgeTolerance = 0.01;  // keV

template <std::size_t N>
inline bool EdgeBetween(const double (&edges)[N], double lower, double upper) {
  for (const double edge : edges)
    if (edge >= lower - kEdgeTolerance && edge <= upper + kEdgeTolerance) return true;
  return false;
}

}  // namespace vumo
