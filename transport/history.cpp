#include "transport/history.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/control/numeric_text.h"
#include "transport/attenuation.h"
#include "transport/interactions.h"
#include "transport/photon_state.h"
#include "views/projection_frame.h"
#include "views/spectrum_graph.h"
#include "views/track_drawing.h"

namespace vumo {
namespace {

constexpr double kFocusDistance = 80;  // cm, focus to entrance surface
constexpr double kFieldSide = 25;      // cm, the square field at the entrance surface
constexpr double kSlabHalfWidth = 15;  // cm, in x and in y

// What tells the two run modes apart; everything else of a history is the same.
struct RunMode {
  DrawingSurface& (*view)(Platform& window);
  RunCounters ProgramState::*counters;
  CounterLabels labels;
  // The left view samples each energy from CumulativeSpectrum, shows it in Label43, counts
  // it in the live histogram and redraws the graph's plot outline at the end; the right
  // view gives every photon the effective energy.
  bool sampledEnergy;
};

constexpr RunMode kSpectrumMode{[](Platform& window) -> DrawingSurface& { return window.Picture2; },
                                &ProgramState::leftCounters, kLeftCounterLabels, true};
constexpr RunMode kEffectiveMode{[](Platform& window) -> DrawingSurface& { return window.Picture1; },
                                 &ProgramState::rightCounters, kRightCounterLabels, false};

// The first bin, counting up from bin 1, whose cumulative value is not below R; the search
// never goes past bin 300.
int SpectrumBin(const BinTable& cumulative, double R) {
  int bin = 1;
  while (bin < kBins && R > cumulative[bin]) ++bin;
  return bin;
}

constexpr const char* kNoSpectrumMessage =
    VUMO_TEXT("5 keV 以上の光子をほとんど含まないスペクトルのため、光子のエネルギーを選べません。");

class History {
 public:
  History(ProgramState& state, const HistoryConditions& conditions, const RunMode& mode)
      : state_(state), conditions_(conditions), mode_(mode), view_(mode.view(state.window)) {}

  void Run() {
    DrawBeamEdges(view_);
    Yield();
    Count(&RunCounters::incident, mode_.labels.incident);
    PauseInSlowMotion();
    if (ChooseEnergy()) {
      EnterField();
      Track();
    }
    RedrawViewFrame(view_, conditions_.PhantomThickness);
    if (mode_.sampledEnergy) RedrawPlotOutline(state_.window.Picture3);
  }

 private:
  void Yield() { state_.window.events.YieldToEvents(); }

  // SlowMotion is read at every pause: it is program-wide, and a Start inside a yield sets it.
  void PauseInSlowMotion() {
    if (state_.SlowMotion == 1) SlowMotionPause(state_.window.events);
  }

  // Add 1 to the counter in the live set (a Reset inside a yield zeroes it, and the
  // history then counts on from zero), show it as a plain decimal and yield.
  void Count(std::int64_t RunCounters::*field, Label label) {
    std::int64_t& counter = (state_.*mode_.counters).*field;
    counter += 1;
    char text[24];
    const auto written = std::to_chars(std::begin(text), std::end(text), counter);
    state_.window.panel.SetCaption(label, std::string_view(text, written.ptr - text));
    Yield();
  }

  // False if no energy can be chosen: the history then ends after counting its incident
  // photon and redrawing the frame. The Start command refuses such spectra already, so
  // this only guards a caller that passes one; it is reported through the message sink.
  bool ChooseEnergy() {
    const SpectrumTables* spectrum = conditions_.spectrum.get();
    if (spectrum == nullptr || (mode_.sampledEnergy && !SpectrumReachesCutoff(spectrum->CumulativeSpectrum))) {
      state_.window.messages.ShowMessage(kNoSpectrumMessage);
      return false;
    }
    if (!mode_.sampledEnergy) {
      // No resampling: an effective energy below 5 keV fails the tracking loop's first test.
      photon_.energy = spectrum->EffectiveEnergy;
      return true;
    }
    do {
      photon_.bin = SpectrumBin(spectrum->CumulativeSpectrum, state_.random.NextRandom());
      photon_.energy = BinEnergy(photon_.bin);
    } while (photon_.energy < CutoffEnergy);
    state_.window.panel.SetCaption(Label::Label43, FormatSampledEnergy(photon_.energy));
    Yield();
    UpdateEnergyHistogram(state_.Graph(), photon_.bin);
    return true;
  }

