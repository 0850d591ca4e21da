// The conversions of doubles to text and back: the texts <charconv> gives, from the
// standard library and from the C library alike, so that every build writes the same
// tables and reads the same data files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "data/char_conversion.h"

namespace vumo {
namespace {

using Write = std::to_chars_result (*)(char*, char*, double);

std::string Written(Write write, double value) {
  char buffer[512];
  const auto result = write(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc{});
  return std::string(buffer, result.ptr);
}

std::string Shortest(double value) { return Written(&WriteShortest, value); }
std::string CShortest(double value) { return Written(&c_library::WriteShortest, value); }

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CharConversion, ShortestTextsAsCharconvWritesThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"}, {-0.0, "-0"}, {0.5, "0.5"}, {2.5, "2.5"}, {100, "100"}, {149.5, "149.5"},
      {0.1, "0.1"}, {1.0 / 3, "0.3333333333333333"}, {57.32, "57.32"}, {-1.25, "-1.25"},
      {1e-5, "1e-05"}, {0.0001, "1e-04"}, {0.001, "0.001"}, {1e21, "1e+21"}, {123456, "123456"},
      {1234567, "1234567"}, {1e15, "1e+15"}, {1.5e300, "1.5e+300"},
      {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
      {kInf, "inf"}, {-kInf, "-inf"}, {std::nan(""), "nan"},
      // A whole number of 17 digits and more: the exact digits in fixed notation.
      {123456789012345680000.0, "123456789012345683968"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shortest(c.value), c.text);
    EXPECT_EQ(CShortest(c.value), c.text);
  }
}

TEST(CharConversion, FixedAndGeneralTexts) {
  const struct {
    double value;
    int fixedDecimals;
    const char* fixed;
    const char* general6;
  } cases[] = {
      {57.325, 2, "57.33", "57.325"},  // the double lies above the tie
      {0.125, 2, "0.12", "0.125"},     // an exact tie goes to the even digit
      {2.5, 0, "2", "2.5"},
      {-0.0, 1, "-0.0", "-0"},
      {1e-7, 3, "0.000", "1e-07"},
      {1234567.0, 1, "1234567.0", "1.23457e+06"},
      {0.1, 32, "0.10000000000000000555111512312578", "0.1"},
      {1e300, 0, "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160", "1e+300"},
      {kInf, 2, "inf", "inf"},
  };
  char buffer[512];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixed);
    for (auto write : {&WriteFixed, &c_library::WriteFixed}) {
      const auto result = write(buffer, buffer + sizeof buffer, c.value, c.fixedDecimals);
      EXPECT_EQ(std::string(buffer, result.ptr), c.fixed);
    }
    for (auto write : {&WriteGeneral, &c_library::WriteGeneral}) {
      const auto result = write(buffer, buffer + sizeof buffer, c.value, 6);
      EXPECT_EQ(std::string(buffer, result.ptr), c.general6);
    }
  }
}

TEST(CharConversion, TooLittleRoomIsReported) {
  char buffer[4];
  for (auto write : {&WriteShortest, &c_library::WriteShortest}) {
    const auto result = write(buffer, buffer + sizeof buffer, 149.25);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
  }
  for (auto write : {&WriteFixed, &c_library::WriteFixed}) {
    EXPECT_EQ(write(buffer, buffer + sizeof buffer, 57.3, 2).ec, std::errc::value_too_large);
  }
}

TEST(CharConversion, ReadsAsFromCharsDoes) {
  const struct {
    const char* text;
    std::size_t length;  // of the number read; 0: none
    std::errc error;
    double value;        // when read; else the value is left as it was (-7)
  } cases[] = {
      {"2.5", 3, std::errc{}, 2.5},
      {"100kV", 3, std::errc{}, 100},
      {"-0.125e1x", 8, std::errc{}, -1.25},
      {"1e", 1, std::errc{}, 1},        // an exponent without digits is not read
      {"1e+", 1, std::errc{}, 1},
      {".5", 2, std::errc{}, 0.5},
      {"5.", 2, std::errc{}, 5},
      {"0x1A", 1, std::errc{}, 0},      // no hexadecimal
      {"1,5", 1, std::errc{}, 1},       // the point only
      {"0.1000000000000000055511151231257827", 36, std::errc{}, 0.1},
      {"1e-320", 6, std::errc{}, 1e-320},  // subnormal, still in range
      {"INF", 3, std::errc{}, kInf},
      {"-infinity!", 9, std::errc{}, -kInf},
      {"1e400", 5, std::errc::result_out_of_range, -7},
      {"-1e400", 6, std::errc::result_out_of_range, -7},
      {"1e-400", 6, std::errc::result_out_of_range, -7},
      {"0e999999", 8, std::errc{}, 0},  // zero is in range at any exponent
      {"+1", 0, std::errc::invalid_argument, -7},
      {" 1", 0, std::errc::invalid_argument, -7},
      {".", 0, std::errc::invalid_argument, -7},
      {"-", 0, std::errc::invalid_argument, -7},
      {"", 0, std::errc::invalid_argument, -7},
      {"e5", 0, std::errc::invalid_argument, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (auto read : {&ReadDouble, &c_library::ReadDouble}) {
      const std::string text = c.text;
      double value = -7;
      const auto result = read(text.data(), text.data() + text.size(), value);
      EXPECT_EQ(result.ec, c.error);
      EXPECT_EQ(result.ptr - text.data(), c.error == std::errc::invalid_argument ? 0 : c.length);
      EXPECT_EQ(value, c.value);
    }
  }
  for (auto read : {&ReadDouble, &c_library::ReadDouble}) {
    const std::string text = "-nan(1)";
    double value = 0;
    const auto result = read(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size());
    EXPECT_TRUE(std::isnan(value) && std::signbit(value));
  }
}

#if defined(__cpp_lib_to_chars)
// Doubles of every magnitude, from their bits: the C library's texts are the standard
// library's, and read back to the same double.
TEST(CharConversion, CLibraryAgreesWithTheStandardLibraryOnRandomDoubles) {
  std::mt19937_64 bits(20261226);
  char buffer[512];
  // Any bits, then the magnitudes of the program's tables and counters.
  std::uniform_real_distribution<double> modest(-300, 300);
  for (int i = 0; i < 20000; ++i) {
    const double value = i % 2 == 0 ? std::bit_cast<double>(bits()) : modest(bits);
    if (std::isnan(value)) continue;
    const std::string text = CShortest(value);
    ASSERT_EQ(text, Written([](char* f, char* l, double v) { return std::to_chars(f, l, v); }, value));
    double back = 0;
    c_library::ReadDouble(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(back, value) << text;
    const int decimals = static_cast<int>(bits() % 40);
    const auto ours = c_library::WriteFixed(buffer, buffer + sizeof buffer, value, decimals);
    const std::string fixed(buffer, ours.ptr);
    const auto theirs = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ours.ec == std::errc{}) {
      ASSERT_EQ(fixed, std::string(buffer, theirs.ptr)) << text;
    }
  }
}
#endif

}  // namespace
}  // namespace vumo
