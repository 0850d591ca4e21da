// Readers of the two data files. A reader takes a stream, so a test can feed a table
// inline; LoadPhysicsTables opens the files by their names in a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/tables.h"
#include "data/user_text.h"

namespace vumo {

inline constexpr const char* kIcruFileName = "ICRU.dat";
inline constexpr const char* kFilterFileName = "Mus_Vumo.dat";
// Larger files are refused unread; the real ones are about 25 KB.
inline constexpr std::uintmax_t kMaxDataFileSize = std::uintmax_t{1} << 20;

// A file's name in a message, in double quotes. The quotes are part of the value, not of
// the message's text: a translation's id cannot hold a quote.
inline std::string QuotedFileName(std::string_view name) {
  std::string quoted(1, '"');
  quoted.append(name).push_back('"');
  return quoted;
}

// The failure of a data file: "データファイル "<name>": <failure>".
[[noreturn]] void FailDataFile(std::string_view fileName, UserMessage failure);

// Each reader checks the layout of its file and what every number may be on its own or
// beside its neighbours, and returns a digest of the numbers it read.
// Read "ICRU.dat" into IcruTable, ScatterFactorTable and the two normalisers.
std::uint64_t ReadIcruData(std::istream& in, const std::string& fileName, PhysicsTables& tables);
// Read "Mus_Vumo.dat" into FilterTable.
std::uint64_t ReadFilterData(std::istream& in, const std::string& fileName, PhysicsTables& tables);

// What the numbers of both files, once read, must mean: Mus_Vumo.dat against its own
// reference columns and the physics of its metals, ICRU.dat against the physics of its
// columns and against the tissue's total in Mus_Vumo.dat. A damage that keeps the layout
// would otherwise give a plausible, wrong answer. Throws a Refusal naming the file,
// the row and the column.
void CheckPlausibility(const PhysicsTables& tables);

// The digests of the numbers of the shipped files, as the readers return them. A file
// that passes every check with other numbers is used, and the user is told.
inline constexpr std::uint64_t kShippedIcruDigest = 0x25a7bd47a0072f18;
inline constexpr std::uint64_t kShippedFilterDigest = 0x9e07399dee301b3a;

// Both files from folder, "ICRU.dat" first; each must be a regular file of at most
// kMaxDataFileSize bytes, and both must pass CheckPlausibility. Throws a Refusal naming the file.
PhysicsTables LoadPhysicsTables(const std::filesystem::path& folder);

// The notice that the files read hold other numbers than the shipped ones, or none.
std::optional<UserMessage> ModifiedDataNotice(const PhysicsTables& tables);
// The short mark that goes with every result of such files wherever it is taken (the
// results table, each row of runs, the spectra, the picture), or none.
std::optional<UserMessage> ModifiedDataMark(const PhysicsTables& tables);

}  // namespace vumo
