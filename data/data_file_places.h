// The places of numbers in the two data files, as messages name them: the row of a table
// and the column within it. Shared by the reader and the plausibility checks.
#pragma once

#include <string>

#include "data/user_text.h"

namespace vumo {

inline constexpr const char* kAttenuationRow = VUMO_TEXT("減衰係数表 第 %1 行");
inline constexpr const char* kScatterRow = VUMO_TEXT("散乱因子表 第 %1 行");
inline constexpr const char* kFilterRow = VUMO_TEXT("第 %1 行");

// A row of a table: a marked text with the row number for %1.
inline UserMessage Row(const char* table, int row) {
  return {table, {UserMessage::Value(std::to_string(row))}};
}

// "<row> の <column>", the place of one number.
inline UserMessage Column(const UserMessage& row, const char* column) { return {column, {row}}; }

inline constexpr const char* kEnergyColumn = VUMO_TEXT("%1 のエネルギー");
inline constexpr const char* kCoherentColumn = VUMO_TEXT("%1 の干渉性散乱係数");
inline constexpr const char* kIncoherentColumn = VUMO_TEXT("%1 の非干渉性散乱係数");
inline constexpr const char* kPhotoelectricColumn = VUMO_TEXT("%1 の光電効果係数");
inline constexpr const char* kXColumn = VUMO_TEXT("%1 の x");
inline constexpr const char* kCoherentIntegralColumn = VUMO_TEXT("%1 の干渉性散乱積分");
inline constexpr const char* kIncoherentFunctionColumn = VUMO_TEXT("%1 の非干渉性散乱関数");
inline constexpr const char* kTungstenColumn = VUMO_TEXT("%1 のタングステン係数");
inline constexpr const char* kAluminiumColumn = VUMO_TEXT("%1 のアルミニウム係数");
inline constexpr const char* kCopperColumn = VUMO_TEXT("%1 の銅係数");
inline constexpr const char* kWeightColumn = VUMO_TEXT("%1 の重み");
inline constexpr const char* kAirAttenuationColumn = VUMO_TEXT("%1 の 6 番目の数（空気の減衰係数）");
inline constexpr const char* kTissueAttenuationColumn = VUMO_TEXT("%1 の 7 番目の数（組織の全減衰係数）");

}  // namespace vumo
