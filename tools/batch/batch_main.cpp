// vumo-batch: the simulation without the window. It runs one Start with the given
// conditions on a fixed or real clock and reports the effective energy, the half-value
// layer, the counters and the histogram.
#include <CLI/CLI.hpp>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "app/control/beam_spectra.h"
#include "app/control/headless_platform.h"
#include "app/control/memory_panel.h"
#include "app/control/numeric_text.h"
#include "app/control/results_table.h"
#include "app/control/run_control.h"
#include "data/data_folder.h"
#include "data/physics_data_reader.h"
#include "data/utf8_path.h"
#include "tools/batch/trace_surface.h"
#include "tools/batch/utf8_command_line.h"

namespace {

using namespace vumo;

// A view's counters, then its spectra since the load: for each the 300 counts, the mean
// energy [keV] and the first and second half-value layers [mm Al], null where none is
// given; then how many of
// the back face's photons are primaries.
nlohmann::ordered_json ViewJson(const PhysicsTables& tables, const RunCounters& c,
                                const ViewSpectra& spectra) {
  nlohmann::ordered_json view = {{"incident", c.incident},
                                 {"transmittedPrimary", c.transmittedPrimary},
                                 {"photoelectric", c.photoelectric},
                                 {"coherent", c.coherent},
                                 {"incoherent", c.incoherent}};
  const auto optional = [](const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  };
  for (BeamSpectrum which : kBeamSpectra) {
    const std::string name = which == BeamSpectrum::Entrance             ? "entrance"
                             : which == BeamSpectrum::TransmittedPrimary ? "transmittedPrimary"
                                                                         : "backFace";
    const PhotonSpectrum& spectrum = SpectrumOf(spectra, which);
    const SpectrumSummary summary = Summarise(tables, spectrum);
    view[name + "Spectrum"] = std::vector<std::int64_t>(spectrum.counts.begin() + 1, spectrum.counts.end());
    view[name + "MeanEnergy"] = optional(summary.meanEnergy);
    view[name + "HvlMm"] = optional(summary.hvlMm);
    view[name + "SecondHvlMm"] = optional(summary.secondHvlMm);
  }
  view["backFacePrimaries"] = spectra.backFacePrimaries;
  return view;
}

// The installed data folder, found from where this program lies, so that an installed
// prefix works wherever it was put.
std::filesystem::path InstalledDataFolder() {
  const std::filesystem::path self = ProgramFolder();
  if (self.empty()) return {};
  return (self / VUMO_DATA_DIR_FROM_BIN).lexically_normal();
}

void PrintCounters(const char* view, const RunCounters& c) {
  std::cout << view << ": incident " << c.incident << ", transmitted primary "
            << c.transmittedPrimary << ", photoelectric " << c.photoelectric << ", coherent "
            << c.coherent << ", incoherent " << c.incoherent << '\n';
}

// The temporary trace that a signal ending the program removes. A signal handler can
// only reach a fixed place, so this is the one piece of state outside main's objects; it
// is set while a trace is written and cleared once it is renamed or removed.
#ifndef _WIN32
char partialTracePath[4096] = {};

extern "C" void RemovePartialTrace(int signal) {
  if (partialTracePath[0] != '\0') ::unlink(partialTracePath);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

// The drawing trace. Operations drawn while the data files are read wait in memory: the
// file is opened only once both are read and it is known to be neither of them, so a
// trace pointed at a data file never empties it. A trace into a regular file is written
// beside it, as "<name>.partial-<random>", and renamed to its name only when the run has
// ended well and every byte is written: a full disk, a refused condition, a signal (which
// removes the partial file) or a kill leave no file under the name that could pass for a
// finished trace, and an earlier trace as it was. Two programs writing one trace each
// write their own and the name ends with one whole trace, the last finished. A device or
// a pipe (/dev/stdout) takes the operations as they come.
class Trace {
 public:
  explicit Trace(std::string path) : path_(std::move(path)), out_(&pending_) {}
  ~Trace() { Discard(); }
  bool wanted() const { return !path_.empty(); }
  std::ostream& stream() { return out_; }
  const std::string& path() const { return path_; }

  // Opens the file and writes out what waited; false when it cannot be written.
  bool Open() {
    const std::filesystem::path target = PathFromUtf8(path_);
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    written_ = target;
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
      std::random_device random;
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, ".partial-%08x%08x", random(), random());
      written_ += suffix;
      partial_ = true;
#ifndef _WIN32
      const std::string native = written_.string();
      if (native.size() < sizeof partialTracePath) {
        native.copy(partialTracePath, native.size());
        partialTracePath[native.size()] = '\0';
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) std::signal(signal, RemovePartialTrace);
      }
#endif
    }
    file_.open(written_);
    if (!file_) return false;
    file_ << pending_.str();
    out_.rdbuf(file_.rdbuf());
    return static_cast<bool>(file_);
  }

  // Whether everything reached the file, and, for a run that ended well, the file its
  // name. A run that did not end well leaves no trace.
  bool Close(bool finished) {
    if (!file_.is_open()) {
      Discard();
      return true;
    }
    out_.flush();
    file_.close();
    bool whole = out_.good() && !file_.fail();
    if (partial_ && whole && finished) {
      std::error_code error;
      std::filesystem::rename(written_, PathFromUtf8(path_), error);
      whole = !error;
      if (!error) partial_ = false;
    }
    Discard();
    return whole;
  }

 private:
  void Discard() {
    if (!partial_) return;
    if (file_.is_open()) file_.close();
    std::error_code error;
    std::filesystem::remove(written_, error);
    partial_ = false;
#ifndef _WIN32
    partialTracePath[0] = '\0';
#endif
  }

  std::string path_;
  std::stringbuf pending_;
  std::ostream out_;
  std::ofstream file_;
  std::filesystem::path written_;
  bool partial_ = false;
};

