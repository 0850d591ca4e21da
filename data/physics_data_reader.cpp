#include "data/physics_data_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "data/absorption_edges.h"
#include "data/char_conversion.h"
#include "data/data_file_places.h"
#include "data/utf8_path.h"

namespace vumo {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";  // UTF-8, as Windows editors write it

template <typename Integer>
UserMessage Count(Integer n) {
  return UserMessage::Value(std::to_string(n));
}

bool Invisible(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c >= 0xE0000 && c <= 0xE007F);
}

// FNV-1a over the bits of each number read. It tells the shipped numbers from any others,
// whatever the line ends, separators or notation that carry them; it guards against edits,
// not against an adversary.
class ValueDigest {
 public:
  void Add(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xFF;
      hash_ *= 0x100000001b3;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325;
};

// A token as the messages quote it: what cannot be seen (control characters, blanks other
// than the space, byte-order marks, zero-width and direction marks) is written out, as
// \x00 for a control byte or an invalid one and as <U+FEFF> for a code point; a backslash
// and a quote are escaped so the quoted text ends where it seems to.
std::string Quoted(std::string_view token) {
  std::string shown = "\"";
  char escape[16];
  while (!token.empty()) {
    char32_t c;
    const int length = DecodeUtf8(token, c);
    if (length == 0 || (length == 1 && Invisible(c))) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(token[0]));
      shown += escape;
      token.remove_prefix(1);
      continue;
    }
    if (Invisible(c)) {
      std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(c));
      shown += escape;
    } else {
      if (c == '\\' || c == '"') shown += '\\';
      shown.append(token.substr(0, length));
    }
    token.remove_prefix(length);
  }
  return shown + "\"";
}

// Takes the numbers of a data file one at a time. Numbers are separated by commas,
// blanks or line breaks; the line structure means nothing. A UTF-8 byte-order mark at
// the start is skipped. No token is held longer than kMaxTokenLength characters, so
// memory stays bounded whatever the stream holds.
class NumberReader {
 public:
  NumberReader(std::istream& in, const std::string& fileName) : in_(in), fileName_(fileName) {
    for (const char mark : std::string_view(kByteOrderMark)) {
      if (in_.peek() != static_cast<unsigned char>(mark)) break;
      pending_.push_back(static_cast<char>(in_.get()));
    }
    // Only the whole mark is skipped; a part of one begins the first token.
    if (pending_ == kByteOrderMark) pending_.clear();
  }

  // The next number; `what` names its place in the layout for the error message. A
  // measured number is one the checks compare with physics: its rounding is kept.
  double Next(const UserMessage& what, bool measured = true) {
    std::string token;
    const double value = Parsed(what, token);
    digest_.Add(value);
    if (measured) coarsestRounding_ = std::max(coarsestRounding_, RelativeRounding(token, value));
    return value;
  }

  // Every number taken so far, as a digest.
  std::uint64_t digest() const { return digest_.value(); }
  // The largest relative error that rounding to the written digits can have left in a
  // measured number: 5·10⁻⁷ for seven significant digits, 5·10⁻³ for three.
  double coarsestRounding() const { return coarsestRounding_; }

  [[noreturn]] void Fail(UserMessage failure) const { FailDataFile(fileName_, std::move(failure)); }
  // A failure at a place: "<where>: <failure>".
  [[noreturn]] void Fail(const UserMessage& where, const char* failure) const {
    Fail({VUMO_TEXT("%1: %2"), {where, failure}});
  }

 private:
  static constexpr std::size_t kMaxTokenLength = 64;  // characters; a number needs 25 at most
  static constexpr std::size_t kShownLength = 32;

  double Parsed(const UserMessage& what, std::string& token) {
    ++position_;
    if (!NextToken(token, what)) {
      Fail({VUMO_TEXT("ファイルが %1 個目の数値（%2）の前で終わっています"), {Count(position_), what}});
    }
    double value = 0;
    if (!Parse(token, value)) {
      Fail({VUMO_TEXT("%1 個目の値 %2（%3）は数値ではありません"),
            {Count(position_), UserMessage::Value(Quoted(token)), what}});
    }
    return value;
  }

