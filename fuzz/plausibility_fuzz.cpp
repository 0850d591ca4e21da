// Either data file from arbitrary bytes, beside the other shipped one: the readers or the
// plausibility checks refuse it, or what they accept keeps within the bands the checks
// stand for, measured here against the shipped tables themselves: every metal ratio within
// a factor of 1.55 of the shipped one (1.5 and the 3 % of the reference line), the weight
// below air's μ/ρ, the tissue's sum within 2 % of Mus_Vumo.dat's total at every ICRU energy
// from 5 to 150 keV, S(0) = 0 and S(x) levelling off at the tissue's electrons per gram.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "data/physics_data_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace vumo;
using fuzz::Require;

const PhysicsTables& Shipped() {
  static const PhysicsTables tables = LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  return tables;
}

std::string ShippedText(const char* file) {
  std::ifstream in(std::string(VUMO_PHYSICS_DATA_DIR) + "/" + file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Within(double value, double reference, double factor) {
  return value >= reference / factor && value <= reference * factor;
}

void RequireWithinBands(const PhysicsTables& t) {
  const PhysicsTables& s = Shipped();
  for (int i = 2; i <= kBins; ++i) {
    const FilterRow& r = t.FilterTable[i];
    const FilterRow& shipped = s.FilterTable[i];
    Require(r.weight <= r.airAttenuation, "weight at most air's mu/rho");
    Require(Within(r.muTarget / r.muCu, shipped.muTarget / shipped.muCu, 1.55), "W/Cu within its band");
    Require(Within(r.muCu / r.muAl, shipped.muCu / shipped.muAl, 1.55), "Cu/Al within its band");
  }
  for (int i = 1; i <= t.IcruRows; ++i) {
    const IcruRow& r = t.IcruTable[i];
    if (!(r.energy >= 5 && r.energy <= 150)) continue;
    int bin = 1;
    while (BinEnergy(bin + 1) < r.energy) ++bin;
    const FilterRow& low = t.FilterTable[bin];
    const FilterRow& high = t.FilterTable[bin + 1];
    const double f = std::log(r.energy / BinEnergy(bin)) / std::log(BinEnergy(bin + 1) / BinEnergy(bin));
    const double total = low.tissueAttenuation * std::pow(high.tissueAttenuation / low.tissueAttenuation, f);
    const double sum = r.coherent + r.incoherent + r.photoelectric;
    Require(std::fabs(sum / total - 1) <= 0.0201, "ICRU sum within 2 % of the tissue total");
    if (r.energy >= 30) Require(r.incoherent > r.photoelectric, "incoherent above photoelectric from 30 keV");
  }
  Require(t.ScatterFactorTable[1].incoherentFunction == 0, "S(0) = 0");
  Require(Within(t.IncoherentNorm, s.IncoherentNorm, 1.0201), "S levels off at the electrons per gram");
}

void Try(const std::string& icru, const std::string& filter) {
  PhysicsTables tables;
  try {
    std::istringstream icruIn(icru), filterIn(filter);
    ReadIcruData(icruIn, kIcruFileName, tables);
    ReadFilterData(filterIn, kFilterFileName, tables);
    CheckPlausibility(tables);
  } catch (const Refusal&) {
    return;
  }
  RequireWithinBands(tables);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string icru = ShippedText(kIcruFileName), filter = ShippedText(kFilterFileName);
  const std::string input(reinterpret_cast<const char*>(data), size);
  Try(input, filter);
  Try(icru, input);
  return 0;
}
