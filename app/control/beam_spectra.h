// The spectra of each view's beam in front of the slab and behind it: the photons that
// enter, the primaries that leave without an interaction, and every photon that leaves
// through the back face; with each spectrum's count, mean energy and half-value layer.
// Collected since the last Clear or Reset, for the spectra window, the results table and
// `vumo-batch`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "app/control/run_log.h"
#include "data/tables.h"
#include "data/user_text.h"
#include "transport/history.h"
#include "views/spectrum_graph.h"

namespace vumo {

// A sum of many equal or similar terms without the drift of plain addition (Neumaier):
// a hundred thousand photons of the effective energy still average to that energy.
class CompensatedSum {
 public:
  void Add(double term);
  double Value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0;
  double compensation_ = 0;
};

// Photons in the 0.5-keV bins of the main graph (BinOfEnergy), with the sum of their
// energies as they were in each bin.
struct PhotonSpectrum {
  EnergyCounts counts{};     // bins 1..300
  std::int64_t photons = 0;  // the sum of counts
  std::array<CompensatedSum, kBins + 1> energySums{};  // keV

  void Add(double keV);
  // Nothing for an empty spectrum.
  std::optional<double> MeanEnergy() const;
};

// One view's three spectra, filled by its histories.
class ViewSpectra final : public BeamSink {
 public:
  void PhotonEnters(double keV) override { entrance.Add(keV); }
  void PhotonLeaves(const LeavingPhoton& photon) override;
  // Every spectrum empty.
  void Clear() { *this = ViewSpectra(); }

  PhotonSpectrum entrance;
  PhotonSpectrum transmittedPrimary;  // primaries leaving through any face, as counted
  PhotonSpectrum backFace;            // primaries and scattered photons
  // The primaries among backFace: the beam an image would be made of, without the primaries
  // that leave through the side faces where the diverging beam is wider than the slab.
  std::int64_t backFacePrimaries = 0;
};

// Below this many photons a spectrum's half-value layer is not given: at a thousand it
// still varies by 5 % from run to run for the default entrance beam, whose soft photons
// weigh much, and by 1.5 % for the beam behind 20 cm of tissue.
inline constexpr std::int64_t kHalfValueLayerPhotons = 1000;

enum class HalfValueLayerState {
  Given,         // the spectrum holds enough photons and its response halves within 30 mm
  TooFewPhotons,  // fewer than kHalfValueLayerPhotons
  BeyondCurve,   // the response does not halve within 30 mm of aluminium
};

struct SpectrumSummary {
  std::int64_t photons = 0;
  std::optional<double> meanEnergy;  // keV; nothing for an empty spectrum
  HalfValueLayerState hvlState = HalfValueLayerState::TooFewPhotons;
  std::optional<double> hvlMm;       // mm of aluminium, when given
  // The second half-value layer [mm Al], with the first; nothing where the response does
  // not fall to a quarter within 30 mm. The first over it is the homogeneity coefficient.
  std::optional<double> secondHvlMm;
  // Of the back face's photons, how many are primaries (the rest are scattered); nothing
  // for the other spectra.
  std::optional<std::int64_t> primaries;
};

// The count, mean energy and half-value layer of one spectrum; the half-value layer with
// the air-kerma weighting and aluminium table of the tube spectrum's own.
SpectrumSummary Summarise(const PhysicsTables& tables, const PhotonSpectrum& spectrum);

// The three spectra of a view, in the order they are shown.
enum class BeamSpectrum { Entrance, TransmittedPrimary, BackFace };
inline constexpr BeamSpectrum kBeamSpectra[] = {BeamSpectrum::Entrance, BeamSpectrum::TransmittedPrimary,
                                                BeamSpectrum::BackFace};
const PhotonSpectrum& SpectrumOf(const ViewSpectra& view, BeamSpectrum which);
// "入射", "透過１次光子", "後面から出た光子".
const char* SpectrumCaption(BeamSpectrum which);

// "連続スペクトルＸ線", "単一エネルギーＸ線": the views' headings without their blanks.
const char* ViewCaption(View view);

}  // namespace vumo