  // Half a unit in the last written digit of a parsed token, relative to its value.
  static double RelativeRounding(std::string_view token, double value) {
    if (value == 0) return 0;
    const auto exponentMark = token.find_first_of("eE");
    const std::string_view mantissa = token.substr(0, exponentMark);
    int exponent = 0;
    if (exponentMark != std::string_view::npos) {
      double written = 0;
      std::string_view digits = token.substr(exponentMark + 1);
      if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
      ReadDouble(digits.data(), digits.data() + digits.size(), written);
      exponent = static_cast<int>(std::max(-400.0, std::min(400.0, written)));
    }
    const auto point = mantissa.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return 0.5 * std::pow(10.0, exponent - decimals) / std::fabs(value);
  }

  static bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }

  // One character, as long as the file stays within the size a data file may have: a
  // stream that goes on for ever (a device, a file still growing) ends the reading.
  bool Get(char& c) {
    if (!in_.get(c)) return false;
    if (++consumed_ > kMaxDataFileSize)
      Fail({VUMO_TEXT("ファイルが %1 バイトを超えています"), {Count(kMaxDataFileSize)}});
    return true;
  }

  bool NextToken(std::string& token, const UserMessage& what) {
    token.swap(pending_);
    char c;
    if (token.empty()) {
      while (Get(c) && IsSeparator(c)) {
      }
      if (!in_) return false;
      token.push_back(c);
    }
    const auto tooLong = [&] {
      Fail({VUMO_TEXT("%1 個目の値（%2）が %3 文字を超えています: %4 …"),
            {Count(position_), what, Count(kMaxTokenLength),
             UserMessage::Value(Quoted(FirstCharacters(token, kShownLength)))}});
    };
    // A character takes at most four bytes, so a token this long has too many characters
    // whatever its bytes are; shorter ones are counted once they end.
    while (Get(c) && !IsSeparator(c)) {
      token.push_back(c);
      if (token.size() > 4 * kMaxTokenLength) tooLong();
    }
    if (CharacterCount(token) > kMaxTokenLength) tooLong();
    return true;
  }

  // Decimal notation only: digits with an optional sign, point and exponent. Words such
  // as "inf" or "nan", which from_chars would take, are not numbers in a data file.
  static bool Parse(std::string_view token, double& value) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    const auto digit = token.find_first_of("0123456789");
    if (digit == std::string_view::npos || token.find_first_of("iInN") != std::string_view::npos)
      return false;
    const auto [end, error] = ReadDouble(token.data(), token.data() + token.size(), value);
    return error == std::errc{} && end == token.data() + token.size() && std::isfinite(value);
  }

  std::istream& in_;
  const std::string& fileName_;
  std::string pending_;  // bytes already taken that begin the first token
  std::uintmax_t consumed_ = 0;
  int position_ = 0;
  ValueDigest digest_;
  double coarsestRounding_ = 0;
};

// No material attenuates 1-keV photons or harder by more than about 3·10⁵ cm⁻¹ (the
// largest mass coefficients, some 10⁴ cm²/g, times the densest metals, 22.6 g/cm³). A
// larger coefficient is a damaged number; near the largest double it would also make the
// total infinite and every free path zero.
constexpr double kMostAttenuation = 1e6;  // cm⁻¹

// The checks that make the samplers accept with a probability bounded below. A 5-keV
// photon, the softest one followed, reaches x = 5/12.4 Å⁻¹ when it scatters straight back
// and x = 2.5/12.4 Å⁻¹ at 60°. Up to those x the coherent integral and the incoherent
// scattering function must reach a hundredth of their last values: for every element from
// hydrogen to uranium the two ratios are above a ninth (atomic form factors and scattering
// functions of xraylib), and a mixture's ratio lies between its elements'.
constexpr double kCoherentReachX = CutoffEnergy / HcKeVAngstrom;
constexpr double kIncoherentReachX = 0.5 * CutoffEnergy / HcKeVAngstrom;
constexpr double kLeastReachedFraction = 0.01;

}  // namespace

