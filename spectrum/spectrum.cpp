#include "spectrum/spectrum.h"

#include <array>
#include <cmath>
#include <string>

#include "data/physics_data_reader.h"
#include "data/planted_faults.h"
#include "data/portable_math.h"
#include "data/random.h"

namespace vumo {
namespace {

constexpr double kTargetAngleDegrees = 12;
constexpr double kDegreePi = 3.14159;  // the π that turns the target angle into radians
constexpr double kTargetDensity = 19.3;  // g/cm³, tungsten
constexpr double kElectronRestTerm = 511;  // keV
constexpr double kKLineVoltage = 70;       // kV; lines only strictly above it
constexpr double kAlStep = 0.01;           // cm of aluminium per point of the HVL curve
constexpr double kLn2 = 0.693147;

// Tungsten K lines: bin and share of the line energy (Kα2, Kα1, Kβ1, Kβ2).
struct KLine {
  int bin;
  double fraction;
};
constexpr KLine kKLines[] = {{119, 0.5048}, {116, 0.2908}, {134, 0.162}, {138, 0.0424}};

// file: the data file that alone can cause the refusal, if any.
[[noreturn]] void Refuse(const char* text, std::vector<UserMessage> parts, std::string file = {}) {
  throw Refusal(UserMessage(text, std::move(parts)), std::move(file));
}

int TopBin(double voltage) { return voltage >= 1 ? static_cast<int>(std::floor(2 * voltage)) : 0; }

// The weighted response behind j·0.1 mm of aluminium, in percent of none (j = 1..300), and
// the first step from 2 on below 50 % (kBins + 1 when the curve never gets there).
struct AluminiumCurve {
  std::array<double, kBins + 1> curve{};
  int belowHalf = 0;
};

// D to F's search on a weighted energy spectrum in bins 2..n that sums to weightSum, with
// the aluminium coefficient muAl[i] of each bin's photons [cm⁻¹].
AluminiumCurve AttenuateInAluminium(const BinTable& muAl, BinTable weighted, int n, double weightSum) {
  // D. The weighted (air-kerma) response, normalised.
  for (int i = 2; i <= n; ++i) weighted[i] /= weightSum;
  double S0 = 0;
  for (int i = 2; i <= n; ++i) S0 += weighted[i];

  // E. The response behind j·0.1 mm of aluminium, j = 1..300. The transmission of one
  // step is the same at every j, so it is computed once per bin.
  AluminiumCurve result;
  BinTable stepTransmission{};
  for (int i = 2; i <= n; ++i) stepTransmission[i] = portable_math::Exp(-muAl[i] * kAlStep);
  for (int j = 1; j <= kBins; ++j) {
    double S = 0;
    for (int i = 2; i <= n; ++i) {
      weighted[i] *= stepTransmission[i];
      S += weighted[i];
    }
    result.curve[j] = 100 * (S / S0);
  }

  // F. The first point from step 2 on below 50 %.
  int j = 2;
  while (j <= kBins && result.curve[j] >= 50) ++j;
  result.belowHalf = j;
  return result;
}

// The thickness [cm] at which the curve falls to percent: its point j below it
// log-interpolated with the point before it.
double LayerThickness(const std::array<double, kBins + 1>& curve, int j, double percent) {
  const double f =
      (portable_math::Log(percent) - portable_math::Log(curve[j - 1])) / (portable_math::Log(curve[j]) - portable_math::Log(curve[j - 1]));
  return 0.01 * ((j - 1) + f);
}

// F. The half-value layer [cm]: the curve's point j below 50 %.
double HalfValueThickness(const std::array<double, kBins + 1>& curve, int j) {
  return LayerThickness(curve, j, 50.0);
}

}  // namespace

int SpectrumBin(const BinTable& cumulative, double R) {
  int bin = 1;
  while (bin < kBins && R > cumulative[bin]) ++bin;
  return bin;
}

bool SpectrumReachesCutoff(const BinTable& cumulative) {
  constexpr double kLargestDraw = (RandomGenerator::RngModulus - 1) / RandomGenerator::RngDivisor;
  const int bin = SpectrumBin(cumulative, kLargestDraw);
  return cumulative[bin] >= kLargestDraw && bin >= kCutoffBin;
}

namespace {

// A to F for a beam of photons: its air-kerma response behind 0.1-mm steps of aluminium,
// nothing for a beam without weight.
std::optional<AluminiumCurve> ResponseInAluminium(const PhysicsTables& tables, const BinTable& photons,
                                                  const BinTable& energies) {
  const auto& filter = tables.FilterTable;
  // A bin's aluminium coefficient and weight at the energy of its photons: the table's own
  // on a bin energy, else on the straight line through the two bracketing rows on log–log
  // axes, as the effective energy is found.
  const auto atEnergy = [&filter](double E, double FilterRow::*column) {
    const int above = BinOfEnergy(E);
    if (E == BinEnergy(above) || above < 2) return filter[above].*column;
    const double f = (portable_math::Log(E) - portable_math::Log(BinEnergy(above - 1))) /
                     (portable_math::Log(BinEnergy(above)) - portable_math::Log(BinEnergy(above - 1)));
    const double low = filter[above - 1].*column, high = filter[above].*column;
    if (!(low > 0) || !(high > 0)) return low + f * (high - low);  // no logarithm to take
    return portable_math::Exp(portable_math::Log(low) + f * (portable_math::Log(high) - portable_math::Log(low)));
  };
  BinTable weighted{}, muAl{};
  double weightSum = 0;
  for (int i = 2; i <= kBins; ++i) {
    if (!(photons[i] > 0)) continue;
    const double E = energies[i];
    muAl[i] = atEnergy(E, IsPlanted(PlantedFault::kSpectrumHvlCopper) ? &FilterRow::muCu : &FilterRow::muAl);
    // As in A: the energy fluence (photons times their energy), times the weight.
    weighted[i] = IsPlanted(PlantedFault::kSpectrumHvlFluence) ? photons[i]
                                                                : atEnergy(E, &FilterRow::weight) * (photons[i] * E);
    weightSum += weighted[i];
  }
  if (!(weightSum > 0) || !std::isfinite(weightSum)) return std::nullopt;
  return AttenuateInAluminium(muAl, weighted, kBins, weightSum);
}

}  // namespace

std::optional<double> HalfValueLayerOfPhotons(const PhysicsTables& tables, const BinTable& photons,
                                              const BinTable& energies) {
  const std::optional<AluminiumCurve> inAluminium = ResponseInAluminium(tables, photons, energies);
  if (!inAluminium || inAluminium->belowHalf > kBins) return std::nullopt;
  const double h = HalfValueThickness(inAluminium->curve, inAluminium->belowHalf);
  if (!(h > 0) || !std::isfinite(h)) return std::nullopt;
  return h;
}

std::optional<double> SecondHalfValueLayerOfPhotons(const PhysicsTables& tables, const BinTable& photons,
                                                    const BinTable& energies) {
  const std::optional<AluminiumCurve> inAluminium = ResponseInAluminium(tables, photons, energies);
  if (!inAluminium || inAluminium->belowHalf > kBins) return std::nullopt;
  int j = inAluminium->belowHalf;
  while (j <= kBins && inAluminium->curve[j] >= 25) ++j;
  if (j > kBins) return std::nullopt;
  const double quarter = LayerThickness(inAluminium->curve, j, 25.0);
  const double second = quarter - HalfValueThickness(inAluminium->curve, inAluminium->belowHalf);
  if (!(second > 0) || !std::isfinite(second)) return std::nullopt;
  return second;
}

double LimitVoltage(double typedVoltage) { return typedVoltage >= 150 ? 149.5 : typedVoltage; }

// Cotangent of the target angle: it turns the depth of emission into the photon's slant
// path out of the target.
double TargetPathFactor() { return 1 / portable_math::Tan(kDegreePi * kTargetAngleDegrees / 180); }

// [keV²·cm²/g], a quartic fit in V.
double ThomsonWhiddingtonConstant(double V) {
  return 141766 + 12157 * V - 111.046 * V * V + 0.552536 * V * V * V -
         0.000970158 * V * V * V * V;
}

double KLinePercentage(double V) {
  return V > kKLineVoltage ? (std::sqrt(8.79856 * V - 595.149) - 4.55528) / 4.39928 : 0;
}

BinTable ComputeEmittedSpectrum(const PhysicsTables& tables, double V) {
  BinTable emitted{};
  const double G = TargetPathFactor();
  const double C = ThomsonWhiddingtonConstant(V);
  const double P = KLinePercentage(V);

  // Every electron energy T from E up to V in steps of 0.5 keV emits into bin i; the
  // photons leave through d cm of tungsten.
  for (int i = 2; i <= 2 * V; ++i) {
    const double E = 0.5 * i;
    double S = 0;
    for (double T = E; T <= V; T = T + 0.5) {
      const double u = E / T;
      const double B = (0.03658 + 0.000029 * E) *
                       (1 - 5.049 * u + 10.847 * u * u - 10.516 * u * u * u + 3.842 * u * u * u * u);
      const double D = 1036.1 * portable_math::Exp(-0.04695 * T) + 202.41;
      const double d = G * (V * V - T * T) / (C * kTargetDensity);
      S = S + portable_math::Exp(-tables.FilterTable[i].muTarget * d) * B * (1 + kElectronRestTerm / T) / D;
    }
    emitted[i] = S;
  }

  if (V > kKLineVoltage) {
    double continuum = 0;
    for (int i = 2; i <= TopBin(V); ++i) continuum += emitted[i];
    const double K = 0.01 * (P * continuum);  // P percent of the continuous energy
    for (const KLine& line : kKLines) emitted[line.bin] += line.fraction * K;
  }
  return emitted;
}

SpectrumTables ComputeSpectrumTables(const PhysicsTables& tables, double voltage,
                                     const FilterSettings& filters) {
  SpectrumTables result;
  result.voltage = voltage;
  result.EmittedSpectrum = ComputeEmittedSpectrum(tables, voltage);
  const int n = TopBin(voltage);
  result.topBin = n;
  const auto& filter = tables.FilterTable;
  const BinTable& emitted = result.EmittedSpectrum;

  double trackable = 0;  // emitted energy at 5 keV or more
  for (int i = kCutoffBin; i <= n; ++i) trackable += emitted[i];
  if (!(trackable > 0)) {
    Refuse(VUMO_TEXT("管電圧 %1 kV では %2 keV 以上の光子が発生しないため、計算できません。"
                     "%2 kV 以上の管電圧を入力してください。"),
           {UserMessage::Number(voltage), UserMessage::Number(CutoffEnergy)});
  }

  // A. Filtration; energy → photon number.
  BinTable weighted{};
  const double aluminium = filters.inherentAl + filters.addedAl;
  const UserMessage filterText(VUMO_TEXT("アルミニウム %1 mm、銅 %2 mm"),
                               {UserMessage::Number(10 * aluminium),
                                UserMessage::Number(10 * filters.addedCu)});
  for (int i = 2; i <= n; ++i) {
    const double a = portable_math::Exp(-filter[i].muAl * aluminium);
    const double c = portable_math::Exp(-filter[i].muCu * filters.addedCu);
    const double F = emitted[i] * a * c;
    weighted[i] = filter[i].weight * F;
    result.IncidentSpectrum[i] = F / (0.5 * i);
  }

  // B, C. Normalisation and the sampling table.
  double photons = 0, trackablePhotons = 0;
  for (int i = 2; i <= n; ++i) photons += result.IncidentSpectrum[i];
  for (int i = kCutoffBin; i <= n; ++i) trackablePhotons += result.IncidentSpectrum[i];
  double weightSum = 0;
  for (int i = 2; i <= n; ++i) weightSum += weighted[i];
  // A transmission that overflows (a large negative thickness) makes a sum infinite, or
  // NaN where it meets an empty bin.
  if (!std::isfinite(photons) || !std::isfinite(weightSum)) {
    Refuse(VUMO_TEXT("フィルタの透過率が大きすぎて計算できません（%1）。"
                     "フィルタ厚を正しく入力してください。"),
           {filterText});
  }
  if (!(trackablePhotons > 0) || !(weightSum > 0)) {
    Refuse(VUMO_TEXT("フィルタ（%1）を透過する %2 keV 以上の光子がありません。"
                     "フィルタを薄くしてください。"),
           {filterText, UserMessage::Number(CutoffEnergy)});
  }
  for (int i = 2; i <= n; ++i) result.IncidentSpectrum[i] /= photons;
  double running = 0;
  for (int i = 2; i <= n; ++i) {
    running += result.IncidentSpectrum[i];
    result.CumulativeSpectrum[i] = running;
  }

  // A negative thickness makes a filter amplify, the more the softer the photons: a beam
  // can then hold so few photons of 5 keV or more that no draw ever reaches them.
  if (!SpectrumReachesCutoff(result.CumulativeSpectrum)) {
    const bool negative = filters.inherentAl < 0 || filters.addedAl < 0 || filters.addedCu < 0;
    Refuse(VUMO_TEXT("管電圧 %1 kV、%2 のスペクトルでは %3 keV 以上の光子が %4 % しかなく、"
                     "光子のエネルギーを選べません。%5"),
           {UserMessage::Number(voltage), filterText, UserMessage::Number(CutoffEnergy),
            UserMessage::Number(100 * (trackablePhotons / photons)),
            negative ? VUMO_TEXT("負のフィルタ厚は低いエネルギーの光子を増やします。"
                                 "フィルタ厚を見直してください。")
                     : VUMO_TEXT("管電圧を上げてください。")});
  }

  BinTable muAl{};
  for (int i = 2; i <= n; ++i) muAl[i] = filter[i].muAl;
  const AluminiumCurve inAluminium = AttenuateInAluminium(muAl, weighted, n, weightSum);
  result.HvlCurve = inAluminium.curve;
  const auto& curve = result.HvlCurve;
  const int j = inAluminium.belowHalf;
  if (j > kBins) {
    Refuse(VUMO_TEXT("半価層が 30 mm アルミニウムを超えるため、実効エネルギーを求められません"
                     "（第 300 点で %1 %）。管電圧またはフィルタを見直してください。"),
           {UserMessage::Number(curve[kBins])});
  }
  const double h = HalfValueThickness(curve, j);
  if (!(h > 0) || !std::isfinite(h)) {
    Refuse(VUMO_TEXT("半価層 %1 mm アルミニウムが正の値にならないため、"
                     "実効エネルギーを求められません。フィルタを厚くしてください。"),
           {UserMessage::Number(10 * h)});
  }
  result.halfValueLayer = h;

  // G, H. The energy at which aluminium attenuates as much as the half-value layer says.
  const double muEff = kLn2 / h;
  result.effectiveMu = muEff;
  int k = 2;
  while (k <= kBins && muEff <= filter[k].muAl) ++k;
  if (k > kBins) {
    Refuse(VUMO_TEXT("実効減衰係数 %1 /cm が 150 keV のアルミニウムの係数以下のため、"
                     "実効エネルギーが表の範囲を超えます。"),
           {UserMessage::Number(muEff)});
  }
  const double Ek = 0.5 * k;
  const double Ek1 = 0.5 * (k - 1);
  const double lnE = portable_math::Log(Ek) - ((portable_math::Log(filter[k].muAl) - portable_math::Log(muEff)) /
                                     (portable_math::Log(filter[k].muAl) - portable_math::Log(filter[k - 1].muAl))) *
                                        (portable_math::Log(Ek) - portable_math::Log(Ek1));
  const double effective = portable_math::Exp(lnE);
  // Between two bins whose coefficients bracket µeff the energy lies between theirs; it
  // leaves that interval only by an aluminium coefficient that rises or stays level from
  // the 0.5-keV to the 1-keV bin, which the data-file reader refuses.
  if (!std::isfinite(effective) || !(effective > 0) || effective > BinEnergy(kBins)) {
    Refuse(VUMO_TEXT("実効エネルギー %1 keV を 0 から 150 keV の間に求められません"
                     "（データファイル %2 の第 %3、%4 行のアルミニウム係数を確認してください）。"),
           {UserMessage::Number(effective), UserMessage::Value(QuotedFileName(kFilterFileName)),
            UserMessage::Value(std::to_string(k - 1)), UserMessage::Value(std::to_string(k))},
           kFilterFileName);
  }
  // The right view follows photons of the effective energy only; below the cut-off it
  // would count every one as incident and follow none.
  if (effective < CutoffEnergy) {
    Refuse(VUMO_TEXT("管電圧 %1 kV、%2 のスペクトルの実効エネルギー %3 keV は、光子を追跡する"
                     "下限 %4 keV 未満です。管電圧を上げるか、フィルタを厚くしてください。"),
           {UserMessage::Number(voltage), filterText, UserMessage::Number(effective),
            UserMessage::Number(CutoffEnergy)});
  }
  result.EffectiveEnergy = IsPlanted(PlantedFault::kEffectiveEnergy) ? 1.05 * effective : effective;
  return result;
}

}  // namespace vumo
