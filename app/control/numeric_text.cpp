#include "app/control/numeric_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>

#include "data/char_conversion.h"

namespace vumo {

namespace {

// A Japanese input method often types full-width forms: "１００" is read as 100. The
// full-width digits, full stop, signs and letter e (U+FF10–FF19, U+FF0E, U+FF0B, U+FF0D,
// U+FF25, U+FF45) become their ASCII counterparts and the ideographic space U+3000 a blank;
// every other character stays as it is ("，" still ends a number).
std::string HalfWidth(std::string_view text) {
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (i + 2 < text.size()) {
      const unsigned char a = byte(i), b = byte(i + 1), c = byte(i + 2);
      char plain = 0;
      if (a == 0xEF && b == 0xBC && c >= 0x90 && c <= 0x99) plain = static_cast<char>('0' + (c - 0x90));
      else if (a == 0xEF && b == 0xBC && c == 0x8E) plain = '.';
      else if (a == 0xEF && b == 0xBC && c == 0x8B) plain = '+';
      else if (a == 0xEF && b == 0xBC && c == 0x8D) plain = '-';
      else if (a == 0xEF && b == 0xBC && c == 0xA5) plain = 'E';
      else if (a == 0xEF && b == 0xBD && c == 0x85) plain = 'e';
      else if (a == 0xE3 && b == 0x80 && c == 0x80) plain = ' ';
      if (plain != 0) {
        ascii.push_back(plain);
        i += 2;
        continue;
      }
    }
    ascii.push_back(text[i]);
  }
  return ascii;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The power of ten of a number's leading digit: from the digits before the point, the
// zeros after it and the exponent. A number beyond a double's range overflows when it is
// positive and underflows when it is negative, however many digits the text has.
long long DecimalExponent(std::string_view mantissa, std::string_view exponent) {
  long long place = -1;  // of the first non-zero digit, relative to the point
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.' || mantissa[i] == '0') continue;
    place = i < point ? static_cast<long long>(point - i) - 1 : -static_cast<long long>(i - point);
    break;
  }
  // The exponent's own value, held at a billion: beyond a double's range either way.
  long long power = 0;
  const bool negative = !exponent.empty() && exponent[0] == '-';
  for (char c : exponent)
    if (IsDigit(c)) power = std::min(power * 10 + (c - '0'), 1'000'000'000LL);
  return place + (negative ? -power : power);
}

}  // namespace

double NumericValue(std::string_view text) {
  // Drop the blanks first: "1 2.5" is 12.5.
  std::string packed;
  for (char c : HalfWidth(text))
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed.push_back(c);

  // The longest leading decimal number: [sign] digits [. digits] [e [sign] digits], with
  // at least one digit in the mantissa. An exponent without digits is not part of it.
  const auto digitsFrom = [&](std::size_t i) {
    while (i < packed.size() && IsDigit(packed[i])) ++i;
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
  const std::size_t mantissaEnd = end;
  if (end < packed.size() && (packed[end] == 'e' || packed[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < packed.size() && (packed[exponent] == '+' || packed[exponent] == '-'))
      ++exponent;
    const std::size_t exponentEnd = digitsFrom(exponent);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  // ReadDouble, as from_chars, takes the point whatever the locale says. It takes no "+".
  const char* first = packed.data() + (packed[0] == '+' ? 1 : 0);
  double value = 0;
  const auto [last, error] = ReadDouble(first, packed.data() + end, value);
  if (error == std::errc::result_out_of_range) {
    const std::string_view number(packed);
    const std::string_view exponent =
        end > mantissaEnd ? number.substr(mantissaEnd + 1, end - mantissaEnd - 1) : std::string_view();
    const double magnitude =
        DecimalExponent(number.substr(mantissaStart, mantissaEnd - mantissaStart), exponent) >= 0
            ? HUGE_VAL
            : 0.0;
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
  const char* const end = WriteFixed(buffer, buffer + sizeof buffer, value, decimals + 30).ptr;
  const char* const tailStart = std::find(static_cast<const char*>(buffer), end, '.') + 1 + decimals;
  const std::string_view tail(tailStart, static_cast<std::size_t>(end - tailStart));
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
      WriteFixed(buffer, buffer + sizeof buffer, magnitude, decimals);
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

std::string FormatCount(std::int64_t count) {
  char text[24];
  const auto written = std::to_chars(std::begin(text), std::end(text), count);
  return std::string(text, written.ptr);
}

std::string ShortestNumber(double value) {
  char buffer[64];
  const auto end = WriteShortest(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string WholeNumber(double value) {
  char buffer[400];  // the largest double has 309 digits
  const auto end = WriteFixed(buffer, buffer + sizeof buffer, std::floor(value), 0).ptr;
  return std::string(buffer, end);
}

std::string TabSeparatedRow(const std::vector<std::string>& cells) {
  std::string row;
  for (const std::string& cell : cells) {
    if (&cell != cells.data()) row += '\t';
    row += cell;
  }
  return row + '\n';
}

std::string FormatSampledEnergy(double keV) { return FormatFixed(keV, 0, 1); }
std::string FormatEffectiveEnergy(double keV) { return FormatFixed(keV, 2, 2); }
std::string FormatHalfValueLayer(double mm) { return FormatFixed(mm, 1, 2); }
std::string FormatDecimals(double value, int decimals) { return FormatFixed(value, 1, decimals); }

}  // namespace vumo
