/*
 * Checks how two data files, ICRU.dat and Mus_Vumo.dat, become a PhysicsTables, and how bad ones
 * are turned away with a Refusal. The earlier tests mostly build small number lists in memory, so
 * that layout, units and limits can be tried on one reader at a time. The later ones split the
 * shipped files into tokens, spoil or re-format them, and send them through both readers and then
 * CheckPlausibility, which compares columns across the files. LoadPhysicsTables is tested with
 * files on disk. The digest a reader returns tells the shipped numbers from edited ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/physics_data_reader.h"

namespace vumo {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// A small valid "ICRU.dat" as a list of numbers: N rows from 5 keV to 200 keV, the
// coherent and photoelectric coefficients falling, then 45 scattering rows with x from 0
// to 11 Å⁻¹.
std::vector<std::string> IcruNumbers(int rows = 3) {
  // The first two tokens are N and a second header number. With the default of three rows the
  // whole list is 2 + 3 × 4 + 45 × 3 = 149 numbers.
  std::vector<std::string> numbers{std::to_string(rows), "1.0"};
  for (int i = 1; i <= rows; ++i) {
    // The last row is pinned at 0.2 MeV because the table must reach beyond 150 keV. With 37 rows
    // the one before it is at 0.005 × 36 = 0.18 MeV, so the energies still ascend.
    const double mev = i == rows ? 0.2 : 0.005 * i;
    const int fall = rows + 1 - i;
    for (double value : {mev, 0.1 * fall, 0.2 * i, 0.3 * fall}) {
      std::ostringstream text;
      text << value;
      numbers.push_back(text.str());
    }
  }
  // x climbs by 0.2 per row to 8.6 in row 44 and then jumps to 11, as the table must reach at
  // least 10. The second column runs from 0 to 44 and the third from 2 to 90.
  for (int i = 1; i <= kScatterRows; ++i) {
    for (double value : {i == kScatterRows ? 11.0 : 0.2 * (i - 1), 1.0 * (i - 1), 2.0 * i}) {
      std::ostringstream text;
      text << value;
      numbers.push_back(text.str());
    }
  }
  return numbers;
}

std::string Join(const std::vector<std::string>& numbers, const std::string& separator = " ") {
  std::string text;
  for (const std::string& number : numbers) text += number + separator;
  return text;
}

PhysicsTables ReadIcru(const std::string& text) {
  std::istringstream in(text);
  PhysicsTables tables;
  ReadIcruData(in, "ICRU.dat", tables);
  return tables;
}

// Token positions in IcruNumbers(3): N, header, then 4 per attenuation row (from 2),
// then 3 per scattering row (from 14).
constexpr int kAttenuation = 2, kScatter = 14;

// Rows count from 1, and the file's MeV come out as keV. Row 2 holds 0.1 × 2 = 0.2 and 0.2 × 2 =
// 0.4, so two swapped columns would show. The norms come from row 45: 45 − 1 = 44 and 2 × 45 = 90.
TEST(ReadIcruData, LayoutAndUnits) {
  const PhysicsTables tables = ReadIcru(Join(IcruNumbers(3)));  // row 1 at 0.005 MeV
  EXPECT_EQ(tables.IcruRows, 3);
  EXPECT_DOUBLE_EQ(tables.IcruTable[1].energy, 5);  // keV
  EXPECT_DOUBLE_EQ(tables.IcruTable[2].coherent, 0.2);
  EXPECT_DOUBLE_EQ(tables.IcruTable[2].incoherent, 0.4);
  EXPECT_DOUBLE_EQ(tables.IcruTable[1].photoelectric, 0.9);
  EXPECT_DOUBLE_EQ(tables.IcruTable[3].energy, 200);
  EXPECT_DOUBLE_EQ(tables.ScatterFactorTable[45].x, 11);
  EXPECT_EQ(tables.CoherentNorm, 44);     // the integral of the last row
  EXPECT_EQ(tables.IncoherentNorm, 90);  // its S(x)
}

// Numbers are taken in sequence, whatever blanks, line ends or commas divide them. The value of
// the second one has no effect, and reading stops after the 45th scattering row, so even a tail
// that is not a number does no harm.
TEST(ReadIcruData, LineStructureSecondHeaderAndTrailingNumbersDoNotMatter) {
  const auto numbers = IcruNumbers(3);
  const PhysicsTables reference = ReadIcru(Join(numbers, "\n"));
  auto otherHeader = numbers;
  otherHeader[1] = "-123e4";
  for (const std::string& text :
       {Join(numbers, " "), Join(numbers, ","), Join(numbers, " ,\t\r\n"),
        Join(otherHeader, " "), Join(numbers, " ") + " 99 not-read 1e300"}) {
    const PhysicsTables tables = ReadIcru(text);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(tables.IcruTable[i].energy, reference.IcruTable[i].energy);
      EXPECT_EQ(tables.IcruTable[i].photoelectric, reference.IcruTable[i].photoelectric);
    }
    for (int i = 1; i <= kScatterRows; ++i)
      EXPECT_EQ(tables.ScatterFactorTable[i].incoherentFunction,
                reference.ScatterFactorTable[i].incoherentFunction);
  }
}

// 37 is the largest N accepted; 38 is refused below. Row 1 has the factor fall = 37, so its
// photoelectric coefficient is 0.3 × 37 = 11.1.
TEST(ReadIcruData, FillsAllThirtySevenRows) {
  auto numbers = IcruNumbers(37);
  const PhysicsTables tables = ReadIcru(Join(numbers));
  EXPECT_EQ(tables.IcruRows, 37);
  EXPECT_DOUBLE_EQ(tables.IcruTable[1].photoelectric, 0.3 * 37);
}

using Numbers = std::vector<std::string>;

struct Broken {
  const char* what;
  std::function<void(Numbers&)> spoil;
  std::vector<std::string> expected;  // parts of the message
};

// Positions count from 0 while messages count from 1, so position 7 is reported as the 8th number.
// The lambda keeps the bare pointer, so text must outlive it, as a string literal does.
auto Replace(int position, const char* text) {
  return [=](Numbers& numbers) { numbers[position] = text; };
}

// Several cases sit at the edge of a limit: an energy equal to the one before it, or a last energy
// of exactly 150 keV, is refused. In the first case 14 + 3 × 44 + 1 = 147 numbers remain, so the
// 148th is missing, the second number of scattering row 45.
TEST(ReadIcruData, RefusesEveryKindOfBrokenFile) {
  const std::vector<Broken> cases{
      {"ends early", [](Numbers& n) { n.resize(kScatter + 3 * 44 + 1); },
       {"ICRU.dat", "148 個目", "第 45 行"}},
      {"not a number", Replace(kAttenuation + 5, "0.2x"),
       {"ICRU.dat", "8 個目", "\"0.2x\"", "第 2 行"}},
      {"nan is not a number", Replace(kAttenuation + 1, "nan"), {"4 個目", "nan"}},
      {"N above 37", Replace(0, "38"), {"ICRU.dat", "N = 38"}},
      {"N below 2", Replace(0, "1"), {"N = 1"}},
      {"N not whole", Replace(0, "2.5"), {"N = 2.5"}},
      {"energies not ascending", Replace(kAttenuation + 4, "0.005"), {"第 2 行", "昇順"}},
      {"coefficient not above 0", Replace(kAttenuation + 3, "0"),
       {"減衰係数表 第 1 行", "0 より大きく"}},
      {"last energy not above 150 keV", Replace(kAttenuation + 8, "0.15"),
       {"第 3 行", "150 keV"}},
      {"x not ascending", Replace(kScatter + 3, "0"), {"散乱因子表 第 2 行", "x が昇順"}},
      {"last x below 10", Replace(kScatter + 3 * 44, "9.99"), {"第 45 行", "10 未満"}},
      {"decreasing coherent integral", Replace(kScatter + 3 * 10 + 1, "0.5"),
       {"第 11 行", "減少"}},
      {"CoherentNorm not above 0",
       [](Numbers& n) {
         // With the whole column at 0 the integral does not decrease from row to row, so that
         // check passes and the norm, taken from the last row, is what fails.
         for (int i = 0; i < kScatterRows; ++i) n[kScatter + 3 * i + 1] = std::string("0");
       },
       {"CoherentNorm"}},
      {"IncoherentNorm not above 0",
       [](Numbers& n) {
         for (int i = 0; i < kScatterRows; ++i) n[kScatter + 3 * i + 2] = std::string("0");
       },
       {"IncoherentNorm"}},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    Numbers numbers = IcruNumbers(3);
    c.spoil(numbers);
    try {
      ReadIcru(Join(numbers));
      // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and skip the
      // remaining cases.
      ADD_FAILURE() << "accepted";
    } catch (const Refusal& error) {
      for (const std::string& part : c.expected) EXPECT_THAT(error.what(), HasSubstr(part));
      EXPECT_EQ(error.file(), "ICRU.dat");
    }
  }
}

// Seven numbers per row, with columns two to five each following its own rule, so that a value
// shows where it came from: row 300 has 1001, 101, 501 and 0.25 × 300 = 75.
std::string FilterText(int rows) {
  std::string text;
  for (int i = 1; i <= rows; ++i) {
    text += std::to_string(0.5 * i) + " " + std::to_string(1301 - i) + " " +
            std::to_string(401 - i) + " " + std::to_string(801 - i) + " " +
            std::to_string(0.25 * i) + " 7 8\n";
  }
  return text;
}

TEST(ReadFilterData, ReadsColumnsTwoToFiveOfThreeHundredRows) {
  std::istringstream in(FilterText(300) + "1 2 3");
  PhysicsTables tables;
  ReadFilterData(in, "Mus_Vumo.dat", tables);
  EXPECT_EQ(tables.FilterTable[1].muTarget, 1300);
  EXPECT_EQ(tables.FilterTable[300].muAl, 101);
  EXPECT_EQ(tables.FilterTable[2].muCu, 799);
  EXPECT_EQ(tables.FilterTable[300].weight, 75);
}

// 299 rows of 7 make 2093 numbers, so the first one missing is the 2094th, which opens row 300.
TEST(ReadFilterData, ShortFileNamesTheRow) {
  std::istringstream in(FilterText(299));
  PhysicsTables tables;
  try {
    ReadFilterData(in, "Mus_Vumo.dat", tables);
    FAIL() << "accepted";
  } catch (const Refusal& error) {
    EXPECT_THAT(error.what(), AllOf(HasSubstr("Mus_Vumo.dat"), HasSubstr("第 300 行"),
                                    HasSubstr("2094 個目")));
    EXPECT_EQ(error.file(), "Mus_Vumo.dat");
  }
}

// The refusal is examined in the inner catch and thrown on, so that EXPECT_THROW still sees it.
// With both files gone ICRU.dat is named, and once it exists Mus_Vumo.dat is, which fixes the
// order in which they are reported.
TEST(LoadPhysicsTables, NamesAFileThatCannotBeOpened) {
  const auto folder = std::filesystem::temp_directory_path() / "vumo-reader-test";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "ICRU.dat");
  std::filesystem::remove(folder / "Mus_Vumo.dat");
  EXPECT_THROW(
      try { LoadPhysicsTables(folder); } catch (const Refusal& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("\"ICRU.dat\""), HasSubstr("開けません")));
        EXPECT_EQ(error.file(), "ICRU.dat");
        throw;
      },
      Refusal);

  std::ofstream(folder / "ICRU.dat") << Join(IcruNumbers(3));
  EXPECT_THROW(
      try { LoadPhysicsTables(folder); } catch (const Refusal& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Mus_Vumo.dat\""));
        throw;
      },
      Refusal);
  std::filesystem::remove_all(folder);
}

// Bounds rather than exact values, so that regenerated data can pass too: energies from at most 1
// keV to at least 200 keV, and x from 0 to at least 10. Skipped where ICRU.dat has not been put in
// place.
TEST(LoadPhysicsTables, ShippedFilesMeetTheirInvariants) {
  const std::filesystem::path folder = VUMO_PHYSICS_DATA_DIR;
  if (!std::filesystem::exists(folder / "ICRU.dat")) GTEST_SKIP() << "no shipped data yet";
  const PhysicsTables tables = LoadPhysicsTables(folder);
  EXPECT_LE(tables.IcruRows, 37);
  EXPECT_LE(tables.IcruTable[1].energy, 1.0);
  EXPECT_GE(tables.IcruTable[tables.IcruRows].energy, 200);
  EXPECT_EQ(tables.ScatterFactorTable[1].x, 0);
  EXPECT_GE(tables.ScatterFactorTable[45].x, 10);
  for (int i = 1; i <= kBins; ++i) {
    EXPECT_GT(tables.FilterTable[i].muAl, 0) << i;
    EXPECT_GT(tables.FilterTable[i].weight, 0) << i;
  }
}

// ---- The shipped files, damaged as they are in the field ----

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Lines = std::vector<std::vector<std::string>>;  // tokens per line

// A carriage return counts as white space here and is dropped with the blanks, while commas stay
// inside their token. A blank line would become an empty entry and shift the fixed line indices
// used below.
Lines Split(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream tokens(line);
    lines.emplace_back(std::istream_iterator<std::string>(tokens), std::istream_iterator<std::string>());
  }
  return lines;
}

std::string JoinLines(const Lines& lines, const std::string& end = "\n") {
  std::string text;
  for (const auto& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) text += (i ? " " : "") + line[i];
    text += end;
  }
  return text;
}

// Seventeen significant digits carry a double through text unchanged, so a factor of 1 rewrites
// the number without altering its value.
std::string Scaled(const std::string& number, double factor) {
  std::ostringstream text;
  text.precision(17);
  text << std::stod(number) * factor;
  return text.str();
}

// Lines of the shipped ICRU.dat: N, the density, 26 attenuation rows, 45 scattering rows.
constexpr int kFirstAttenuationLine = 2, kFirstScatterLine = 28;

// What a damage or a re-formatting leads to.
enum class Outcome { kRefused, kUsedAsShipped, kUsedWithNotice };

// One change to the shipped files. Indices in spoil count from 0, so l[99][2] is the third number
// of row 100 in Mus_Vumo.dat. The strings in expected matter for refusals alone. icruToo is
// applied when it is set, for changes that have to agree in both files.
struct Damage {
  const char* what;
  const char* file;  // the file spoiled, and the one a refusal names
  std::function<void(Lines&)> spoil;
  std::vector<std::string> expected;  // parts of the message
  Outcome outcome = Outcome::kRefused;
  std::function<void(Lines&)> icruToo = {};  // a damage of Mus_Vumo.dat made in ICRU.dat as well
};

// Every number of a file spoiled alike, with the energies of Mus_Vumo.dat's first column
// and the two header numbers of ICRU.dat left as they are.
auto EveryNumber(std::function<void(std::string&, double energy)> change, bool filterFile) {
  // The energy handed to change is that of the row's bin, so the line with index 29 gives 15 keV;
  // ICRU.dat gets 0 instead. change is captured by copy, as the returned function outlives this
  // call.
  return [=](Lines& l) {
    for (std::size_t line = 0; line < l.size(); ++line) {
      if (!filterFile && line < kFirstAttenuationLine) continue;
      for (std::size_t i = filterFile ? 1 : 0; i < l[line].size(); ++i)
        change(l[line][i], filterFile ? BinEnergy(static_cast<int>(line) + 1) : 0);
    }
  };
}

// The tissue's three coefficients in every attenuation row of ICRU.dat.
auto IcruCoefficients(std::function<void(std::string&, double energy)> change) {
  // The energy passed on is 0, so a change that depends on energy cannot be used here. Column 0,
  // the energy itself, is left alone.
  return [=](Lines& l) {
    for (int row = 0; row < 26; ++row)
      for (int column = 1; column <= 3; ++column) change(l[kFirstAttenuationLine + row][column], 0);
  };
}

// Columns count from 0: 1 tungsten, 2 aluminium, 3 copper, 4 the weight, 5 the air attenuation and
// 6 the tissue total, which the messages call the 7th number. Each line must have that many
// tokens, as the index is not checked.
auto FilterColumn(int column, std::function<void(std::string&, double energy)> change) {
  return [=](Lines& l) {
    for (std::size_t line = 0; line < l.size(); ++line)
      change(l[line][column], BinEnergy(static_cast<int>(line) + 1));
  };
}

auto Times(double factor) {
  return [=](std::string& number, double) { number = Scaled(number, factor); };
}

// The format writes one digit before the point, hence digits − 1 decimals: 0.155866 with three
// digits becomes 1.56e-01.
std::string Rounded(const std::string& number, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, std::stod(number));
  return text;
}

// Mixes single slips, damages that keep the columns consistent with each other, and harmless
// re-formattings that must be used. Each case starts from both shipped files, since many of the
// damages have a valid layout and show up only in a comparison.
TEST(DamagedShippedFiles, EachIsRefusedNamingFileRowAndFailure) {
  const std::filesystem::path shipped = VUMO_PHYSICS_DATA_DIR;
  // change gets the row counted from 1, so a condition row < kScatterRows leaves the last row,
  // from which the norms are taken, as it was.
  const auto scatterColumn = [](int column, auto change) {
    return [=](Lines& l) {
      for (int row = 0; row < kScatterRows; ++row) change(l[kFirstScatterLine + row][column], row + 1);
    };
  };
  // A number inserted in row 10 moves the rest of the file along by one. Row 10 still reads as
  // seven numbers, and its old last one then stands where row 11 must say 5.5 keV, so the message
  // names row 11.
  const std::vector<Damage> cases{
      {"Mus_Vumo.dat rows reversed", kFilterFileName,
       [](Lines& l) { std::reverse(l.begin(), l.end()); }, {"第 1 行", "150", "0.5 keV ではありません"}},
      {"one number too many", kFilterFileName,
       [](Lines& l) { l[9].insert(l[9].begin() + 3, "1.0"); }, {"第 11 行", "5.5 keV"}},
      {"decimal commas", kFilterFileName,
       [](Lines& l) {
         // Commas separate numbers, so "0,5" is read as 0 and 5, and the first row begins with 0
         // where 0.5 keV is expected.
         for (auto& line : l)
           for (auto& number : line) std::replace(number.begin(), number.end(), '.', ',');
       },
       {"第 1 行", "最初の数 0 "}},
      {"negative aluminium", kFilterFileName, [](Lines& l) { l[99][2] = "-" + l[99][2]; },
       {"第 100 行", "0 より大きく"}},
      {"zero copper", kFilterFileName, [](Lines& l) { l[199][3] = "0"; }, {"第 200 行", "0 より大きく"}},
      {"zero weight", kFilterFileName, [](Lines& l) { l[49][4] = "0.0"; }, {"第 50 行", "重み"}},
      {"tungsten rising away from its edges", kFilterFileName,
       [](Lines& l) { l[100][1] = Scaled(l[99][1], 1.01); },
       {"第 101 行", "タングステン", "50 keV から 50.5 keV", "吸収端はありません"}},
      {"copper rising away from its edges", kFilterFileName,
       [](Lines& l) { l[39][3] = Scaled(l[38][3], 1.5); }, {"第 40 行", "銅"}},
      {"ICRU.dat energies in keV", kIcruFileName,
       [](Lines& l) {
         // The shipped table starts at 0.001 MeV. Times 1000 it reads as 1 MeV, or 1000 keV, far
         // above the 5 keV by which the table must have begun.
         for (int row = 0; row < 26; ++row) {
           auto& energy = l[kFirstAttenuationLine + row][0];
           energy = Scaled(energy, 1000);
         }
       },
       {"減衰係数表 第 1 行", "1000 keV", "5 keV を超えて"}},
      {"coefficients whose sum overflows", kIcruFileName,
       [](Lines& l) { l[kFirstAttenuationLine][1] = l[kFirstAttenuationLine][2] = "1e308"; },
       {"減衰係数表 第 1 行", "1e+06 /cm"}},
      {"an energy that overflows", kIcruFileName,
       [](Lines& l) { l[kFirstAttenuationLine + 25][0] = "1e306"; }, {"第 26 行", "大きすぎ"}},
      {"a spike in the coherent coefficient", kIcruFileName,
       [](Lines& l) { l[kFirstAttenuationLine + 19][1] = Scaled(l[kFirstAttenuationLine + 19][1], 1e4); },
       {"減衰係数表 第 20 行", "干渉性散乱係数"}},
      {"a dip in the photoelectric coefficient", kIcruFileName,
       [](Lines& l) { l[kFirstAttenuationLine + 14][3] = "1e-30"; },
       {"減衰係数表 第 16 行", "光電効果係数"}},
      // Damages that keep every relation between the columns, found by the absolute
      // anchors, which name the value expected.
      {"the tissue in m²/kg in both files", kFilterFileName, FilterColumn(6, Times(0.1)),
       {"第 30 行 の 7 番目の数（組織の全減衰係数） 0.155866 /cm", "15 keV で見込まれる 1.559 /cm"},
       Outcome::kRefused, IcruCoefficients(Times(0.1))},
      {"a density of 2 in both files", kFilterFileName, FilterColumn(6, Times(2)),
       {"第 30 行 の 7 番目の数", "1.559 /cm"}, Outcome::kRefused, IcruCoefficients(Times(2))},
      {"the whole of both files times 0.1", kFilterFileName, EveryNumber(Times(0.1), true),
       {"第 30 行 のタングステン係数 268.051 /cm", "2680.77 /cm", "NIST XCOM"}, Outcome::kRefused,
       IcruCoefficients(Times(0.1))},
      {"the three metals scaled together", kFilterFileName,
       [](Lines& l) {
         // One factor for the three columns leaves their ratios and slopes as they were. The
         // comparison at 15 keV finds it, as 1.3 lies outside 0.94 to 1.06.
         for (int column = 1; column <= 3; ++column) FilterColumn(column, Times(1.3))(l);
       },
       {"第 30 行 のタングステン係数", "2680.77 /cm", "0.94 倍から 1.06 倍"}},
      {"copper a fifth too low", kFilterFileName, FilterColumn(3, Times(0.8)),
       {"第 30 行 の銅係数", "663.488 /cm", "銅 8.96 g/cm³"}},
      {"aluminium 15 % too high", kFilterFileName, FilterColumn(2, Times(1.15)),
       {"第 30 行 のアルミニウム係数", "21.4705 /cm"}},
      {"air's μ/ρ in place of its μen/ρ", kFilterFileName,
       [](Lines& l) {
         for (auto& line : l) line[4] = line[5];
       },
       {"第 30 行 の重み 1.614 cm²/g", "1.334 cm²/g", "μen/ρ"}},
      {"the aluminium column tilted by E^0.1", kFilterFileName,
       FilterColumn(2, [](std::string& mu, double energy) { mu = Scaled(mu, std::pow(energy / 50, 0.1)); }),
       {"第 30 行 のアルミニウム係数"}},
      {"the weight tilted by E^0.1", kFilterFileName,
       FilterColumn(4, [](std::string& w, double energy) { w = Scaled(w, std::pow(energy / 50, 0.1)); }),
       {"第 30 行 の重み"}},
      // Re-formattings and careful tables of other origin: used, with the notice when the
      // numbers differ from the shipped ones.
      {"CRLF line ends, a byte-order mark, tabs and commas", kFilterFileName,
       [](Lines& l) {
         // Each token but the last gets a comma and a tab, to which JoinLines adds a blank, so
         // three separators stand between two numbers and must count as one.
         for (auto& line : l) {
           for (std::size_t i = 0; i + 1 < line.size(); ++i) line[i] += ",\t";
           line.back() += "\r";
         }
         l[0][0] = "\xEF\xBB\xBF" + l[0][0];
       },
       {}, Outcome::kUsedAsShipped,
       [](Lines& l) {
         for (auto& line : l) line.back() += "\r";
         l[0][0] = "\xEF\xBB\xBF" + l[0][0];
       }},
      {"seventeen significant digits", kFilterFileName, EveryNumber(Times(1), true), {},
       Outcome::kUsedAsShipped, EveryNumber(Times(1), false)},
      {"both files typed from a book with three significant digits", kFilterFileName,
       EveryNumber([](std::string& n, double) { n = Rounded(n, 3); }, true), {},
       Outcome::kUsedWithNotice, EveryNumber([](std::string& n, double) { n = Rounded(n, 3); }, false)},
      {"S(x) with its sign flipped", kIcruFileName,
       scatterColumn(2, [](std::string& S, int) { S = "-" + S; }), {"散乱因子表 第 2 行", "負"}},
      {"S(x) falling", kIcruFileName,
       [](Lines& l) { l[kFirstScatterLine + 30][2] = "0.1"; }, {"散乱因子表 第 31 行", "減少"}},
      {"coherent integral 0 up to row 44", kIcruFileName,
       scatterColumn(1, [](std::string& C, int row) { if (row < kScatterRows) C = '0'; }),
       {"干渉性散乱積分", "1 %", "5 keV"}},
      {"S(x) 0 up to row 44", kIcruFileName,
       scatterColumn(2, [](std::string& S, int row) { if (row < kScatterRows) S = '0'; }),
       {"非干渉性散乱関数", "1 %"}},
      {"coherent integral not starting at 0", kIcruFileName,
       [](Lines& l) { l[kFirstScatterLine][1] = "1e-4"; }, {"散乱因子表 第 1 行", "0 から"}},
      {"a very long token", kIcruFileName,
       [](Lines& l) { l[5][2] = std::string(100'000, '7'); },
       {"ICRU.dat", "17 個目", "第 4 行", "64 文字を超えて", "\"" + std::string(32, '7') + "\" …"}},
      {"a stream of blanks beyond the size of a data file", kIcruFileName,
       [](Lines& l) { l[2][0] = std::string(kMaxDataFileSize, ' ') + l[2][0]; },
       {"1048576 バイトを超えて"}},
      {"a byte-order mark inside", kFilterFileName, [](Lines& l) { l[4][0] = "\xEF\xBB\xBF" + l[4][0]; },
       {"29 個目", "\"<U+FEFF>2.5\""}},
      {"a NUL and a tab", kFilterFileName, [](Lines& l) { l[0][1] = std::string("1\0\x7f", 3) + "\"x\\"; },
       {"2 個目", R"("1\x00\x7F\"x\\")"}},
      {"a long token of Japanese characters", kIcruFileName,
       [](Lines& l) {
         // 65 characters are one over the limit of 64. The expected text shows 32 whole
         // characters; a cut after 32 bytes would split one, as each takes three bytes in UTF-8.
         l[5][2].clear();
         for (int i = 0; i < 65; ++i) l[5][2] += "数";
       },
       {"17 個目", "64 文字を超えて", "\"" + [] {
          std::string shown;
          for (int i = 0; i < 32; ++i) shown += "数";
          return shown;
        }() + "\" …"}},
      // Damages that keep the layout, each of which gave a plausible, wrong answer.
      {"one weight mistyped", kFilterFileName, [](Lines& l) { l[186][4] = "38"; },
       {"第 187 行 の重み", "38 cm²/g", "空気の減衰係数 0.157485"}},
      {"one weight a little off", kFilterFileName, [](Lines& l) { l[186][4] = Scaled(l[186][4], 1.02); },
       {"第 187 行 の重み", "93 keV から 93.5 keV"}},
      // Air's μen/ρ then rises as E^1.8 from 93 keV, three times as steeply as at 150 keV.
      {"one weight 1 % off", kFilterFileName, [](Lines& l) { l[186][4] = Scaled(l[186][4], 1.01); },
       {"第 187 行 の重み", "93 keV から 93.5 keV", "d ln μ / d ln E = 1.78"}},
      {"the aluminium column in cm²/g", kFilterFileName,
       [](Lines& l) {
         // Dividing by the density 2.699 g/cm³ turns /cm into cm²/g: 21.4705 / 2.699 = 7.955 at 15
         // keV. The shape of the curve is untouched, so the absolute value has to give it away.
         for (auto& line : l) line[2] = Scaled(line[2], 1 / 2.699);
       },
       {"第 30 行 のアルミニウム係数 7.95519 /cm", "15 keV で見込まれる 21.4705 /cm"}},
      {"the copper column in cm²/g", kFilterFileName,
       [](Lines& l) {
         for (auto& line : l) line[3] = Scaled(line[3], 1 / 8.96);
       },
       {"第 30 行 の銅係数 74.0543 /cm", "663.488 /cm"}},
      {"the tungsten column in cm²/g", kFilterFileName,
       [](Lines& l) {
         for (auto& line : l) line[1] = Scaled(line[1], 1 / 19.3);
       },
       {"第 30 行 のタングステン係数 138.886 /cm", "2680.77 /cm"}},
      {"copper steeper below 15 keV", kFilterFileName,
       FilterColumn(3, [](std::string& mu, double energy) {
         // The factor tends to 1 at 15 keV, so the value compared there stays right; at 7.5 keV it
         // is 2^0.3, about 1.23. What changes is the ratio to tungsten.
         if (energy < 15) mu = Scaled(mu, std::pow(energy / 15, -0.3));
       }),
       {"タングステンと銅の係数（2 番目と 4 番目の数）の比"}},
      {"one aluminium exponent slipped below its K edge", kFilterFileName,
       [](Lines& l) { l[2][2] = Scaled(l[2][2], 1e-3); }, {"第 3 行 のアルミニウム係数", "1 keV から 1.5 keV"}},
      {"one copper exponent slipped above its K edge", kFilterFileName,
       [](Lines& l) { l[17][3] = Scaled(l[17][3], 10); }, {"第 19 行 の銅係数", "9 keV から 9.5 keV"}},
      {"air attenuation rising", kFilterFileName, [](Lines& l) { l[119][5] = Scaled(l[119][5], 1.05); },
       {"第 120 行 の 6 番目の数（空気の減衰係数）"}},
      {"the tissue total slipped", kFilterFileName, [](Lines& l) { l[60][6] = Scaled(l[60][6], 0.5); },
       {"第 61 行 の 7 番目の数（組織の全減衰係数）", "30 keV から 30.5 keV"}},
      {"every ICRU coefficient at 1e-300", kIcruFileName,
       [](Lines& l) {
         for (int row = 0; row < 26; ++row)
           for (int column = 1; column <= 3; ++column) l[kFirstAttenuationLine + row][column] = "1e-300";
       },
       {"減衰係数表 第 2 行"}},
      {"a density of 2", kIcruFileName,
       [](Lines& l) {
         for (int row = 0; row < 26; ++row)
           for (int column = 1; column <= 3; ++column) {
             // Here Mus_Vumo.dat stays as shipped, so the sum of the three coefficients comes out
             // at twice its tissue column: 78.971 against 39.4855 in row 9.
             auto& mu = l[kFirstAttenuationLine + row][column];
             mu = Scaled(mu, 2);
           }
       },
       {"減衰係数表 第 9 行", "3 つの係数の和 78.971 /cm", "\"Mus_Vumo.dat\" の 7 番目の数", "39.4855 /cm"}},
      {"the incoherent column halved", kIcruFileName,
       [](Lines& l) {
         for (int row = 0; row < 26; ++row) {
           auto& mu = l[kFirstAttenuationLine + row][2];
           mu = Scaled(mu, 0.5);
         }
       },
       {"減衰係数表 第", "3 つの係数の和"}},
      {"coherent and photoelectric swapped", kIcruFileName,
       [](Lines& l) {
         // The sum of the three coefficients is unchanged by the swap, so it is the course of the
         // column from 1 to 1.5 keV that betrays it.
         for (int row = 0; row < 26; ++row) {
           auto& line = l[kFirstAttenuationLine + row];
           std::swap(line[1], line[3]);
         }
       },
       {"減衰係数表 第 2 行 の干渉性散乱係数", "1 keV から 1.5 keV"}},
      {"one photoelectric coefficient a fifth too small", kIcruFileName,
       [](Lines& l) { l[kFirstAttenuationLine + 24][3] = Scaled(l[kFirstAttenuationLine + 24][3], 0.8); },
       {"減衰係数表 第 25 行 の光電効果係数"}},
      {"one incoherent coefficient mistyped", kIcruFileName,
       [](Lines& l) { l[kFirstAttenuationLine + 9][2] = Scaled(l[kFirstAttenuationLine + 9][2], 1.5); },
       {"減衰係数表 第 10 行 の非干渉性散乱係数"}},
      {"incoherent below photoelectric at 30 keV", kIcruFileName,
       [](Lines& l) { l[kFirstAttenuationLine + 18][2] = "0.1"; }, {"減衰係数表 第 19 行", "30 keV"}},
      {"C(x) and S(x) swapped", kIcruFileName,
       [](Lines& l) {
         // The third column then ends at 0.58115, the last value of the coherent integral, where
         // the number of electrons, 0.549665, is expected.
         for (int row = 0; row < kScatterRows; ++row) {
           auto& line = l[kFirstScatterLine + row];
           std::swap(line[1], line[2]);
         }
       },
       {"散乱因子表 第 45 行 の非干渉性散乱関数 0.58115", "電子数 0.549665"}},
      {"S(0) not 0", kIcruFileName, [](Lines& l) { l[kFirstScatterLine][2] = "0.001"; },
       {"散乱因子表 第 1 行 の非干渉性散乱関数", "0 ではありません"}},
      {"C(x) linear near 0", kIcruFileName,
       [](Lines& l) {
         // The last pass multiplies the line that supplies the value by 5 / 5 = 1, so the source
         // does not change while the loop uses it. The values then climb in equal steps where
         // growth as x² is expected.
         for (int row = 1; row <= 5; ++row) {
           auto& c = l[kFirstScatterLine + row][1];
           c = Scaled(l[kFirstScatterLine + 5][1], row / 5.0);
         }
       },
       {"散乱因子表 第 3 行 の干渉性散乱積分", "x²"}},
      {"S(x) mistyped near 0", kIcruFileName,
       [](Lines& l) { l[kFirstScatterLine + 3][2] = Scaled(l[kFirstScatterLine + 3][2], 1.5); },
       {"散乱因子表 第 4 行 の非干渉性散乱関数", "x²"}},
      {"the last coherent integral ten times too large", kIcruFileName,
       [](Lines& l) { l[kFirstScatterLine + 44][1] = Scaled(l[kFirstScatterLine + 44][1], 10); },
       {"散乱因子表 第 43 行 の干渉性散乱積分", "1 %"}},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files as the program reads them, damaged.
    PhysicsTables tables;
    try {
      bool modified = false;
      // Both readers fill the same tables, each its own part. A fault found while reading ICRU.dat
      // throws and ends the case before the other file is read.
      for (const char* file : {kIcruFileName, kFilterFileName}) {
        const bool icru = file == std::string(kIcruFileName);
        Lines lines = Split(Slurp(shipped / file));
        if (file == std::string(c.file)) c.spoil(lines);
        if (icru && c.icruToo) c.icruToo(lines);
        std::istringstream in(JoinLines(lines));
        const std::uint64_t digest = (icru ? ReadIcruData : ReadFilterData)(in, file, tables);
        modified |= digest != (icru ? kShippedIcruDigest : kShippedFilterDigest);
      }
      // Must follow both readers, as it sets the sum of the ICRU.dat coefficients against the
      // tissue column of Mus_Vumo.dat.
      CheckPlausibility(tables);
      EXPECT_NE(c.outcome, Outcome::kRefused) << "accepted";
      EXPECT_EQ(modified, c.outcome == Outcome::kUsedWithNotice);
    } catch (const Refusal& error) {
      EXPECT_EQ(c.outcome, Outcome::kRefused) << error.what();
      const std::string message = error.what();
      EXPECT_THAT(message, HasSubstr(std::string("\"") + c.file + "\""));
      for (const std::string& part : c.expected) EXPECT_THAT(message, HasSubstr(part));
      EXPECT_LT(message.size(), 400u);  // a long token is never copied whole
    }
  }
}

// The second version is rebuilt with a byte-order mark, single blanks and CRLF ends. Comparing
// bytes is stricter than comparing doubles, as it tells 0 from −0, and it takes in rows the files
// do not fill, so both tables have to start out alike.
TEST(DamagedShippedFiles, ByteOrderMarkAndCrLfReadAsThePlainFiles) {
  const std::filesystem::path shipped = VUMO_PHYSICS_DATA_DIR;
  const auto read = [&](bool windows) {
    PhysicsTables tables;
    for (const char* file : {kIcruFileName, kFilterFileName}) {
      const std::string plain = Slurp(shipped / file);
      std::istringstream in(windows ? "\xEF\xBB\xBF" + JoinLines(Split(plain), "\r\n") : plain);
      (file == std::string(kIcruFileName) ? ReadIcruData : ReadFilterData)(in, file, tables);
    }
    return tables;
  };
  const PhysicsTables plain = read(false), windows = read(true);
  // Member by member: the bytes between an int and a double hold nothing that was read.
  const auto bytes = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a); };
  EXPECT_EQ(bytes(plain.IcruTable, windows.IcruTable), 0);
  EXPECT_EQ(plain.IcruRows, windows.IcruRows);
  EXPECT_EQ(bytes(plain.ScatterFactorTable, windows.ScatterFactorTable), 0);
  EXPECT_EQ(bytes(plain.CoherentNorm, windows.CoherentNorm), 0);
  EXPECT_EQ(bytes(plain.IncoherentNorm, windows.IncoherentNorm), 0);
  EXPECT_EQ(bytes(plain.FilterTable, windows.FilterTable), 0);
  EXPECT_EQ(plain.IcruModified, windows.IcruModified);
  EXPECT_EQ(plain.FilterModified, windows.FilterModified);
}

// The shipped numbers are known by their digest, whatever line ends carry them; an edit
// that passes every check is used and reported.
TEST(LoadPhysicsTables, ShippedFilesGiveNoNoticeAndAnEditThatPassesIsReported) {
  const std::filesystem::path shipped = VUMO_PHYSICS_DATA_DIR;
  for (const auto& [file, digest] : {std::pair{kIcruFileName, kShippedIcruDigest},
                                     std::pair{kFilterFileName, kShippedFilterDigest}}) {
    std::ifstream in(shipped / file, std::ios::binary);
    PhysicsTables read;
    const std::uint64_t found = (file == std::string(kIcruFileName) ? ReadIcruData : ReadFilterData)(in, file, read);
    EXPECT_EQ(found, digest) << file << " regenerated? its digest is now 0x" << std::hex << found;
  }
  const PhysicsTables tables = LoadPhysicsTables(shipped);
  EXPECT_FALSE(tables.IcruModified);
  EXPECT_FALSE(tables.FilterModified);
  EXPECT_FALSE(ModifiedDataNotice(tables).has_value());

  const auto folder = std::filesystem::temp_directory_path() / "vumo-reader-modified";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Each call starts again from the shipped file, so edits do not pile up, and it replaces what
  // the folder held under that name.
  const auto write = [&](const char* file, const std::function<void(Lines&)>& edit,
                         const std::string& end = "\n") {
    Lines lines = Split(Slurp(shipped / file));
    edit(lines);
    std::ofstream(folder / file, std::ios::binary) << JoinLines(lines, end);
  };
  const auto unchanged = [](Lines&) {};
  // A Windows editor's line ends and separators are not an edit of the numbers.
  write(kIcruFileName, unchanged, "\r\n");
  write(kFilterFileName, unchanged, "\r\n");
  EXPECT_FALSE(ModifiedDataNotice(LoadPhysicsTables(folder)).has_value());

  // A teacher's own air data, 0.2 % higher at 50 keV: plausible, so used, and reported.
  write(kFilterFileName, [](Lines& l) { l[99][4] = Scaled(l[99][4], 1.002); });
  const PhysicsTables edited = LoadPhysicsTables(folder);
  EXPECT_FALSE(edited.IcruModified);
  EXPECT_TRUE(edited.FilterModified);
  // Index 99 is row 100, the 50 keV bin. EXPECT_DOUBLE_EQ leaves a few units in the last place for
  // rounding.
  EXPECT_DOUBLE_EQ(edited.FilterTable[100].weight, 1.002 * tables.FilterTable[100].weight);
  ASSERT_TRUE(ModifiedDataNotice(edited).has_value());
  EXPECT_THAT(ModifiedDataNotice(edited)->Japanese(),
              AllOf(HasSubstr("\"Mus_Vumo.dat\""), Not(HasSubstr("ICRU.dat")), HasSubstr("変更されています"),
                    HasSubstr("このまま使います")));

  // Mus_Vumo.dat keeps its edit from above, so this second one, 0.1 % in row 21, has to bring both
  // names into the notice.
  write(kIcruFileName, [](Lines& l) { l[kFirstAttenuationLine + 20][2] = Scaled(l[kFirstAttenuationLine + 20][2], 1.001); });
  EXPECT_THAT(ModifiedDataNotice(LoadPhysicsTables(folder))->Japanese(),
              AllOf(HasSubstr("\"ICRU.dat\" と \"Mus_Vumo.dat\""), HasSubstr("変更されています")));
  std::filesystem::remove_all(folder);
}

// A device must be turned away before reading, as /dev/zero has no end. Each step puts another
// thing under the name ICRU.dat and removes it before the next, since link, folder and file share
// one path.
TEST(LoadPhysicsTables, RefusesDevicesFoldersAndHugeFilesUnread) {
  const auto folder = std::filesystem::temp_directory_path() / "vumo-reader-special-files";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path icru = folder / kIcruFileName;
  std::filesystem::copy_file(std::filesystem::path(VUMO_PHYSICS_DATA_DIR) / kFilterFileName,
                             folder / kFilterFileName);
  // Gives the message, or "accepted" when nothing was thrown, so a missing refusal shows up in the
  // comparison.
  const auto refusal = [&] {
    try {
      LoadPhysicsTables(folder);
    } catch (const Refusal& error) {
      return std::string(error.what());
    }
    return std::string("accepted");
  };
#ifndef _WIN32  // Windows has no /dev/zero, and a symbolic link there needs a privilege
  std::filesystem::create_symlink("/dev/zero", icru);
  EXPECT_THAT(refusal(), AllOf(HasSubstr("\"ICRU.dat\""), HasSubstr("通常のファイルではありません")));
  std::filesystem::remove(icru);
#endif
  std::filesystem::create_directory(icru);
  EXPECT_THAT(refusal(), HasSubstr("通常のファイルではありません"));
  std::filesystem::remove(icru);
  // The numbers are valid and the blanks alone push the file over the limit. The later cut to the
  // limit takes blanks from the end and leaves the numbers whole.
  std::ofstream(icru) << Slurp(std::filesystem::path(VUMO_PHYSICS_DATA_DIR) / kIcruFileName)
                      << std::string(kMaxDataFileSize, ' ');
  EXPECT_THAT(refusal(), AllOf(HasSubstr("大きすぎます"), HasSubstr("1 MiB")));
  std::filesystem::resize_file(icru, kMaxDataFileSize);  // at the limit: read, and valid
  EXPECT_EQ(refusal(), "accepted");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vumo
