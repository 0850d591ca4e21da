// How a text box becomes a number, and the display formats of counters and energies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vumo {

// Blanks, tabs and line feeds are skipped; the value is the longest leading decimal
// number (sign, digits, one ".", exponent); a text that does not begin with a number is
// 0. "1 2.5" → 12.5, "2,5" → 2, "abc" → 0.
double NumericValue(std::string_view text);

// A counter: a plain decimal integer without separators (1234567 → "1234567").
std::string FormatCount(std::int64_t count);
// A number with a point, in the fewest digits that read back to the same value (0.1 →
// "0.1", 20 → "20"): the cells of the tables that paste into a spreadsheet.
std::string ShortestNumber(double value);
// A count asked for, rounded down, in plain digits however large ("100000", never "1e+05").
std::string WholeNumber(double value);
// One line of a tab-separated table, as a spreadsheet pastes it: the cells and a newline.
std::string TabSeparatedRow(const std::vector<std::string>& cells);
// "###.0": the sampled energy, one decimal, no leading zeros (5 → "5.0").
std::string FormatSampledEnergy(double keV);
// "0.00": the half-value layer in mm of aluminium, two decimals (2.954 → "2.95").
std::string FormatHalfValueLayer(double mm);
// "#00.00": the effective energy, at least two digits before the point (7.25 → "07.25").
std::string FormatEffectiveEnergy(double keV);
// Fixed decimals, halves rounded away from zero, at least one digit before the point
// (3.14159 with 2 → "3.14").
std::string FormatDecimals(double value, int decimals);

}  // namespace vumo
