#include "transport/history.h"

#include <cmath>
#include <cstdint>

#include "data/geometry.h"
#include "data/physics_data_reader.h"
#include "data/planted_faults.h"
#include "transport/attenuation.h"
#include "transport/interactions.h"
#include "transport/photon_state.h"
#include "transport/track_drawing.h"
#include "views/projection_frame.h"
#include "views/spectrum_graph.h"

namespace vumo {
namespace {

constexpr const char* kNoSpectrumMessage =
    VUMO_TEXT("5 keV 以上の光子をほとんど含まないスペクトルのため、光子のエネルギーを選べません。");

constexpr const char* kNoScatterAngleMessage =
    VUMO_TEXT("散乱角を 100 万回試しても選べませんでした。データファイル %1 の散乱因子表を"
              "確認してください。この光子の追跡を終えます。");

class History {
 public:
  History(const HistoryContext& context, const SpectrumGraph* graph, const HistoryConditions& conditions)
      : context_(context), graph_(graph), conditions_(conditions) {}

  void Run() {
    DrawBeamEdges(context_.view);
    Yield();
    Count(&RunCounters::incident);
    PauseInSlowMotion();
    if (ChooseEnergy()) {
      EnterField();
      Track();
    }
    RedrawViewFrame(context_.view, conditions_.PhantomThickness);
    if (SampledEnergy()) RedrawPlotOutline(graph_->Picture3);
  }

 private:
  void Yield() { context_.pacing.Yield(); }
  void PauseInSlowMotion() { context_.pacing.PauseInSlowMotion(); }

  // Add 1 to the counter in the live set (a Reset inside a yield zeroes it, and the
  // history then counts on from zero), show it and yield.
  void Count(std::int64_t RunCounters::*field) {
    std::int64_t& counter = context_.counters.*field;
    counter += 1;
    context_.captions.ShowCount(field, counter);
    Yield();
  }

  // False if no energy can be chosen: the history then ends after counting its incident
  // photon and redrawing the frame. The Start command refuses such spectra already, so
  // this only guards a caller that passes one; it is reported through the message sink.
  bool ChooseEnergy() {
    const SpectrumTables* spectrum = conditions_.spectrum.get();
    if (spectrum == nullptr || (SampledEnergy() && !SpectrumReachesCutoff(spectrum->CumulativeSpectrum))) {
      context_.messages.ShowMessage(kNoSpectrumMessage);
      return false;
    }
    if (!SampledEnergy()) {
      // No resampling: an effective energy below 5 keV fails the tracking loop's first test.
      photon_.energy = spectrum->EffectiveEnergy;
      context_.beam.PhotonEnters(photon_.energy);
      return true;
    }
    do {
      photon_.bin = SpectrumBin(spectrum->CumulativeSpectrum, context_.random.NextRandom());
      photon_.energy = BinEnergy(photon_.bin);
    } while (photon_.energy < CutoffEnergy);
    context_.beam.PhotonEnters(photon_.energy);
    context_.captions.ShowSampledEnergy(photon_.energy);
    Yield();
    UpdateEnergyHistogram(*graph_, photon_.bin);
    return true;
  }

