/*
 * Converts doubles to and from decimal text in two ways, one built on strtod and snprintf, the
 * other on the standard overloads, and a library feature macro decides which one serves the plain
 * vumo names. In the C library way, reading first measures how much of the text is a number and
 * only then converts that part. Writing formats into a string first and copies it to the caller's
 * range only if it fits whole. No state is kept between calls.
 */
#include "data/char_conversion.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <version>

namespace vumo {

namespace c_library {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether text begins with word, in any case.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  // Only text is lowered, so word has to be given in lower case.
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// The length of the number at the start of text as from_chars reads it, 0 for none.
// Sets `word` for "inf" and "nan", and `nonZero` when a mantissa digit is not 0.
std::size_t NumberLength(std::string_view text, bool& word, bool& nonZero) {
  // A leading "+" is not skipped, so "+5" finds no digit and gives 0.
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::string_view rest = text.substr(i);
  word = true;
  // The longer word goes first, since "inf" would also match "infinity" and leave "inity" unread.
  if (StartsWithWord(rest, "infinity")) return i + 8;
  if (StartsWithWord(rest, "inf")) return i + 3;
  if (StartsWithWord(rest, "nan")) {
    std::size_t end = i + 3;
    // The parenthesis counts only when it is closed: "nan(a1)" has length 7, but "nan(a1" has
    // length 3.
    if (end < text.size() && text[end] == '(') {
      std::size_t close = end + 1;
      while (close < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[close])) != 0 || text[close] == '_'))
        ++close;
      if (close < text.size() && text[close] == ')') end = close + 1;
    }
    return end;
  }
  word = false;
  // Counted on both sides of the point, so "5." and ".5" are numbers and "." is not.
  std::size_t digits = 0;
  // Exponent digits don't pass through here, so "0e5" leaves nonZero false and is a true zero,
  // while "1e-400" sets it and its zero counts as underflow.
  const auto takeDigits = [&] {
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) nonZero = nonZero || text[i] != '0';
  };
  takeDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    takeDigits();
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // An exponent without digits stays outside the number: "1e+" has length 1, "1e+5" length 4.
    std::size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    std::size_t end = exponent;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end > exponent) i = end;
  }
  return i;
}

// All or nothing: a text that doesn't fit leaves the range untouched. No terminating null is
// written.
std::to_chars_result Emit(char* first, char* last, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// printf in the "C" locale, which the program never changes.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
  // The first call only measures. Its count leaves out the null that the second call writes, hence
  // the extra character, removed again at the end.
  const int size = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, values...);
  text.pop_back();
  return text;
}

}  // namespace

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  bool word = false, nonZero = false;
  const std::size_t length = NumberLength(text, word, nonZero);
  if (length == 0) return {first, std::errc::invalid_argument};
  // strtod needs a terminated string, which the range need not be. The cut also stops it from
  // reading hexadecimal: "0x10" is passed as "0".
  const std::string number(text.substr(0, length));
  double read = 0;
  if (word) {
    // The words by themselves: not every C library keeps the sign of a NaN.
    const bool negative = text[0] == '-';
    // A word that is not an infinity can only be a NaN here, as a length of 0 has already
    // returned.
    const bool infinite = StartsWithWord(text.substr(negative ? 1 : 0), "inf");
    read = std::copysign(infinite ? HUGE_VAL : std::nan(""), negative ? -1.0 : 1.0);
  } else {
    read = std::strtod(number.c_str(), nullptr);
  }
  // Beyond a double's range either way: from_chars reports it and keeps value.
  if (!word && (std::isinf(read) || (read == 0 && nonZero)))
    return {first + length, std::errc::result_out_of_range};
  value = read;
  return {first + length, std::errc{}};
}

std::to_chars_result WriteShortest(char* first, char* last, double value) {
  // These print without an "e", which the code below searches for, and a NaN never equals itself,
  // so the loop would find no match.
  if (!std::isfinite(value)) return WriteGeneral(first, last, value, 6);
  // The fewest significant digits that read back to the same double.
  std::string scientific;
  // Seventeen significant digits identify any double, so the loop ends by its break and digits is
  // the count found: 1500 fails as "2e+03" and passes as "1.5e+03" with 2.
  int digits = 1;
  for (; digits <= 17; ++digits) {
    scientific = Printed("%.*e", digits - 1, value);
    if (std::strtod(scientific.c_str(), nullptr) == value) break;
  }
  // "-d.ddde±XX": the digits without point and sign, and the power of ten of the first.
  const bool negative = scientific[0] == '-';
  const std::size_t e = scientific.find('e');
  std::string mantissa = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  // A single digit is printed without a point, so there is nothing to erase.
  if (mantissa.size() > 1) mantissa.erase(1, 1);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  std::string fixed;
  if (exponent >= digits - 1) {
    // A whole number: printf's own digits, which are exact.
    fixed = Printed("%.0f", std::fabs(value));
  } else if (exponent >= 0) {
    // Here at least one digit is left after the point: 12.5 has mantissa "125" and exponent 1,
    // giving "12" and "5".
    fixed = mantissa.substr(0, static_cast<std::size_t>(exponent) + 1) + '.' +
            mantissa.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    // For 0.00125 the exponent is -3, so two zeros go between the point and "125".
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  }
  // The sign must be back before the lengths are compared, because scientific still has its own:
  // "-0.0001" loses to "-1e-04" by 7 to 6, but without its sign it would tie and win.
  if (negative) fixed.insert(0, 1, '-');
  return Emit(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

std::to_chars_result WriteFixed(char* first, char* last, double value, int decimals) {
  return Emit(first, last, Printed("%.*f", decimals, value));
}

std::to_chars_result WriteGeneral(char* first, char* last, double value, int digits) {
  return Emit(first, last, Printed("%.*g", digits, value));
}

}  // namespace c_library

#if defined(__cpp_lib_to_chars)

// The macro comes from <version>. The c_library functions are compiled in either case.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::to_chars_result WriteShortest(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result WriteFixed(char* first, char* last, double value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}
std::to_chars_result WriteGeneral(char* first, char* last, double value, int digits) {
  return std::to_chars(first, last, value, std::chars_format::general, digits);
}

#else

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  return c_library::ReadDouble(first, last, value);
}
std::to_chars_result WriteShortest(char* first, char* last, double value) {
  return c_library::WriteShortest(first, last, value);
}
std::to_chars_result WriteFixed(char* first, char* last, double value, int decimals) {
  return c_library::WriteFixed(first, last, value, decimals);
}
std::to_chars_result WriteGeneral(char* first, char* last, double value, int digits) {
  return c_library::WriteGeneral(first, last, value, digits);
}

#endif

}  // namespace vumo
