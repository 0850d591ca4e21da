#include "app/control/numeric_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vumo {

double NumericValue(std::string_view text) {
  // Drop the blanks first: "1 2.5" is 12.5.
  std::string packed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed.push_back(c);

  // The longest leading decimal number: [sign] digits [. digits] [e [sign] digits], with
  // at least one digit in the mantissa. An exponent without digits is not part of it.
  const auto digitsFrom = [&](std::size_t i) {
    while (i < packed.size() && std::isdigit(static_cast<unsigned char>(packed[i]))) ++i;
    return i;
  };
  std::size_t end = 0;
  if (end < packed.size() && (packed[end] == '+' || packed[end] == '-')) ++end;
  const std::size_t mantissaStart = end;
  end = digitsFrom(end);
  std::size_t digits = end - mantissaStart;
  if (end < packed.size() && packed[end] == '.') {
    const std::size_t fraction = end + 1;
    end = digitsFrom(fraction);
    digits += end - fraction;
  }
  if (digits == 0) return 0;
  if (end < packed.size() && (packed[end] == 'e' || packed[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < packed.size() && (packed[exponent] == '+' || packed[exponent] == '-'))
      ++exponent;
    const std::size_t exponentEnd = digitsFrom(exponent);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  // from_chars, unlike strtod, ignores the locale's decimal separator. It takes no "+".
  const char* first = packed.data() + (packed[0] == '+' ? 1 : 0);
  double value = 0;
  const auto [last, error] = std::from_chars(first, packed.data() + end, value);
  if (error == std::errc::result_out_of_range) {
    // Beyond the range of a double: a huge magnitude is infinite, a tiny one is zero.
    const bool tiny = packed.find("e-", mantissaStart) < end || packed.find("E-", mantissaStart) < end;
    const double magnitude = tiny ? 0.0 : HUGE_VAL;
    return packed[0] == '-' ? -magnitude : magnitude;
  }
  return value;
}

namespace {

// Whether value lies exactly halfway between two numbers of `decimals` decimals. Its
// exact expansion then ends in a 5 at the next place; 30 more places tell a tie from a
// neighbouring double.
bool IsDecimalTie(double value, int decimals) {
  if (!std::isfinite(value)) return false;
  char buffer[400];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                 decimals + 30).ptr;
  const std::string_view tail(std::find(buffer, end, '.') + 1 + decimals, end);
  return tail.front() == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos;
}

// Fixed decimals, halves rounded away from zero as a display format does; at least
// minIntegerDigits before the point, and no integer digit at all when that minimum is 0
// and the integer part is 0 (".5").
std::string FormatFixed(double value, int minIntegerDigits, int decimals) {
  double magnitude = std::fabs(value);
  if (IsDecimalTie(magnitude, decimals)) magnitude = std::nextafter(magnitude, HUGE_VAL);
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (text.find('.') == std::string::npos) text += '.';
  std::string integer = text.substr(0, text.find('.'));
  const std::string fraction = text.substr(text.find('.'));
  if (integer == "0") integer.clear();
  if (static_cast<int>(integer.size()) < minIntegerDigits)
    integer.insert(0, minIntegerDigits - integer.size(), '0');
  const bool negative = std::signbit(value) && text.find_first_not_of("0.") != std::string::npos;
  return (negative ? "-" : "") + integer + fraction;
}

}  // namespace

std::string FormatSampledEnergy(double keV) { return FormatFixed(keV, 0, 1); }
std::string FormatEffectiveEnergy(double keV) { return FormatFixed(keV, 2, 2); }

}  // namespace vumo
