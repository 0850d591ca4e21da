#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

// A small valid "ICRU.dat" as a list of numbers: N rows from 5 keV to 200 keV, the
// coherent and photoelectric coefficients falling, then 45 scattering rows with x from 0
// to 11 Å⁻¹.
std::vector<std::string> IcruNumbers(int rows = 3) {
  std::vector<std::string> numbers{std::to_string(rows), "1.0"};
  for (int i = 1; i <= rows; ++i) {
    const double mev = i == rows ? 0.2 : 0.005 * i;
    const int fall = rows + 1 - i;
    for (double value : {mev, 0.1 * fall, 0.2 * i, 0.3 * fall}) {
      std::ostringstream text;
      text << value;
      numbers.push_back(text.str());
    }
  }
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

auto Replace(int position, const char* text) {
  return [=](Numbers& numbers) { numbers[position] = text; };
}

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
      ADD_FAILURE() << "accepted";
    } catch (const DataFileError& error) {
      for (const std::string& part : c.expected) EXPECT_THAT(error.what(), HasSubstr(part));
    }
  }
}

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

TEST(ReadFilterData, ShortFileNamesTheRow) {
  std::istringstream in(FilterText(299));
  PhysicsTables tables;
  try {
    ReadFilterData(in, "Mus_Vumo.dat", tables);
    FAIL() << "accepted";
  } catch (const DataFileError& error) {
    EXPECT_THAT(error.what(), AllOf(HasSubstr("Mus_Vumo.dat"), HasSubstr("第 300 行"),
                                    HasSubstr("2094 個目")));
  }
}

TEST(LoadPhysicsTables, NamesAFileThatCannotBeOpened) {
  const auto folder = std::filesystem::temp_directory_path() / "vumo-reader-test";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "ICRU.dat");
  std::filesystem::remove(folder / "Mus_Vumo.dat");
  EXPECT_THROW(
      try { LoadPhysicsTables(folder); } catch (const DataFileError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("\"ICRU.dat\""), HasSubstr("開けません")));
        throw;
      },
      DataFileError);

  std::ofstream(folder / "ICRU.dat") << Join(IcruNumbers(3));
  EXPECT_THROW(
      try { LoadPhysicsTables(folder); } catch (const DataFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Mus_Vumo.dat\""));
        throw;
      },
      DataFileError);
  std::filesystem::remove_all(folder);
}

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

}  // namespace
}  // namespace vumo
