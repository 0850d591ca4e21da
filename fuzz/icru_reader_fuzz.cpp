// ICRU.dat from arbitrary bytes: the reader refuses it or gives tables on which the
// attenuation is finite and positive and both scattering samplers accept at every energy
// a history can reach.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "data/physics_data_reader.h"
#include "data/random.h"
#include "fuzz/fuzz_check.h"
#include "transport/attenuation.h"
#include "transport/interactions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vumo;
  using fuzz::Require;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  PhysicsTables tables;
  try {
    ReadIcruData(in, kIcruFileName, tables);
  } catch (const Refusal&) {
    return 0;
  }
  RandomGenerator random;
  random.FillTable();
  for (const double E : {CutoffEnergy, 5.5, 17.25, 33.3, 69.5, 100.0, 149.5, 150.0}) {
    const Attenuation a = AttenuationAt(tables, E);
    Require(std::isfinite(a.total) && a.total > 0, "attenuation finite and positive");
    Require(a.photoelectricLimit >= 0 && a.coherentLimit <= 1, "interaction limits in [0, 1]");
    for (int n = 0; n < 4; ++n) {
      const auto incoherent = SampleIncoherent(E, tables, random, 3.141592);
      Require(incoherent.has_value(), "incoherent sampler accepts");
      Require(incoherent->energy > 0 && incoherent->energy <= E, "Compton energy in (0, E]");
      const auto coherent = SampleCoherent(E, tables, random);
      Require(coherent.has_value(), "coherent sampler accepts");
      Require(std::fabs(coherent->cosAngle) <= 1 && coherent->sinAngle >= 0, "coherent angle real");
    }
  }
  return 0;
}
