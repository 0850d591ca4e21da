// The numeric-text rule from arbitrary text: a number or 0, never NaN, and both display
// formats of it stay short.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/control/numeric_text.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vumo::fuzz::Require;
  const double value = vumo::NumericValue(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(!std::isnan(value), "a number, never NaN");
  if (std::isfinite(value)) {
    Require(vumo::FormatSampledEnergy(value).size() <= 400, "sampled energy format bounded");
    Require(vumo::FormatEffectiveEnergy(value).size() <= 400, "effective energy format bounded");
  }
  return 0;
}