std::uint64_t ReadIcruData(std::istream& in, const std::string& fileName, PhysicsTables& tables) {
  NumberReader numbers(in, fileName);
  const double rows = numbers.Next(VUMO_TEXT("減衰係数表の行数 N"), false);
  if (rows != std::floor(rows) || rows < 2 || rows > kIcruCapacity) {
    numbers.Fail({VUMO_TEXT("減衰係数表の行数 N = %1 は 2 から %2 までの整数でなければなりません"),
                  {UserMessage::Number(rows), Count(kIcruCapacity)}});
  }
  const int n = static_cast<int>(rows);
  numbers.Next(VUMO_TEXT("2 番目の見出しの数"), false);  // the density; the coefficients are linear already

  for (int i = 1; i <= n; ++i) {
    const UserMessage row = Row(kAttenuationRow, i);
    IcruRow& r = tables.IcruTable[i];
    r.energy = 1000 * numbers.Next(Column(row, kEnergyColumn));  // MeV → keV
    r.coherent = numbers.Next(Column(row, kCoherentColumn));
    r.incoherent = numbers.Next(Column(row, kIncoherentColumn));
    r.photoelectric = numbers.Next(Column(row, kPhotoelectricColumn));
    if (!std::isfinite(r.energy)) numbers.Fail(row, VUMO_TEXT("エネルギーが大きすぎます"));
    if (r.coherent <= 0 || r.incoherent <= 0 || r.photoelectric <= 0)
      numbers.Fail(row, VUMO_TEXT("減衰係数は 0 より大きくなければなりません"));
    if (r.coherent > kMostAttenuation || r.incoherent > kMostAttenuation ||
        r.photoelectric > kMostAttenuation) {
      numbers.Fail({VUMO_TEXT("%1: 減衰係数が %2 /cm を超えています（1 keV 以上でこれほど減衰する物質はありません）"),
                    {row, UserMessage::Number(kMostAttenuation)}});
    }
    if (i == 1 && r.energy > CutoffEnergy) {
      numbers.Fail({VUMO_TEXT("%1: 最初のエネルギー %2 keV が %3 keV を超えています"
                              "（エネルギーは MeV で書きます）"),
                    {row, UserMessage::Number(r.energy), UserMessage::Number(CutoffEnergy)}});
    }
    if (i == 1) continue;
    const IcruRow& previous = tables.IcruTable[i - 1];
    if (r.energy <= previous.energy)
      numbers.Fail(row, VUMO_TEXT("エネルギーが昇順になっていません"));
    // Coherent scattering falls with energy at every angle, since the form factor falls
    // with x = sin(θ/2)·E/12.4.
    if (r.coherent > previous.coherent)
      numbers.Fail(row, VUMO_TEXT("干渉性散乱係数がエネルギーとともに増えています"));
    if (previous.energy >= kOxygenKEdge && r.photoelectric > previous.photoelectric) {
      numbers.Fail(row, VUMO_TEXT("光電効果係数がエネルギーとともに増えています"
                                  "（組織に吸収端はありません）"));
    }
  }
  // Every followed photon (up to the top bin's energy) must find a row above its energy.
  if (tables.IcruTable[n].energy <= BinEnergy(kBins)) {
    numbers.Fail({VUMO_TEXT("%1: 最後のエネルギーが %2 keV を超えていません"),
                  {Row(kAttenuationRow, n), UserMessage::Number(BinEnergy(kBins))}});
  }
  tables.IcruRows = n;

  for (int i = 1; i <= kScatterRows; ++i) {
    const UserMessage row = Row(kScatterRow, i);
    ScatterRow& r = tables.ScatterFactorTable[i];
    r.x = numbers.Next(Column(row, kXColumn));
    r.coherentIntegral = numbers.Next(Column(row, kCoherentIntegralColumn));
    r.incoherentFunction = numbers.Next(Column(row, kIncoherentFunctionColumn));
    // Both columns are read from x = 0 on: the integral starts there with 0, so the
    // inversion never leaves the table below its first row.
    if (i == 1 && (r.x != 0 || r.coherentIntegral != 0))
      numbers.Fail(row, VUMO_TEXT("x と干渉性散乱積分は 0 から始まらなければなりません"));
    if (r.incoherentFunction < 0) numbers.Fail(row, VUMO_TEXT("非干渉性散乱関数が負です"));
    if (i == 1) continue;
    const ScatterRow& previous = tables.ScatterFactorTable[i - 1];
    if (r.x <= previous.x) numbers.Fail(row, VUMO_TEXT("x が昇順になっていません"));
    if (r.coherentIntegral < previous.coherentIntegral)
      numbers.Fail(row, VUMO_TEXT("干渉性散乱積分が減少しています"));
    if (r.incoherentFunction < previous.incoherentFunction)
      numbers.Fail(row, VUMO_TEXT("非干渉性散乱関数が減少しています"));
  }
  const ScatterRow& last = tables.ScatterFactorTable[kScatterRows];
  // Above x = 10 Å⁻¹ the incoherent sampler skips the S(x) test; below it the search
  // must find a row above x.
  if (last.x < ScatterFunctionLimitX) {
    numbers.Fail({VUMO_TEXT("%1: 最後の x が %2 未満です"),
                  {Row(kScatterRow, kScatterRows), UserMessage::Number(ScatterFunctionLimitX)}});
  }
  tables.IncoherentNorm = last.incoherentFunction;
  tables.CoherentNorm = last.coherentIntegral;
  if (tables.CoherentNorm <= 0) {
    numbers.Fail({VUMO_TEXT("CoherentNorm（%1 の積分）が 0 以下です"),
                  {Row(kScatterRow, kScatterRows)}});
  }
  if (tables.IncoherentNorm <= 0) {
    numbers.Fail({VUMO_TEXT("IncoherentNorm（%1 の S）が 0 以下です"),
                  {Row(kScatterRow, kScatterRows)}});
  }
  const auto checkReach = [&](double x, double ScatterRow::*column, double norm, const char* what) {
    if (!(ScatterColumnAt(tables, x, column) >= kLeastReachedFraction * norm)) {
      numbers.Fail({VUMO_TEXT("散乱因子表: x = %1 Å⁻¹ での%2が第 %3 行の値の %4 % に届きません"
                              "（%5 keV の光子の散乱を選べません）"),
                    {UserMessage::Number(x), what, Count(kScatterRows),
                     UserMessage::Number(100 * kLeastReachedFraction), UserMessage::Number(CutoffEnergy)}});
    }
  };
  checkReach(kCoherentReachX, &ScatterRow::coherentIntegral, tables.CoherentNorm,
             VUMO_TEXT("干渉性散乱積分"));
  checkReach(kIncoherentReachX, &ScatterRow::incoherentFunction, tables.IncoherentNorm,
             VUMO_TEXT("非干渉性散乱関数"));
  tables.IcruRounding = numbers.coarsestRounding();
  return numbers.digest();
}

