// What happens where a free path ends inside the slab: the choice among photoelectric
// absorption, coherent and incoherent scattering, the scattering samplers and the turn of
// the photon's direction.
#pragma once

#include <cmath>
#include <optional>

#include "data/planted_faults.h"
#include "data/portable_math.h"
#include "data/tables.h"
#include "transport/attenuation.h"
#include "transport/photon_state.h"
#include "transport/random_source.h"

namespace vumo {

inline constexpr double ElectronRestEnergy = 511;  // keV

enum class Interaction { Incoherent = 1, Coherent = 2, Photoelectric = 3 };

// The polar scattering angle (sinAngle ≥ 0) and the energy after the scatter [keV].
struct ScatterAngle {
  double cosAngle = 1;
  double sinAngle = 0;
  double energy = 0;
};

// R2 is the second draw of the step whose attenuation is given. A draw equal to a limit
// goes to the later kind.
inline Interaction ChooseInteraction(double R2, const Attenuation& attenuation) {
  if (R2 < attenuation.photoelectricLimit) return Interaction::Photoelectric;
  if (R2 < attenuation.coherentLimit) return Interaction::Coherent;
  return Interaction::Incoherent;
}

// Tries a scattering sampler makes before it gives up. The histories follow photons from
// 5 to 150 keV, and with the tables the data-file reader accepts every try succeeds with
// a probability of at least 0.003 (the arguments at the two samplers), so a million
// failures in a row have a probability below e^−3000: only a table built around the
// reader can get there, and the history then reports it and ends instead of hanging.
inline constexpr long kMaxScatterTries = 1'000'000;

// Klein–Nishina by Kahn's method in η = E/E′, then accepted with probability
// S(x) / IncoherentNorm below x = 10 Å⁻¹. E in keV; Pi is the program's six-decimal π.
// Nothing after kMaxScatterTries failed tries.
//
// A try is accepted with probability at least 0.0035 at every energy from 5 to 150 keV:
// Kahn's test accepts 58 % of the tries or more there, and of the accepted angles at
// least 60 % lie at or beyond 60°, where x ≥ 2.5/12.4 Å⁻¹ for E ≥ 5 keV; S does not
// decrease, and the reader makes S(2.5/12.4 Å⁻¹) at least a hundredth of IncoherentNorm,
// so those angles pass the S(x) test with probability 0.01 or more.
template <RandomSource Random>
std::optional<ScatterAngle> SampleIncoherent(double E, const PhysicsTables& tables, Random& random,
                                             double Pi) {
  const double a = ElectronRestEnergy / E;
  // The weight of the uniform branch, (1 + 2k)/(9 + 2k) with k = E/511.
  const double p = (2 + a) / (2 + 9 * a);
  for (long tries = 0; tries < kMaxScatterTries; ++tries) {
    const double R1 = random.NextRandom();
    const double R2 = random.NextRandom();
    const double R3 = random.NextRandom();
    double eta;
    if (R1 > p) {
      // Kahn's method, 1/η² branch: η from 1 to 1 + 2/a with density ∝ 1/η².
      eta = (2 + a) / (a + 2 * (1 - R2));
      const double t = 1 + a * (1 - eta);
      if (R3 >= 0.5 * (t * t + 1 / eta)) continue;
    } else {
      // Kahn's method, uniform branch: η uniform from 1 to 1 + 2/a.
      eta = 1 + 2 * R2 / a;
      if (R3 >= 4 * (1 / eta - 1 / (eta * eta))) continue;
    }
    // Compton relation: c = 1 − 511·(1/E′ − 1/E).
    double c = 1 - a * (eta - 1);
    double theta;
    if (c == 0) {
      theta = Pi / 2;
    } else {
      if (c > 1) c = 1;
      theta = portable_math::Atan(std::sqrt(1 - c * c) / c);
      if (theta < 0) theta = theta + Pi;
    }
    const double x = E * portable_math::Sin(theta / 2) / HcKeVAngstrom;  // sin(θ/2)/λ [Å⁻¹]
    if (x < ScatterFunctionLimitX) {
      // Incoherent scattering function, linear in x between rows.
      const double S = ScatterColumnAt(tables, x, &ScatterRow::incoherentFunction);
      if (random.NextRandom() > S / tables.IncoherentNorm) continue;
    }
    const double cosTheta = portable_math::Cos(theta);
    const double scattered = E / (1 + (E / ElectronRestEnergy) * (1 - cosTheta));
    if (IsPlanted(PlantedFault::kComptonEnergyBackward) && cosTheta < 0)
      return ScatterAngle{cosTheta, portable_math::Sin(theta), 0.98 * scattered};
    return ScatterAngle{cosTheta, portable_math::Sin(theta), scattered};
  }
  return std::nullopt;
}

// x drawn from the coherent running integral (∫F² d(x²)) by inverse linear interpolation,
// then accepted with the Thomson factor (1 + cos²θ)/2. The energy is kept. Nothing after
// kMaxScatterTries failed tries.
//
// A try is accepted with probability at least 0.005 at every energy of 5 keV or more: T
// gives s ≤ 1 when x ≤ E/12.4 Å⁻¹, that is with probability C(E/12.4)/CoherentNorm, which
// the reader makes at least a hundredth at 5 keV and which grows with E; the Thomson
// factor (1 + c²)/2 is at least 1/2.
template <RandomSource Random>
std::optional<ScatterAngle> SampleCoherent(double E, const PhysicsTables& tables, Random& random) {
  for (long tries = 0; tries < kMaxScatterTries; ++tries) {
    const double T = random.NextRandom() * tables.CoherentNorm;
    const int i = ScatterRowAbove(tables, T, &ScatterRow::coherentIntegral);
    const ScatterRow& low = tables.ScatterFactorTable[i - 1];
    const ScatterRow& high = tables.ScatterFactorTable[i];
    const double x = low.x + (high.x - low.x) * (T - low.coherentIntegral) /
                                 (high.coherentIntegral - low.coherentIntegral);
    const double s = HcKeVAngstrom * x / E;  // sin(θ/2)
    if (s > 1) continue;                     // beyond back-scatter at this energy
    double c = 1 - 2 * s * s;
    if (2 * random.NextRandom() > 1 + c * c) continue;
    if (c > 1) c = 1;
    return ScatterAngle{c, std::sqrt(1 - c * c), E};
  }
  return std::nullopt;
}

// The direction after a scatter by the polar angle (c, s) = (cosAngle, sinAngle) from the
// flight direction old, with the azimuth φ = 2·Pi·R1 drawn here. The azimuth pair is not
// renormalised.
template <RandomSource Random>
Direction RotateDirection(const Direction& old, double c, double s, Random& random, double Pi) {
  const double phi = 2 * Pi * random.NextRandom();
  const double cosPhi = portable_math::Cos(phi);
  const double sinPhi = portable_math::Sin(phi);

  Direction next;
  next.cosTheta = old.cosTheta * c + (old.sinTheta * s) * cosPhi;
  if (next.cosTheta > 1) next.cosTheta = 1;
  // Rounding can also pass −1 (a back-scatter of a photon flying almost straight up);
  // the square root below needs the limit there too.
  if (next.cosTheta < -1) next.cosTheta = -1;
  next.sinTheta = std::sqrt(1 - next.cosTheta * next.cosTheta);

  if (next.sinTheta == 0) {
    // Along the axis the azimuth is undefined; this is the convention.
    next.sinPhi = 0;
    next.cosPhi = 1;
  } else if (old.sinTheta == 0) {
    // From an axial direction the new azimuth is π − φ, the drawn one mirrored across the
    // y–z plane: (cos, sin) = (−cos φ, sin φ). It is as uniform as φ.
    next.sinPhi = sinPhi;
    next.cosPhi = -cosPhi;
  } else {
    // Turn the old azimuth by Δ, the azimuth change seen from the axis.
    const double sinDelta = (s * sinPhi) / next.sinTheta;
    const double cosDelta = (c - old.cosTheta * next.cosTheta) / (old.sinTheta * next.sinTheta);
    next.sinPhi = old.sinPhi * cosDelta + old.cosPhi * sinDelta;
    next.cosPhi = old.cosPhi * cosDelta - old.sinPhi * sinDelta;
  }
  return next;
}

}  // namespace vumo
