// Readers of the two data files. A reader takes a stream, so a test can feed a table
// inline; LoadPhysicsTables opens the files by their names in a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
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

// A data file that cannot be used. The message names the file, the failure and, where it
// applies, the row or the position of the number.
class DataFileError : public std::runtime_error {
 public:
  explicit DataFileError(UserMessage message)
      : std::runtime_error(message.Japanese()), message_(std::move(message)) {}
  const UserMessage& message() const { return message_; }

 private:
  UserMessage message_;
};

// A file's name in a message, in double quotes. The quotes are part of the value, not of
// the message's text: a translation's id cannot hold a quote.
inline std::string QuotedFileName(std::string_view name) {
  std::string quoted(1, '"');
  quoted.append(name).push_back('"');
  return quoted;
}

// Read "ICRU.dat" into IcruTable, ScatterFactorTable and the two normalisers.
void ReadIcruData(std::istream& in, const std::string& fileName, PhysicsTables& tables);
// Read "Mus_Vumo.dat" into FilterTable.
void ReadFilterData(std::istream& in, const std::string& fileName, PhysicsTables& tables);

// Both files from folder, "ICRU.dat" first; each must be a regular file of at most
// kMaxDataFileSize bytes. Throws DataFileError.
PhysicsTables LoadPhysicsTables(const std::filesystem::path& folder);

}  // namespace vumo