  // A uniform entry point in the field, aimed at from the focus.
  void EnterField() {
    const double R1 = context_.random.NextRandom();
    const double R2 = context_.random.NextRandom();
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

  // Flights until the photon is absorbed, falls below the cut-off or leaves the slab.
  // Every draw of a flight is a local value: a nested run inside a yield draws from the
  // same generator but cannot change R2 between the free path and the interaction.
  void Track() {
    while (photon_.energy >= CutoffEnergy) {
      const Attenuation attenuation = AttenuationAt(context_.tables, photon_.energy);
      const FreePath path = SampleFreePath(attenuation, context_.random);
      const Direction flight = photon_.direction;
      const double xNext = photon_.x + path.s * flight.sinTheta * flight.cosPhi;
      const double yNext = photon_.y + path.s * flight.sinTheta * flight.sinPhi;
      const double zNext = photon_.z + path.s * flight.cosTheta;
      if (!InsideSlab(xNext, yNext, zNext, conditions_.PhantomThickness)) {
        Leave(flight, xNext, zNext);
        return;
      }
      DrawFlightSegment(context_.view, photon_, xNext, zNext);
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
    const bool throughBackFace = IsPlanted(PlantedFault::kBackFaceAsFront) ? flight.cosTheta < 0
                                                                           : LeavesThroughBackFace(flight);
    context_.beam.PhotonLeaves({photon_.energy, photon_.kind, throughBackFace});
    if (photon_.kind == PhotonKind::Primary)
      Count(&RunCounters::transmittedPrimary);
    // The exit point divides by each factor of the direction.
    if (flight.sinTheta * flight.cosTheta * flight.cosPhi * flight.sinPhi == 0) return;
    Yield();
    PauseInSlowMotion();
    DrawExitSegment(context_.view, photon_, flight, xNext, zNext);
    Yield();
    PauseInSlowMotion();
  }

  // Whether the flight from the photon's point crosses the plane of the back face inside
  // the slab's sides. The sides bound a convex prism, so a flight that leaves and meets
  // that plane within them has left through the back face, and one that meets it outside
  // them (or never) has left through a side first.
  bool LeavesThroughBackFace(const Direction& flight) const {
    const double depthLeft = conditions_.PhantomThickness - photon_.z;
    if (!(flight.cosTheta > 0) || !(depthLeft >= 0)) return false;
    const double s = depthLeft / flight.cosTheta;
    const double x = photon_.x + s * flight.sinTheta * flight.cosPhi;
    const double y = photon_.y + s * flight.sinTheta * flight.sinPhi;
    return std::fabs(x) <= kSlabHalfWidth && std::fabs(y) <= kSlabHalfWidth;
  }

  void Interact(Interaction interaction, const Direction& flight) {
    std::optional<ScatterAngle> sampled;
    switch (interaction) {
      case Interaction::Photoelectric:
        Count(&RunCounters::photoelectric);
        photon_.energy = 0;  // ends the history at the absorption point
        return;
      case Interaction::Coherent:
        Count(&RunCounters::coherent);
        photon_.trackColour = palette::LightMagenta;
        sampled = SampleCoherent(photon_.energy, context_.tables, context_.random);
        break;
      case Interaction::Incoherent:
        Count(&RunCounters::incoherent);
        photon_.trackColour = palette::LightGreen;
        sampled = SampleIncoherent(photon_.energy, context_.tables, context_.random, context_.Pi);
        break;
    }
    if (!sampled) {
      // Only a scattering table that the data-file reader would refuse gets here.
      context_.messages.ShowMessage(
          {kNoScatterAngleMessage, {UserMessage::Value(QuotedFileName(kIcruFileName))}});
      photon_.energy = 0;  // the history ends where it is
      return;
    }
    const ScatterAngle& angle = *sampled;
    photon_.energy = angle.energy;
    photon_.kind = PhotonKind::Scattered;
    if (photon_.energy < CutoffEnergy) {
      // A scatter that leaves less than the cut-off counts as absorbed there too.
      Count(&RunCounters::photoelectric);
      return;
    }
    photon_.direction = RotateDirection(flight, angle.cosAngle, angle.sinAngle, context_.random, context_.Pi);
  }

  // The left view samples each energy from CumulativeSpectrum, shows it, counts it in the
  // graph's live histogram and redraws the graph's plot outline at the end; the right
  // view, which has no graph, gives every photon the effective energy.
  bool SampledEnergy() const { return graph_ != nullptr; }

  const HistoryContext context_;
  const SpectrumGraph* const graph_;
  // A copy: it holds the spectrum this history started with, whatever a Reset or a nested
  // Start inside a yield does to the program's tables.
  const HistoryConditions conditions_;
  PhotonState photon_;
};

}  // namespace

void RunSpectrumPhoton(const HistoryContext& context, const SpectrumGraph& graph,
                       const HistoryConditions& conditions) {
  History(context, &graph, conditions).Run();
}

void RunEffectivePhoton(const HistoryContext& context, const HistoryConditions& conditions) {
  History(context, nullptr, conditions).Run();
}

}  // namespace vumo
