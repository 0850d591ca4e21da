// Doubles to decimal text and back, exactly as <charconv> converts them, for every build.
// A standard library with the floating-point overloads (libstdc++ on Linux and Windows)
// converts through them; one without (emscripten's libc++) through the C library, whose
// printf and strtod are exact, so the texts are the same everywhere. The C library's
// conversions follow the locale: they are used only by a program that keeps the "C" locale.
#pragma once

#include <charconv>

namespace vumo {

// std::from_chars(first, last, value): the longest leading decimal number (or "inf",
// "nan"), no leading blank or "+"; value is left as it was unless ec is errc{}.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

// std::to_chars(first, last, value): the fewest digits that read back to value, fixed or
// scientific, whichever is shorter (fixed on a tie).
std::to_chars_result WriteShortest(char* first, char* last, double value);
// std::to_chars(first, last, value, std::chars_format::fixed, decimals).
std::to_chars_result WriteFixed(char* first, char* last, double value, int decimals);
// std::to_chars(first, last, value, std::chars_format::general, digits).
std::to_chars_result WriteGeneral(char* first, char* last, double value, int digits);

// The same conversions through the C library, which the builds without the overloads use;
// the tests compare them with the standard library's.
namespace c_library {
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);
std::to_chars_result WriteShortest(char* first, char* last, double value);
std::to_chars_result WriteFixed(char* first, char* last, double value, int decimals);
std::to_chars_result WriteGeneral(char* first, char* last, double value, int digits);
}  // namespace c_library

}  // namespace vumo