// Whether path is the very file of one of the data files in folder, through any link or
// other name; the first such file's name, or null.
const char* DataFileAt(const std::filesystem::path& path, const std::filesystem::path& folder) {
  for (const char* name : {kIcruFileName, kFilterFileName}) {
    std::error_code error;
    if (std::filesystem::equivalent(path, folder / name, error)) return name;
  }
  return nullptr;
}

// The exit status once standard output and standard error have been written out. Output
// that could not be written (a full disk, a closed pipe) is a failure, never a success
// with nothing in it.
int Finish(int status) {
  if (!std::cout.flush() || std::fflush(stdout) != 0) {
    std::cerr << "vumo-batch: cannot write to the standard output\n";
    status = 2;
  }
  if (!std::cerr.flush() || std::fflush(stderr) != 0) status = 2;  // nowhere left to say so
  return status;
}

// The same, once the trace file too has been written out.
int Finish(int status, Trace& trace) {
  if (!trace.Close(status == 0)) {
    std::cerr << "vumo-batch: cannot write the trace file \"" << Abbreviated(trace.path()) << "\"\n";
    status = 2;
  }
  return Finish(status);
}

}  // namespace

int main(int argc, char** argv) {
  UseUtf8Console();
  Utf8CommandLine commandLine(argc, argv);
  CLI::App app{"Vumo without the window: one Start of photon pairs, left (tube spectrum) "
               "then right (effective energy)."};
  // Texts, read as the window reads its boxes (leading decimal number, else 0).
  std::string kv = "100", inherent = "2.5", aluminium = "1", copper = "0", thickness = "20",
              pairs = "100", time, dataFolder, tracePath;
  bool json = false, tsv = false, independent = false;
  std::uint32_t seed = 0;
  app.add_option("--kv", kv, "tube voltage [kV]")->capture_default_str();
  app.add_option("--inh", inherent, "inherent filtration [mm Al]")->capture_default_str();
  app.add_option("--al", aluminium, "added aluminium filter [mm]")->capture_default_str();
  app.add_option("--cu", copper, "added copper filter [mm]")->capture_default_str();
  app.add_option("--thickness", thickness, "slab thickness [cm]")->capture_default_str();
  app.add_option("--pairs", pairs, "photon pairs to run")->capture_default_str();
  auto* timeOption = app.add_option(
      "--time", time, "time of day HH:MM:SS that seeds the generator (default: the clock)");
  app.add_flag("--independent", independent,
               "seed the generator from the system's entropy instead of the time of day, so "
               "that every run draws other numbers")
      ->excludes(timeOption);
  auto* seedOption = app.add_option(
      "--seed", seed,
      "fill the generator's table from the numbered stream N instead of the clock: runs with "
      "different numbers are independent, each one repeatable")
      ->excludes(timeOption)
      ->excludes("--independent");
  app.add_option("--data", dataFolder,
                 "folder of ICRU.dat and Mus_Vumo.dat (default: the working directory when it "
                 "holds an ICRU.dat, else the installed data folder)");
  app.add_option("--trace", tracePath, "write every drawing operation to FILE, one JSON object per line");
  auto* jsonFlag = app.add_flag("--json", json, "print one JSON object");
  app.add_flag("--tsv", tsv,
               "print the tab-separated results table the window copies (Japanese captions)")
      ->excludes(jsonFlag);
  app.set_version_flag("--version", "vumo-batch " VUMO_VERSION);
  try {
    app.parse(commandLine.argc(), commandLine.argv());
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too: their text, like any other, must reach its reader.
    return Finish(app.exit(error));
  }
  Trace trace(tracePath);
  // The window runs as many pairs as it is told; here a count no run could finish is a
  // mistake in the command, refused before anything is read.
  const double pairCount = NumericValue(pairs);
  if (!std::isfinite(pairCount) || pairCount > 0x1p63) {
    std::cerr << "vumo-batch: --pairs must be a finite number of at most 2^63, not \""
              << Abbreviated(pairs) << "\"\n";
    return Finish(2, trace);
  }

  std::unique_ptr<TimeOfDay> clock = std::make_unique<SystemTimeOfDay>();
  if (!time.empty()) {
    const auto fixed = ParseLocalTime(time);
    if (!fixed) {
      std::cerr << "vumo-batch: --time expects HH:MM:SS on a 24-hour clock, not \""
                << Abbreviated(time) << "\"\n";
      return Finish(2, trace);
    }
    clock = std::make_unique<FixedTimeOfDay>(*fixed);
  }

  const auto surface = [&](const char* name) -> std::unique_ptr<DrawingSurface> {
    if (trace.wanted()) return std::make_unique<TraceSurface>(trace.stream(), name);
    return std::make_unique<DiscardingSurface>();
  };
  const auto left = surface("left"), right = surface("right"), graph = surface("graph");
  MemoryPanel panel;
  IdlePump events;
  CollectedMessages messages;
  ProgramState state({*left, *right, *graph, panel, events, messages, *clock});
  state.IndependentRandom = independent;

  const std::filesystem::path installed = InstalledDataFolder();
  const bool folderGiven = !dataFolder.empty();
  const std::filesystem::path folder = folderGiven ? std::filesystem::absolute(PathFromUtf8(dataFolder))
                                                   : DataFolder(std::filesystem::current_path(), installed);
  try {
    LoadSequence(state, folder);
    if (*seedOption) {
      NumberedEntropy numbered(seed);
      state.random.SeedFromEntropy(numbered);
    }
  } catch (const Refusal& error) {
    std::cerr << error.what() << '\n';
    if (!folderGiven) {
      std::cerr << "vumo-batch: without --data the data files are read from the working "
                   "directory when it holds an ICRU.dat, else from the installed data folder "
                << (installed.empty() ? std::string("(unknown)") : Utf8Text(installed)) << '\n';
    }
    return Finish(1, trace);
  }
  if (trace.wanted()) {
    if (const char* dataFile = DataFileAt(PathFromUtf8(tracePath), folder)) {
      std::cerr << "vumo-batch: the trace file \"" << Abbreviated(tracePath) << "\" is the data file "
                << dataFile << "; the trace is not written\n";
      return Finish(2, trace);
    }
    if (!trace.Open()) {
      std::cerr << "vumo-batch: cannot write the trace file \"" << Abbreviated(tracePath) << "\"\n";
      return Finish(2, trace);
    }
  }
  const std::optional<UserMessage> modified = ModifiedDataNotice(state.tables);
  if (modified) std::cerr << modified->Japanese() << '\n';
  panel.SetText(TextBox::Text1, kv);
  panel.SetText(TextBox::Text2, inherent);
  panel.SetText(TextBox::Text3, aluminium);
  panel.SetText(TextBox::Text4, copper);
  panel.SetText(TextBox::Text11, thickness);
  panel.SetText(TextBox::Text6, pairs);
  Start(state);
  if (!messages.messages.empty()) {
    for (const std::string& message : messages.messages) std::cerr << message << '\n';
    return Finish(1, trace);
  }

  const SpectrumTables& spectrum = *state.spectrum;
  const double hvlMm = 10 * spectrum.halfValueLayer;
  if (tsv) {
    std::cout << FormatResultsTable(state, Untranslated);
  } else if (json) {
    nlohmann::ordered_json out;
    out["dataFiles"] = modified ? "modified" : "shipped";
    out["voltage"] = spectrum.voltage;
    out["effectiveEnergy"] = spectrum.EffectiveEnergy;
    out["effectiveEnergyText"] = panel.captions[Label::Label65];
    out["hvlMm"] = hvlMm;
    out["left"] = ViewJson(state.tables, state.leftCounters, state.leftSpectra);
    out["right"] = ViewJson(state.tables, state.rightCounters, state.rightSpectra);
    out["histogram"] = std::vector<std::int64_t>(state.EnergyHistogram.begin() + 1,
                                                 state.EnergyHistogram.end());
    out["cumulativeSpectrum"] = std::vector<double>(spectrum.CumulativeSpectrum.begin() + 1,
                                                    spectrum.CumulativeSpectrum.end());
    std::cout << out.dump(2) << '\n';
  } else {
    std::cout << "tube voltage " << spectrum.voltage << " kV\n"
              << "half-value layer " << hvlMm << " mm Al (air kerma)\n"
              << "effective energy " << panel.captions[Label::Label65] << " keV\n";
    PrintCounters("left (spectrum)", state.leftCounters);
    PrintCounters("right (effective energy)", state.rightCounters);
  }
  return Finish(0, trace);
}
