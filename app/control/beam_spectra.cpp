/*
 * Sorts the photons of a view's histories into energy spectra and reduces a spectrum to its count,
 * mean energy and half-value layers. PhotonEnters and PhotonLeaves feed the spectra through
 * PhotonSpectrum::Add, which keeps a compensated energy sum beside the count of each bin.
 * Summarise reads a spectrum without changing it and takes the energies from those sums.
 */
#include "app/control/beam_spectra.h"

#include <algorithm>
#include <cmath>

#include "data/planted_faults.h"
#include "spectrum/spectrum.h"

namespace vumo {

void CompensatedSum::Add(double term) {
  const double next = sum_ + term;
  // The rounding error is recovered from the larger operand: 1e16 plus 1 gives 1e16 again, and
  // (1e16 - 1e16) + 1 puts the lost 1 into the compensation.
  if (std::fabs(sum_) >= std::fabs(term)) {
    compensation_ += (sum_ - next) + term;
  } else {
    compensation_ += (term - next) + sum_;
  }
  sum_ = next;
}

void PhotonSpectrum::Add(double keV) {
  // The cap keeps the shifted bin inside energySums, whose last index is kBins.
  const int bin = IsPlanted(PlantedFault::kSpectrumBinEdge) ? std::min(kBins, BinOfEnergy(keV) + 1)
                                                             : BinOfEnergy(keV);
  ++counts[bin];
  energySums[bin].Add(keV);
  ++photons;
}

std::optional<double> PhotonSpectrum::MeanEnergy() const {
  if (photons == 0) return std::nullopt;
  CompensatedSum total;
  for (int bin = 1; bin <= kBins; ++bin) total.Add(energySums[bin].Value());
  return total.Value() / static_cast<double>(photons);
}

void ViewSpectra::PhotonLeaves(const LeavingPhoton& photon) {
  // A primary that leaves through a side face enters transmittedPrimary but neither of the
  // back-face tallies.
  if (photon.kind == PhotonKind::Primary ||
      (IsPlanted(PlantedFault::kForwardScatterAsPrimary) && photon.throughBackFace))
    transmittedPrimary.Add(photon.energy);
  if (photon.throughBackFace) backFace.Add(photon.energy);
  if (photon.throughBackFace && photon.kind == PhotonKind::Primary) ++backFacePrimaries;
}

const PhotonSpectrum& SpectrumOf(const ViewSpectra& view, BeamSpectrum which) {
  switch (which) {
    case BeamSpectrum::Entrance: return view.entrance;
    case BeamSpectrum::TransmittedPrimary: return view.transmittedPrimary;
    case BeamSpectrum::BackFace: break;
  }
  return view.backFace;
}

const char* SpectrumCaption(BeamSpectrum which) {
  switch (which) {
    case BeamSpectrum::Entrance: return VUMO_TEXT("入射");
    case BeamSpectrum::TransmittedPrimary: return VUMO_TEXT("透過１次光子");
    case BeamSpectrum::BackFace: break;
  }
  return VUMO_TEXT("後面から出た光子");
}

const char* ViewCaption(View view) {
  return view == View::Left ? VUMO_TEXT("連続スペクトルＸ線") : VUMO_TEXT("単一エネルギーＸ線");
}

SpectrumSummary Summarise(const PhysicsTables& tables, const PhotonSpectrum& spectrum) {
  SpectrumSummary summary;
  summary.photons = spectrum.photons;
  summary.meanEnergy = spectrum.MeanEnergy();
  // With 999 photons the summary returns here, its state still the default TooFewPhotons and both
  // layers unset.
  if (spectrum.photons < kHalfValueLayerPhotons) return summary;
  BinTable photons{}, energies{};
  for (int bin = 1; bin <= kBins; ++bin) {
    const auto count = static_cast<double>(spectrum.counts[bin]);
    photons[bin] = count;
    // An empty bin has no mean; the bin's own energy stands in and avoids dividing zero by zero.
    energies[bin] = count > 0 ? spectrum.energySums[bin].Value() / count : BinEnergy(bin);
  }
  const std::optional<double> hvl = HalfValueLayerOfPhotons(tables, photons, energies);
  summary.hvlState = hvl ? HalfValueLayerState::Given : HalfValueLayerState::BeyondCurve;
  if (hvl) summary.hvlMm = 10 * *hvl;
  if (const auto second = hvl ? SecondHalfValueLayerOfPhotons(tables, photons, energies) : std::nullopt)
    summary.secondHvlMm = 10 * *second;
  // primaries stays unset, since a PhotonSpectrum does not record the kind of its photons.
  return summary;
}

}  // namespace vumo