  // A uniform entry point in the field, aimed at from the focus.
  void EnterField() {
    const double R1 = state_.random.NextRandom();
    const double R2 = state_.random.NextRandom();
    photon_.x = kFieldSide * (0.5 - R1);
    photon_.y = kFieldSide * (0.5 - R2);
    photon_.z = 0;
    const double r2 = photon_.x * photon_.x + photon_.y * photon_.y;
    if (r2 == 0) {
      // On the beam axis, which the program's generator cannot hit (it never returns
      // 0.5): straight down, with the azimuth an axial direction gets after a scatter.
      photon_.direction = Direction{0, 1, 1, 0};
      return;
    }
    const double toFocus = std::sqrt(kFocusDistance * kFocusDistance + r2);
    const double r = std::sqrt(r2);
    photon_.direction = Direction{r / toFocus, kFocusDistance / toFocus, photon_.x / r, photon_.y / r};
  }

  bool InsideSlab(double x, double y, double z) const {
    return std::fabs(x) <= kSlabHalfWidth && std::fabs(y) <= kSlabHalfWidth && z >= 0 &&
           z <= conditions_.PhantomThickness;
  }

  // Flights until the photon is absorbed, falls below the cut-off or leaves the slab.
  // Every draw of a flight is a local value: a nested run inside a yield draws from the
  // same generator but cannot change R2 between the free path and the interaction.
  void Track() {
    while (photon_.energy >= CutoffEnergy) {
      const Attenuation attenuation = AttenuationAt(state_.tables, photon_.energy);
      const FreePath path = SampleFreePath(attenuation, state_.random);
      const Direction flight = photon_.direction;
      const double xNext = photon_.x + path.s * flight.sinTheta * flight.cosPhi;
      const double yNext = photon_.y + path.s * flight.sinTheta * flight.sinPhi;
      const double zNext = photon_.z + path.s * flight.cosTheta;
      if (!InsideSlab(xNext, yNext, zNext)) {
        Leave(flight, xNext, zNext);
        return;
      }
      DrawFlightSegment(view_, photon_, xNext, zNext);
      Yield();
      PauseInSlowMotion();
      photon_.x = xNext;
      photon_.y = yNext;
      photon_.z = zNext;
      Interact(ChooseInteraction(path.R2, attenuation), flight);
    }
  }

  // The photon is never moved outside: its exit line starts at the last interaction
  // point, or at the entry point of a primary that crosses without interacting.
  void Leave(const Direction& flight, double xNext, double zNext) {
    if (photon_.kind == PhotonKind::Primary)
      Count(&RunCounters::transmittedPrimary, mode_.labels.transmittedPrimary);
    // The exit point divides by each factor of the direction.
    if (flight.sinTheta * flight.cosTheta * flight.cosPhi * flight.sinPhi == 0) return;
    Yield();
    PauseInSlowMotion();
    DrawExitSegment(view_, photon_, flight, xNext, zNext);
    Yield();
    PauseInSlowMotion();
  }

  void Interact(Interaction interaction, const Direction& flight) {
    ScatterAngle angle;
    switch (interaction) {
      case Interaction::Photoelectric:
        Count(&RunCounters::photoelectric, mode_.labels.photoelectric);
        photon_.energy = 0;  // ends the history at the absorption point
        return;
      case Interaction::Coherent:
        Count(&RunCounters::coherent, mode_.labels.coherent);
        photon_.trackColour = palette::LightMagenta;
        angle = SampleCoherent(photon_.energy, state_.tables, state_.random);
        break;
      case Interaction::Incoherent:
        Count(&RunCounters::incoherent, mode_.labels.incoherent);
        photon_.trackColour = palette::LightGreen;
        angle = SampleIncoherent(photon_.energy, state_.tables, state_.random, state_.Pi);
        break;
    }
    photon_.energy = angle.energy;
    photon_.kind = PhotonKind::Scattered;
    if (photon_.energy < CutoffEnergy) {
      // A scatter that leaves less than the cut-off counts as absorbed there too.
      Count(&RunCounters::photoelectric, mode_.labels.photoelectric);
      return;
    }
    photon_.direction = RotateDirection(flight, angle.cosAngle, angle.sinAngle, state_.random, state_.Pi);
  }

  ProgramState& state_;
  // A copy: it holds the spectrum this history started with, whatever a Reset or a nested
  // Start inside a yield does to the program's tables.
  const HistoryConditions conditions_;
  const RunMode& mode_;
  DrawingSurface& view_;
  PhotonState photon_;
};

}  // namespace

void RunSpectrumPhoton(ProgramState& state, const HistoryConditions& conditions) {
  History(state, conditions, kSpectrumMode).Run();
}

void RunEffectivePhoton(ProgramState& state, const HistoryConditions& conditions) {
  History(state, conditions, kEffectiveMode).Run();
}

}  // namespace vumo
