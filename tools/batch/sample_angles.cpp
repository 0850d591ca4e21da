// vumo-angles: scattering angles from the program's own samplers, without histories. It
// loads the data files and seeds the generator as the program does at start-up, then
// prints the cosine of one sampled polar angle per line (with --energies also the energy
// after the scatter), or, for --kind interaction, the interaction that a flight's draws
// choose at that energy (1 incoherent, 2 coherent, 3 photoelectric).
#include <CLI/CLI.hpp>
#include <iomanip>
#include <iostream>

#include "app/control/headless_platform.h"
#include "app/control/memory_panel.h"
#include "app/control/run_control.h"
#include "data/physics_data_reader.h"
#include "transport/attenuation.h"
#include "transport/interactions.h"

int main(int argc, char** argv) {
  using namespace vumo;
  CLI::App app{"Cosines of scattering angles drawn by Vumo's samplers at one energy."};
  std::string kind, time, dataFolder = ".";
  double energy = 0;
  long samples = 0;
  bool energies = false;
  app.add_option("--kind", kind, "incoherent, coherent or interaction")
      ->required()
      ->check(CLI::IsMember({"incoherent", "coherent", "interaction"}));
  app.add_flag("--energies", energies, "print the energy after the scatter beside each cosine");
  app.add_option("--energy", energy, "photon energy [keV]")->required()->check(CLI::Range(5.0, 150.0));
  app.add_option("--samples", samples, "number of angles")->required()->check(CLI::NonNegativeNumber);
  app.add_option("--time", time, "time of day HH:MM:SS that seeds the generator")->required();
  app.add_option("--data", dataFolder, "folder of ICRU.dat and Mus_Vumo.dat")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  const auto fixed = ParseLocalTime(time);
  if (!fixed) {
    std::cerr << "vumo-angles: --time expects HH:MM:SS on a 24-hour clock, not \"" << time << "\"\n";
    return 2;
  }
  FixedTimeOfDay clock(*fixed);
  DiscardingSurface surface;
  MemoryPanel panel;
  IdlePump events;
  CollectedMessages messages;
  ProgramState state({surface, surface, surface, panel, events, messages, clock});
  try {
    LoadPhysicsData(state, dataFolder);
  } catch (const Refusal& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }

  std::cout << std::setprecision(17);
  if (kind == "interaction") {
    // As a history chooses at the end of a flight: the free path's second draw against
    // the limits of the slab's coefficients at the energy.
    const Attenuation attenuation = AttenuationAt(state.tables, energy);
    for (long n = 0; n < samples; ++n) {
      const FreePath path = SampleFreePath(attenuation, state.random);
      std::cout << static_cast<int>(ChooseInteraction(path.R2, attenuation)) << '\n';
    }
    return 0;
  }
  for (long n = 0; n < samples; ++n) {
    const std::optional<ScatterAngle> angle =
        kind == "incoherent" ? SampleIncoherent(energy, state.tables, state.random, state.Pi)
                             : SampleCoherent(energy, state.tables, state.random);
    if (!angle) {
      std::cerr << "vumo-angles: no angle accepted in " << kMaxScatterTries << " tries\n";
      return 1;
    }
    std::cout << angle->cosAngle;
    if (energies) std::cout << ' ' << angle->energy;
    std::cout << '\n';
  }
  return 0;
}
