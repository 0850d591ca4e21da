// What the fuzz targets share: a failed expectation stops the run at once, so libFuzzer
// (or the replay of the kept inputs) reports the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace vumo::fuzz {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "expectation failed: %s\n", what);
  std::abort();
}

}  // namespace vumo::fuzz
