// The spectrum computation at the highest voltage, where the double sum over photon and
// electron energies is longest (about 45,000 terms) and the HVL curve spans 299 bins.
#include <benchmark/benchmark.h>

#include "data/physics_data_reader.h"
#include "spectrum/spectrum.h"

namespace {

void BM_ComputeSpectrumAt149_5kV(benchmark::State& state) {
  const vumo::PhysicsTables tables = vumo::LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  for (auto _ : state) {
    vumo::SpectrumTables spectrum = vumo::ComputeSpectrumTables(tables, 149.5, {0.25, 0.1, 0});
    benchmark::DoNotOptimize(spectrum);
  }
}
BENCHMARK(BM_ComputeSpectrumAt149_5kV)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
