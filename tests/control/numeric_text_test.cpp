#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/control/numeric_text.h"

namespace vumo {
namespace {

struct TextCase {
  const char* text;
  double value;
};

TEST(NumericValue, LongestLeadingDecimalNumber) {
  for (const TextCase& c : {
           TextCase{"100", 100},     {"1 2.5", 12.5},   {"2,5", 2},         {"abc", 0},
           {"", 0},                  {"  -3.25 ", -3.25}, {"+7", 7},         {".5", 0.5},
           {"5.", 5},                {"1.2.3", 1.2},    {"1e2", 100},       {"1E-1mm", 0.1},
           {"2e", 2},                {"2e+", 2},        {"-", 0},           {".", 0},
           {"-.e5", 0},              {"1\t0\n0", 100},  {"149.5kV", 149.5}, {"0x10", 0},
           {"kV100", 0},             {"1 e 3", 1000},   {"12.5 mm", 12.5},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumericValue(c.text), c.value);
  }
}

// A Japanese input method's full-width forms read as their ASCII counterparts; the rule
// itself is unchanged ("，" ends a number as "," does).
TEST(NumericValue, FullWidthForms) {
  for (const TextCase& c : {
           TextCase{"１００", 100},   {"２．５", 2.5},    {"－３", -3},       {"＋７", 7},
           {"１ｅ２", 100},          {"５Ｅ－１", 0.5},  {"１\u3000２", 12}, {"\u3000８０", 80},
           {"２，５", 2},            {"２,５", 2},       {"１０kV", 10},     {"ｋＶ１００", 0},
           {"9９.５", 99.5},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumericValue(c.text), c.value);
  }
}

// Overflow and underflow follow the number's decimal exponent (digits before the point,
// zeros after it, the exponent), not the sign of its exponent.
TEST(NumericValue, BeyondTheRangeOfADouble) {
  const std::string zeros(400, '0');
  const std::pair<std::string, double> cases[] = {
      {"1e999", HUGE_VAL},
      {"-1e999", -HUGE_VAL},
      {"1e-999", 0},
      {"-1e-999", -0.0},
      {"0." + zeros + "1", 0},
      {"-0." + zeros + "1", -0.0},
      {"1" + zeros + "e-5", HUGE_VAL},
      {"1" + zeros, HUGE_VAL},
      {"-1" + zeros + ".5", -HUGE_VAL},
      {"0.0001e-400", 0},
      {"0." + zeros + "1e500", 1e99},  // in range: 10^(−401+500)
      {"1e99999999999999999999999", HUGE_VAL},
      {"1e-99999999999999999999999", 0},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(NumericValue(text), value);
    EXPECT_EQ(std::signbit(NumericValue(text)), std::signbit(value));
  }
}

// The C library's numbers under a locale whose decimal separator is a comma, put back
// whatever the test's outcome.
class CommaLocale {
 public:
  CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr)) {
    switched_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
                std::string_view(std::localeconv()->decimal_point) == ",";
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool switched() const { return switched_; }

 private:
  std::string before_;
  bool switched_ = false;
};

TEST(NumericValue, IgnoresTheLocale) {
  // A desktop session may run under a locale whose decimal separator is a comma.
  const CommaLocale german;
  if (!german.switched()) GTEST_SKIP() << "no de_DE.UTF-8 locale here (bash dev.sh test makes one)";
  EXPECT_EQ(NumericValue("2.5"), 2.5);
  EXPECT_EQ(NumericValue("2,5"), 2);
  EXPECT_EQ(FormatEffectiveEnergy(38.5), "38.50");
  EXPECT_EQ(FormatSampledEnergy(7.25), "7.3");
}

struct FormatCase {
  double value;
  const char* sampled;    // "###.0"
  const char* effective;  // "#00.00"
};

TEST(DisplayFormats, SampledAndEffectiveEnergy) {
  for (const FormatCase& c : {FormatCase{5, "5.0", "05.00"}, {38.5, "38.5", "38.50"},
                              {7.25, "7.3", "07.25"}, {149.5, "149.5", "149.50"},
                              {0.5, ".5", "00.50"}, {99.996, "100.0", "100.00"},
                              {12.344, "12.3", "12.34"}, {0, ".0", "00.00"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatSampledEnergy(c.value), c.sampled);
    EXPECT_EQ(FormatEffectiveEnergy(c.value), c.effective);
  }
}

TEST(DisplayFormats, CountsArePlainDecimals) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {1234567, "1234567"}, {2147483648, "2147483648"},
      {INT64_MAX, "9223372036854775807"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(FormatCount(count), text);
}

}  // namespace
}  // namespace vumo
