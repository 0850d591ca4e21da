#include "data/physics_data_reader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace vumo {
namespace {

// Takes the numbers of a data file one at a time. Numbers are separated by commas,
// blanks or line breaks; the line structure means nothing.
class NumberReader {
 public:
  NumberReader(std::istream& in, const std::string& fileName) : in_(in), fileName_(fileName) {}

  // The next number; `what` names its place in the layout for the error message.
  double Next(const std::string& what) {
    ++position_;
    std::string token;
    if (!NextToken(token)) {
      Fail("ファイルが " + std::to_string(position_) + " 個目の数値（" + what +
           "）の前で終わっています");
    }
    double value = 0;
    if (!Parse(token, value)) {
      Fail(std::to_string(position_) + " 個目の値 \"" + token + "\"（" + what +
           "）は数値ではありません");
    }
    return value;
  }

  [[noreturn]] void Fail(const std::string& failure) const {
    throw DataFileError("データファイル \"" + fileName_ + "\": " + failure);
  }

 private:
  static bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }

  bool NextToken(std::string& token) {
    char c;
    while (in_.get(c) && IsSeparator(c)) {
    }
    if (!in_) return false;
    do token.push_back(c);
    while (in_.get(c) && !IsSeparator(c));
    return true;
  }

  // Decimal notation only: digits with an optional sign, point and exponent. Words such
  // as "inf" or "nan", which from_chars would take, are not numbers in a data file.
  static bool Parse(std::string_view token, double& value) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    const auto digit = token.find_first_of("0123456789");
    if (digit == std::string_view::npos || token.find_first_of("iInN") != std::string_view::npos)
      return false;
    const auto [end, error] =
        std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc{} && end == token.data() + token.size() && std::isfinite(value);
  }

  std::istream& in_;
  const std::string& fileName_;
  int position_ = 0;
};

std::string Row(const char* table, int row) {
  return std::string(table) + "第 " + std::to_string(row) + " 行";
}

}  // namespace

void ReadIcruData(std::istream& in, const std::string& fileName, PhysicsTables& tables) {
  NumberReader numbers(in, fileName);
  const double rows = numbers.Next("減衰係数表の行数 N");
  if (rows != std::floor(rows) || rows < 2 || rows > kIcruCapacity) {
    std::ostringstream shown;
    shown << rows;
    numbers.Fail("減衰係数表の行数 N = " + shown.str() + " は 2 から " +
                 std::to_string(kIcruCapacity) + " までの整数でなければなりません");
  }
  const int n = static_cast<int>(rows);
  numbers.Next("2 番目の見出しの数");  // the density; the coefficients are linear already

  for (int i = 1; i <= n; ++i) {
    const std::string row = Row("減衰係数表 ", i);
    IcruRow& r = tables.IcruTable[i];
    r.energy = 1000 * numbers.Next(row + " のエネルギー");  // MeV → keV
    r.coherent = numbers.Next(row + " の干渉性散乱係数");
    r.incoherent = numbers.Next(row + " の非干渉性散乱係数");
    r.photoelectric = numbers.Next(row + " の光電効果係数");
    if (r.coherent <= 0 || r.incoherent <= 0 || r.photoelectric <= 0)
      numbers.Fail(row + ": 減衰係数は 0 より大きくなければなりません");
    if (i > 1 && r.energy <= tables.IcruTable[i - 1].energy)
      numbers.Fail(row + ": エネルギーが昇順になっていません");
  }
  // Every followed photon (below 150 keV) must find a row above its energy.
  if (tables.IcruTable[n].energy <= 150)
    numbers.Fail(Row("減衰係数表 ", n) + ": 最後のエネルギーが 150 keV を超えていません");
  tables.IcruRows = n;

  for (int i = 1; i <= kScatterRows; ++i) {
    const std::string row = Row("散乱因子表 ", i);
    ScatterRow& r = tables.ScatterFactorTable[i];
    r.x = numbers.Next(row + " の x");
    r.coherentIntegral = numbers.Next(row + " の干渉性散乱積分");
    r.incoherentFunction = numbers.Next(row + " の非干渉性散乱関数");
    if (i > 1 && r.x <= tables.ScatterFactorTable[i - 1].x)
      numbers.Fail(row + ": x が昇順になっていません");
    if (i > 1 && r.coherentIntegral < tables.ScatterFactorTable[i - 1].coherentIntegral)
      numbers.Fail(row + ": 干渉性散乱積分が減少しています");
  }
  const ScatterRow& last = tables.ScatterFactorTable[kScatterRows];
  // Above x = 10 Å⁻¹ the incoherent sampler skips the S(x) test; below it the search
  // must find a row above x.
  if (last.x < 10) numbers.Fail(Row("散乱因子表 ", kScatterRows) + ": 最後の x が 10 未満です");
  tables.IncoherentNorm = last.incoherentFunction;
  tables.CoherentNorm = last.coherentIntegral;
  if (tables.CoherentNorm <= 0)
    numbers.Fail("CoherentNorm（" + Row("散乱因子表 ", kScatterRows) + " の積分）が 0 以下です");
  if (tables.IncoherentNorm <= 0)
    numbers.Fail("IncoherentNorm（" + Row("散乱因子表 ", kScatterRows) + " の S）が 0 以下です");
}

void ReadFilterData(std::istream& in, const std::string& fileName, PhysicsTables& tables) {
  NumberReader numbers(in, fileName);
  for (int i = 1; i <= kBins; ++i) {
    const std::string row = Row("", i);
    FilterRow& r = tables.FilterTable[i];
    numbers.Next(row + " のエネルギー");
    r.muTarget = numbers.Next(row + " のタングステン係数");
    r.muAl = numbers.Next(row + " のアルミニウム係数");
    r.muCu = numbers.Next(row + " の銅係数");
    r.weight = numbers.Next(row + " の重み");
    numbers.Next(row + " の 6 番目の数");
    numbers.Next(row + " の 7 番目の数");
  }
}

PhysicsTables LoadPhysicsTables(const std::filesystem::path& folder) {
  PhysicsTables tables;
  const auto read = [&](const char* name, auto reader) {
    std::ifstream in(folder / name);
    if (!in) {
      throw DataFileError("データファイル \"" + std::string(name) + "\" を開けません（" +
                          (folder / name).string() + "）");
    }
    reader(in, name, tables);
  };
  read(kIcruFileName, ReadIcruData);
  read(kFilterFileName, ReadFilterData);
  return tables;
}

}  // namespace vumo
