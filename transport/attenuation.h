// The slab's attenuation at one energy and the free path to the next interaction.
#pragma once

#include "data/portable_math.h"
#include "data/tables.h"
#include "transport/random_source.h"

namespace vumo {

// Linear coefficients of ICRU tissue [cm⁻¹] and the limits that split [0, 1) into
// photoelectric, coherent and incoherent, in that order.
struct Attenuation {
  double coherent = 0;
  double incoherent = 0;
  double photoelectric = 0;
  double total = 0;               // (coherent + incoherent) + photoelectric
  double photoelectricLimit = 0;  // photoelectric / total
  double coherentLimit = 0;       // (coherent + photoelectric) / total
};

// Each coefficient on the straight line through the two bracketing rows of IcruTable on
// log–log axes. energy in keV.
Attenuation AttenuationAt(const PhysicsTables& tables, double energy);

struct FreePath {
  double s = 0;   // cm, > 0
  double R2 = 0;  // the step's second draw, kept for the choice of interaction
};

// Draws R1 and R2, again both while R1 is 0 (its logarithm is needed), and returns
// s = −ln(R1) / µ with R2.
template <RandomSource Random>
FreePath SampleFreePath(const Attenuation& attenuation, Random& random) {
  double R1 = random.NextRandom();
  double R2 = random.NextRandom();
  while (R1 <= 0) {
    R1 = random.NextRandom();
    R2 = random.NextRandom();
  }
  return {-portable_math::Log(R1) / attenuation.total, R2};
}

}  // namespace vumo