std::uint64_t ReadFilterData(std::istream& in, const std::string& fileName, PhysicsTables& tables) {
  NumberReader numbers(in, fileName);
  for (int i = 1; i <= kBins; ++i) {
    const UserMessage row = Row(kFilterRow, i);
    FilterRow& r = tables.FilterTable[i];
    const double energy = numbers.Next(Column(row, kEnergyColumn), false);
    r.muTarget = numbers.Next(Column(row, kTungstenColumn));
    r.muAl = numbers.Next(Column(row, kAluminiumColumn));
    r.muCu = numbers.Next(Column(row, kCopperColumn));
    r.weight = numbers.Next(Column(row, kWeightColumn));
    r.airAttenuation = numbers.Next(Column(row, kAirAttenuationColumn));
    r.tissueAttenuation = numbers.Next(Column(row, kTissueAttenuationColumn));
    // The energy column is not used, but it tells a shifted, reversed or re-punctuated
    // file at once.
    if (energy != BinEnergy(i)) {
      numbers.Fail({VUMO_TEXT("%1: 最初の数 %2 がこの行のエネルギー %3 keV ではありません"),
                    {row, UserMessage::Number(energy), UserMessage::Number(BinEnergy(i))}});
    }
    if (!(r.muTarget > 0 && r.muAl > 0 && r.muCu > 0))
      numbers.Fail(row, VUMO_TEXT("減衰係数は 0 より大きくなければなりません"));
    if (!(r.weight > 0)) numbers.Fail(row, VUMO_TEXT("重みは 0 より大きくなければなりません"));
    if (i == 1) continue;
    // An attenuation coefficient falls with energy except across an absorption edge.
    const FilterRow& previous = tables.FilterTable[i - 1];
    const auto checkFalls = [&](double value, double before, const auto& edges, const char* metal) {
      if (value > before && !EdgeBetween(edges, BinEnergy(i - 1), BinEnergy(i))) {
        numbers.Fail({VUMO_TEXT("%1: %2の係数が %3 keV から %4 keV で増えていますが、"
                                "その間に吸収端はありません"),
                      {row, metal, UserMessage::Number(BinEnergy(i - 1)),
                       UserMessage::Number(BinEnergy(i))}});
      }
    };
    checkFalls(r.muTarget, previous.muTarget, kTungstenEdges, VUMO_TEXT("タングステン"));
    checkFalls(r.muAl, previous.muAl, kAluminiumEdges, VUMO_TEXT("アルミニウム"));
    checkFalls(r.muCu, previous.muCu, kCopperEdges, VUMO_TEXT("銅"));
  }
  tables.FilterRounding = numbers.coarsestRounding();
  return numbers.digest();
}

