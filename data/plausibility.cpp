// The checks of what the numbers of both data files mean. The reader has made sure of the
// layout and of each number on its own; a damage that keeps them (a mistyped row, a column
// in other units, an exponent slip, two columns swapped) is found here against the files'
// own reference columns and against the physics of the materials.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/absorption_edges.h"
#include "data/data_file_places.h"
#include "data/physics_data_reader.h"
#include "data/planted_faults.h"

namespace vumo {
namespace {

// d ln μ / d ln E between two points: −3 where the photoelectric effect rules.
double LogSlope(double energy0, double mu0, double energy1, double mu1) {
  return std::log(mu1 / mu0) / std::log(energy1 / energy0);
}

struct SlopeBounds {
  double least, most;
};

// Air (μen/ρ and μ/ρ) and the tissue, between neighbouring bins away from their K edges.
// Nothing falls faster than the photoelectric effect, about E^-3 (E^-3.2 at most in the
// shipped file, for μen/ρ near 20 keV), and only μen/ρ rises, as the share of energy that
// Compton electrons keep grows (E^0.27 at 150 keV in the shipped file). On the 0.5-keV
// grid a slip of 0.5 % in one number at 100 keV already moves a slope by 1.
constexpr SlopeBounds kLightMaterialSlopes{-3.6, 0.6};
SlopeBounds LightMaterialSlopes() {
  if (IsPlanted(PlantedFault::kLooseLightMaterialSlopes))
    return {5 * kLightMaterialSlopes.least, 5 * kLightMaterialSlopes.most};
  return kLightMaterialSlopes;
}
// The metals between neighbouring bins with no edge of their own between them: they fall
// at least as fast as the Compton cross section does below 150 keV (E^-0.44 for aluminium
// at 150 keV in the shipped file, E^-0.2 for free electrons) and no faster than the
// photoelectric effect (E^-2.94 for aluminium at 13 keV).
constexpr SlopeBounds kMetalSlopes{-3.6, -0.1};
// The tissue's three coefficients between neighbouring rows of ICRU.dat (above the oxygen
// K edge). Photoelectric absorption falls as about E^-3: E^-2.7 near 1 keV to E^-3.3 at
// 100 keV in the shipped file. Coherent scattering falls from nearly level (the Thomson
// limit, E^-0.2 at 1 keV) towards E^-2 (E^-1.97 at 200 keV), as its form factor confines
// it to ever smaller angles; swapped with the photoelectric column, each leaves the
// other's band. Compton scattering grows at most as E^2 at low energies, where S(x) ∝ x²
// holds it back (E^1.73 at 1 keV), and falls no faster than E^-1 below 1 MeV (E^-0.31 at
// 200 keV).
constexpr SlopeBounds kPhotoelectricSlopes{-3.8, -2.2};
constexpr SlopeBounds kCoherentSlopes{-2.3, 0};
constexpr SlopeBounds kIncoherentSlopes{-1, 2};

// The ratios μ(W)/μ(Cu) and μ(Cu)/μ(Al) of the shipped file at the ends of every stretch
// between absorption edges, and inside where a straight line on log-log axes through them
// would stray by more than 3 % (keV, ratio). A bin's ratio must lie within a factor
// kRatioRoom of the line through the two points around it: a column in other units (a
// factor of 2.7, 8.96 or 19.3, the densities) or a slipped exponent leaves it, and another
// careful table (XCOM beside xraylib, a few per cent apart) stays well inside.
struct RatioPoint {
  double energy, ratio;
};
constexpr RatioPoint kTungstenToCopper[] = {
    {1, 0.7505}, {1.5, 0.8013}, {2, 3.922},    {2.5, 4.7},   {3, 5.471},    {8.5, 7.077},
    {9, 0.984},  {10, 0.9664},  {10.5, 2.436}, {11.5, 2.421}, {12, 3.345},  {12.5, 3.886},
    {69.5, 5.076}, {70, 22.34}, {110.5, 19.84}, {150, 15.36}};
constexpr RatioPoint kCopperToAluminium[] = {
    {1, 29.61},   {1.5, 36.46},  {2, 3.16},     {6.5, 3.359},  {8.5, 3.502},  {9, 25.75},
    {14.5, 30.69}, {27.5, 32.63}, {41.5, 27.69}, {61, 18.62}, {134.5, 6.008}, {150, 5.339}};
constexpr double kRatioRoom = 1.5;
constexpr int kFirstRatioBin = 2;  // 1 keV; bin 1 holds the 1-keV air values and is never used

// The ratio the points give at energy, which lies within their range.
template <std::size_t N>
double ExpectedRatio(const RatioPoint (&points)[N], double energy) {
  std::size_t k = 1;
  while (k + 1 < N && points[k].energy < energy) ++k;
  const RatioPoint& low = points[k - 1];
  const RatioPoint& high = points[k];
  if (energy <= low.energy) return low.ratio;
  const double f = std::log(energy / low.energy) / std::log(high.energy / low.energy);
  return std::exp(std::log(low.ratio) + f * std::log(high.ratio / low.ratio));
}

// The tissue's sum of the three coefficients agrees with the total of Mus_Vumo.dat this
// well between the cut-off and the top of the spectrum: both come from one cross-section
// table (they differ by 6·10⁻⁷ in the shipped files), while log-log interpolation between
// 0.5-keV bins of a smooth total errs by far less than 1 %. A density of 2, a scaled or
// missing column and 10⁻³⁰⁰ are all far outside.
constexpr double kTotalTolerance = 0.02;
constexpr double kHighestSpectrumEnergy = 150;  // keV

// Above this energy Compton scattering is the largest interaction in soft tissue (it
// overtakes the photoelectric effect near 25 keV), above the other one coherent
// scattering stays below it (it falls below near 13 keV).
constexpr double kIncoherentLargestFrom = 30;  // keV
constexpr double kCoherentBelowIncoherentAbove = 20;  // keV

// At large x every electron scatters incoherently: S(x) levels off at the tissue's
// electrons per gram over Avogadro's number, Σ w_Z·Z/A_Z in mol/g for H 10.1 %, C 11.1 %,
// N 2.6 % and O 76.2 % by mass. 2 % leaves room for the atomic weights and binding data
// of any table; the coherent integral ends 6 % higher (0.581), so swapped columns fail.
constexpr double kTissueElectronsPerGram =
    0.101 * 1 / 1.008 + 0.111 * 6 / 12.011 + 0.026 * 7 / 14.007 + 0.762 * 8 / 15.999;
constexpr double kElectronsTolerance = 0.02;

// Near x = 0 both columns grow as x². The coherent integral C(x) = ∫ F² d(x²) does since
// C(x)/x² is the mean of F² over (0, x²], which falls from F(0)² only slowly; S(x) does
// since an atom's incoherent scattering vanishes as x² for small momentum transfers. Up
// to 0.05 Å⁻¹ each value over x² stays within these shares of its value at row 2 (from
// 0.96 to 1.004 in the shipped file, with C and S alike).
constexpr double kSmallX = 0.05;  // Å⁻¹
constexpr double kLeastSmallXShare = 0.85;
constexpr double kMostSmallXShare = 1.02;

// From 5 Å⁻¹ on both columns have levelled off: F² has fallen below 10⁻⁴ of F(0)², and
// every electron scatters incoherently. Each row there lies within 1 % of row 45 (0.4 %
// for C, 0.02 % for S in the shipped file).
constexpr double kLevelX = 5;  // Å⁻¹
constexpr double kLevelTolerance = 0.01;

// Absolute anchors, so that a damage that keeps every relation between the columns (both
// files in other units, the metals scaled together, μ/ρ of air in place of μen/ρ) is
// still found. Energies are bin energies away from every absorption edge of the metals.
// The metals: μ/ρ of NIST's XCOM (cm²/g), times the densities the file is written for;
// xraylib agrees within 0.1 % here and other careful compilations within about 2 %, so
// 6 % leaves room for them and for a table typed with three digits, while a metal off by
// tens of per cent, in cm²/g or at another density is refused. The tissue: the total μ/ρ
// of ICRU four-component soft tissue by the mixture rule over xraylib's elements; the
// band holds the soft tissues a teacher may choose instead (water +2 % to +6 %, ICRU
// skeletal muscle at 1.05 g/cm³ +5 % to +13 %, adipose tissue down to −15 % at 20 keV),
// and refuses a density or unit slip (×2, ×0.1). Air: NIST SRD 126 for dry air, which
// other compilations of air follow within 2 %; μ/ρ in place of μen/ρ is 21 % higher at
// 15 keV and 6.6 times higher at 100 keV.
struct Anchor {
  double energy, tungsten, aluminium, copper, tissue, airEnergyAbsorption, airAttenuation;
};
constexpr Anchor kAnchors[] = {
    {15, 138.9, 7.955, 74.05, 1.559, 1.334, 1.614},
    {20, 65.73, 3.441, 33.79, 0.7618, 0.5389, 0.7779},
    {30, 22.73, 1.128, 10.92, 0.3605, 0.1537, 0.3538},
    {50, 5.949, 0.3681, 2.613, 0.2223, 0.04098, 0.2080},
    {80, 7.810, 0.2018, 0.7630, 0.1813, 0.02407, 0.1662},
    {100, 4.438, 0.1704, 0.4584, 0.1687, 0.02325, 0.1541},
    {150, 1.581, 0.1378, 0.2217, 0.1489, 0.02496, 0.1356},
};
constexpr double kTungstenDensity = 19.3, kAluminiumDensity = 2.699, kCopperDensity = 8.96;  // g/cm³
struct AnchorBand {
  double least, most;  // of the file's value over the anchor
};
constexpr AnchorBand kMetalBand{0.94, 1.06};
constexpr AnchorBand kTissueBand{0.8, 1.25};
constexpr AnchorBand kAirBand{0.92, 1.08};

void CheckAnchor(const UserMessage& place, double value, double expected, AnchorBand band,
                 double energy, const char* unit, const char* reference) {
  if (value >= band.least * expected && value <= band.most * expected) return;
  FailDataFile(kFilterFileName,
               {VUMO_TEXT("%1 %2 %3 が、%4 keV で見込まれる %5 %3 の %6 倍から %7 倍の範囲を外れています"
                          "（%8。単位、密度、列の誤りではありませんか）"),
                {place, UserMessage::Number(value), UserMessage::Value(unit),
                 UserMessage::Number(energy), UserMessage::Number(expected),
                 UserMessage::Number(band.least), UserMessage::Number(band.most), reference}});
}

void CheckAnchors(const PhysicsTables& tables) {
  for (const Anchor& anchor : kAnchors) {
    const int bin = FirstBinFrom(anchor.energy);
    const FilterRow& r = tables.FilterTable[bin];
    const UserMessage row = Row(kFilterRow, bin);
    const auto check = [&](double value, const char* column, double expected, AnchorBand band,
                           const char* unit, const char* reference) {
      CheckAnchor(Column(row, column), value, expected, band, anchor.energy, unit, reference);
    };
    check(r.muTarget, kTungstenColumn, anchor.tungsten * kTungstenDensity, kMetalBand, "/cm",
          VUMO_TEXT("タングステン 19.3 g/cm³ の NIST XCOM の値"));
    check(r.muAl, kAluminiumColumn, anchor.aluminium * kAluminiumDensity, kMetalBand, "/cm",
          VUMO_TEXT("アルミニウム 2.699 g/cm³ の NIST XCOM の値"));
    check(r.muCu, kCopperColumn, anchor.copper * kCopperDensity, kMetalBand, "/cm",
          VUMO_TEXT("銅 8.96 g/cm³ の NIST XCOM の値"));
    check(r.weight, kWeightColumn, anchor.airEnergyAbsorption, kAirBand, "cm²/g",
          VUMO_TEXT("NIST の乾燥空気の質量エネルギー吸収係数 μen/ρ"));
    check(r.airAttenuation, kAirAttenuationColumn, anchor.airAttenuation, kAirBand, "cm²/g",
          VUMO_TEXT("NIST の乾燥空気の質量減衰係数 μ/ρ"));
    check(r.tissueAttenuation, kTissueAttenuationColumn, anchor.tissue, kTissueBand, "/cm",
          VUMO_TEXT("ICRU 軟部組織 1.00 g/cm³ の値。水や筋肉などの軟部組織はこの範囲に入ります"));
  }
}

// A slope between two written numbers is only known to within what rounding to their
// digits leaves: each may be off by `rounding`, relative, which moves the logarithm of
// their ratio by up to twice that. Bins 0.5 keV apart near 150 keV make this matter:
// three significant digits there move a slope by up to 3.
// Three significant digits are the coarsest a table of coefficients can be read with: a
// coarser number gets the room of three digits only.
constexpr double kCoarsestRounding = 0.005;
SlopeBounds Widened(SlopeBounds bounds, double rounding, double energy0, double energy1) {
  const double room =
      2 * std::log1p(std::min(rounding, kCoarsestRounding)) / std::fabs(std::log(energy1 / energy0));
  return {bounds.least - room, bounds.most + room};
}

void CheckSlope(const char* file, const UserMessage& place, double energy0, double mu0,
                double energy1, double mu1, SlopeBounds written, double rounding) {
  const double slope = LogSlope(energy0, mu0, energy1, mu1);
  const SlopeBounds bounds = Widened(written, rounding, energy0, energy1);
  if (slope >= bounds.least && slope <= bounds.most) return;
  FailDataFile(file, {VUMO_TEXT("%1: %2 keV から %3 keV への傾き d ln μ / d ln E = %4 が"
                                "範囲 %5 から %6 を外れています（数値の誤りではありませんか）"),
                      {place, UserMessage::Number(energy0), UserMessage::Number(energy1),
                       UserMessage::Number(slope), UserMessage::Number(bounds.least),
                       UserMessage::Number(bounds.most)}});
}

template <std::size_t N>
void CheckRatio(const PhysicsTables& tables, int bin, double FilterRow::*upper,
                double FilterRow::*lower, const RatioPoint (&points)[N], const char* upperMetal,
                const char* lowerMetal, int upperColumn, int lowerColumn) {
  const FilterRow& r = tables.FilterTable[bin];
  const double ratio = r.*upper / r.*lower;
  const double expected = ExpectedRatio(points, BinEnergy(bin));
  if (ratio >= expected / kRatioRoom && ratio <= expected * kRatioRoom) return;
  FailDataFile(kFilterFileName,
               {VUMO_TEXT("%1: %2と%3の係数（%4 番目と %5 番目の数）の比 %6 が、%7 keV で"
                          "見込まれる %8 から %9 の範囲を外れています（単位か桁の誤りではありませんか）"),
                {Row(kFilterRow, bin), upperMetal, lowerMetal,
                 UserMessage::Value(std::to_string(upperColumn)),
                 UserMessage::Value(std::to_string(lowerColumn)), UserMessage::Number(ratio),
                 UserMessage::Number(BinEnergy(bin)), UserMessage::Number(expected / kRatioRoom),
                 UserMessage::Number(expected * kRatioRoom)}});
}

void CheckFilterTable(const PhysicsTables& tables) {
  CheckAnchors(tables);
  const auto& t = tables.FilterTable;
  for (int i = 1; i <= kBins; ++i) {
    const UserMessage row = Row(kFilterRow, i);
    // Air absorbs no more energy than it removes from the beam: μen/ρ ≤ μ/ρ.
    if (!(t[i].weight <= t[i].airAttenuation)) {
      FailDataFile(kFilterFileName,
                   {VUMO_TEXT("%1 %2 cm²/g が同じ行の空気の減衰係数 %3 cm²/g を超えています"
                              "（空気のエネルギー吸収係数は減衰係数を超えません）"),
                    {Column(row, kWeightColumn), UserMessage::Number(t[i].weight),
                     UserMessage::Number(t[i].airAttenuation)}});
    }
    if (i == 1) continue;
    const double e0 = BinEnergy(i - 1), e1 = BinEnergy(i);
    const auto slope = [&](double FilterRow::*mu, const auto& edges, const char* column,
                           SlopeBounds bounds) {
      if (!EdgeBetween(edges, e0, e1))
        CheckSlope(kFilterFileName, Column(row, column), e0, t[i - 1].*mu, e1, t[i].*mu, bounds,
                   tables.FilterRounding);
    };
    constexpr double kAirEdges[] = {kOxygenKEdge, kArgonKEdge};
    constexpr double kTissueEdges[] = {kOxygenKEdge};
    slope(&FilterRow::weight, kAirEdges, kWeightColumn, LightMaterialSlopes());
    slope(&FilterRow::airAttenuation, kAirEdges, kAirAttenuationColumn, LightMaterialSlopes());
    slope(&FilterRow::tissueAttenuation, kTissueEdges, kTissueAttenuationColumn, LightMaterialSlopes());
    slope(&FilterRow::muTarget, kTungstenEdges, kTungstenColumn, kMetalSlopes);
    slope(&FilterRow::muAl, kAluminiumEdges, kAluminiumColumn, kMetalSlopes);
    slope(&FilterRow::muCu, kCopperEdges, kCopperColumn, kMetalSlopes);
  }
  for (int i = kFirstRatioBin; i <= kBins; ++i) {
    CheckRatio(tables, i, &FilterRow::muTarget, &FilterRow::muCu, kTungstenToCopper,
               VUMO_TEXT("タングステン"), VUMO_TEXT("銅"), 2, 4);
    CheckRatio(tables, i, &FilterRow::muCu, &FilterRow::muAl, kCopperToAluminium,
               VUMO_TEXT("銅"), VUMO_TEXT("アルミニウム"), 4, 3);
  }
}

// Column 7 of Mus_Vumo.dat at energy (0.5 to 150 keV), log-log between the bins around it.
double TissueTotalAt(const PhysicsTables& tables, double energy) {
  const int low = std::max(1, std::min(kBins - 1, static_cast<int>(std::floor(energy / BinEnergy(1)))));
  const double e0 = BinEnergy(low), e1 = BinEnergy(low + 1);
  const double mu0 = tables.FilterTable[low].tissueAttenuation;
  const double mu1 = tables.FilterTable[low + 1].tissueAttenuation;
  const double f = std::log(energy / e0) / std::log(e1 / e0);
  return std::exp(std::log(mu0) + f * std::log(mu1 / mu0));
}

void CheckAttenuationTable(const PhysicsTables& tables) {
  for (int i = 1; i <= tables.IcruRows; ++i) {
    const IcruRow& r = tables.IcruTable[i];
    const UserMessage row = Row(kAttenuationRow, i);
    if (r.energy >= kIncoherentLargestFrom &&
        !(r.incoherent > r.coherent && r.incoherent > r.photoelectric)) {
      FailDataFile(kIcruFileName,
                   {VUMO_TEXT("%1: %2 keV で非干渉性散乱係数が 3 つの係数の最大ではありません"
                              "（30 keV 以上の軟部組織ではコンプトン散乱が最も多い相互作用です）"),
                    {row, UserMessage::Number(r.energy)}});
    }
    if (r.energy > kCoherentBelowIncoherentAbove && !(r.coherent < r.incoherent)) {
      FailDataFile(kIcruFileName,
                   {VUMO_TEXT("%1: %2 keV で干渉性散乱係数が非干渉性散乱係数以上です"
                              "（20 keV を超えると干渉性散乱は非干渉性散乱より少なくなります）"),
                    {row, UserMessage::Number(r.energy)}});
    }
    if (i > 1 && tables.IcruTable[i - 1].energy >= kOxygenKEdge) {
      const IcruRow& previous = tables.IcruTable[i - 1];
      const auto slope = [&](double IcruRow::*column, const char* name, SlopeBounds bounds) {
        CheckSlope(kIcruFileName, Column(row, name), previous.energy, previous.*column, r.energy,
                   r.*column, bounds, tables.IcruRounding);
      };
      slope(&IcruRow::coherent, kCoherentColumn, kCoherentSlopes);
      slope(&IcruRow::incoherent, kIncoherentColumn, kIncoherentSlopes);
      slope(&IcruRow::photoelectric, kPhotoelectricColumn, kPhotoelectricSlopes);
    }
    if (r.energy >= CutoffEnergy && r.energy <= kHighestSpectrumEnergy) {
      const double sum = r.coherent + r.incoherent + r.photoelectric;
      const double total = TissueTotalAt(tables, r.energy);
      if (!(std::fabs(sum / total - 1) <= kTotalTolerance)) {
        FailDataFile(kIcruFileName,
                     {VUMO_TEXT("%1: 3 つの係数の和 %2 /cm が、%3 の 7 番目の数（組織の全減衰係数）から "
                                "%4 keV で補間した %5 /cm と 2 % を超えて違います"
                                "（密度、単位、列の入れ替えを確認してください）"),
                      {row, UserMessage::Number(sum),
                       UserMessage::Value(QuotedFileName(kFilterFileName)),
                       UserMessage::Number(r.energy), UserMessage::Number(total)}});
      }
    }
  }
}

void CheckScatterTable(const PhysicsTables& tables) {
  const auto& t = tables.ScatterFactorTable;
  if (t[1].incoherentFunction != 0) {
    FailDataFile(kIcruFileName, {VUMO_TEXT("%1 が 0 ではありません（x = 0 では S(x) = 0 です）"),
                                 {Column(Row(kScatterRow, 1), kIncoherentFunctionColumn)}});
  }
  const double electrons = tables.IncoherentNorm;
  if (!(std::fabs(electrons / kTissueElectronsPerGram - 1) <= kElectronsTolerance)) {
    FailDataFile(kIcruFileName,
                 {VUMO_TEXT("%1 %2 が組織の 1 グラムあたりの電子数 %3 mol/g から %4 % を超えて"
                            "離れています（S(x) は大きな x でこの値に落ち着きます。"
                            "干渉性散乱積分と入れ替わっていませんか）"),
                  {Column(Row(kScatterRow, kScatterRows), kIncoherentFunctionColumn),
                   UserMessage::Number(electrons), UserMessage::Number(kTissueElectronsPerGram),
                   UserMessage::Number(100 * kElectronsTolerance)}});
  }
  // Two written numbers compared: each may carry the file's rounding.
  const double rounding = 2 * std::min(tables.IcruRounding, kCoarsestRounding);
  const auto checkColumn = [&](double ScatterRow::*column, const char* name) {
    const double last = t[kScatterRows].*column;
    for (int i = 1; i < kScatterRows; ++i) {
      if (t[i].x >= kLevelX && !(std::fabs(t[i].*column / last - 1) <= kLevelTolerance + rounding)) {
        FailDataFile(kIcruFileName,
                     {VUMO_TEXT("%1 %2 が第 %4 行の %3 から %5 % を超えて離れています"
                                "（x = %6 Å⁻¹ 以上では値は落ち着いています）"),
                      {Column(Row(kScatterRow, i), name), UserMessage::Number(t[i].*column),
                       UserMessage::Number(last), UserMessage::Value(std::to_string(kScatterRows)),
                       UserMessage::Number(100 * kLevelTolerance), UserMessage::Number(kLevelX)}});
      }
    }
    if (!(t[2].x <= kSmallX)) return;
    const double first = t[2].*column / (t[2].x * t[2].x);
    for (int i = 3; i <= kScatterRows && t[i].x <= kSmallX; ++i) {
      const double share = t[i].*column / (t[i].x * t[i].x) / first;
      if (!(share >= kLeastSmallXShare - rounding && share <= kMostSmallXShare + rounding)) {
        FailDataFile(kIcruFileName,
                     {VUMO_TEXT("%1 が x = 0 の近くで x² に比例して増えていません"
                                "（値 / x² が第 2 行の %2 に対して %3）"),
                      {Column(Row(kScatterRow, i), name), UserMessage::Number(first),
                       UserMessage::Number(first * share)}});
      }
    }
  };
  checkColumn(&ScatterRow::coherentIntegral, kCoherentIntegralColumn);
  checkColumn(&ScatterRow::incoherentFunction, kIncoherentFunctionColumn);
}

}  // namespace

void CheckPlausibility(const PhysicsTables& tables) {
  // The reference columns first, so that a damage in them is not laid at the other file.
  CheckFilterTable(tables);
  CheckAttenuationTable(tables);
  CheckScatterTable(tables);
}

}  // namespace vumo