void FailDataFile(std::string_view fileName, UserMessage failure) {
  throw Refusal(UserMessage(VUMO_TEXT("データファイル %1: %2"),
                            {UserMessage::Value(QuotedFileName(fileName)), std::move(failure)}),
                std::string(fileName));
}

std::optional<UserMessage> ModifiedDataNotice(const PhysicsTables& tables) {
  const auto file = [](const char* name) { return UserMessage::Value(QuotedFileName(name)); };
  constexpr const char* kUsedAnyway =
      VUMO_TEXT("すべての検査に合格したので、このまま使います。結果は配布時のデータによるものではありません。");
  if (tables.IcruModified && tables.FilterModified) {
    return UserMessage(VUMO_TEXT("データファイル %1 と %2 は配布時のものから変更されています。%3"),
                       {file(kIcruFileName), file(kFilterFileName), kUsedAnyway});
  }
  if (tables.IcruModified || tables.FilterModified) {
    return UserMessage(VUMO_TEXT("データファイル %1 は配布時のものから変更されています。%2"),
                       {file(tables.IcruModified ? kIcruFileName : kFilterFileName), kUsedAnyway});
  }
  return std::nullopt;
}

std::optional<UserMessage> ModifiedDataMark(const PhysicsTables& tables) {
  const auto file = [](const char* name) { return UserMessage::Value(QuotedFileName(name)); };
  if (tables.IcruModified && tables.FilterModified) {
    return UserMessage(VUMO_TEXT("※ 変更されたデータファイル %1 と %2 による結果"),
                       {file(kIcruFileName), file(kFilterFileName)});
  }
  if (tables.IcruModified || tables.FilterModified) {
    return UserMessage(VUMO_TEXT("※ 変更されたデータファイル %1 による結果"),
                       {file(tables.IcruModified ? kIcruFileName : kFilterFileName)});
  }
  return std::nullopt;
}

PhysicsTables LoadPhysicsTables(const std::filesystem::path& folder) {
  PhysicsTables tables;
  const auto read = [&](const char* name, auto reader) {
    const std::filesystem::path path = folder / name;
    const auto fail = [&](UserMessage failure) {
      throw Refusal(UserMessage(VUMO_TEXT("データファイル %1 %2（%3）"),
                                {UserMessage::Value(QuotedFileName(name)), std::move(failure),
                                 UserMessage::Value(Utf8Text(path))}),
                    name);
    };
    // The real files are about 25 KB; a device, a pipe or a huge file is refused before
    // a byte of it is read.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
      fail(VUMO_TEXT("は通常のファイルではありません"));
    if (std::filesystem::is_regular_file(status)) {
      const std::uintmax_t size = std::filesystem::file_size(path, error);
      if (!error && size > kMaxDataFileSize)
        fail({VUMO_TEXT("が大きすぎます（%1 バイト、上限 1 MiB）"), {Count(size)}});
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(VUMO_TEXT("を開けません"));
    return reader(in, name, tables);
  };
  const std::uint64_t icru = read(kIcruFileName, ReadIcruData);
  const std::uint64_t filter = read(kFilterFileName, ReadFilterData);
  CheckPlausibility(tables);
  tables.IcruModified = icru != kShippedIcruDigest;
  tables.FilterModified = filter != kShippedFilterDigest;
  return tables;
}

}  // namespace vumo
