// The command line and the console as UTF-8 text. On Windows argv comes in the ANSI code
// page, which on most PCs cannot hold a folder named in kanji, so there the wide command
// line is read and converted instead; elsewhere argv is taken as it is.
#pragma once

#include <string>
#include <vector>

namespace vumo {

class Utf8CommandLine {
 public:
  Utf8CommandLine(int argc, char** argv);
  Utf8CommandLine(const Utf8CommandLine&) = delete;
  Utf8CommandLine& operator=(const Utf8CommandLine&) = delete;

  int argc() const { return static_cast<int>(arguments_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;  // into arguments_, then a null pointer, as argv ends
};

// The tool writes UTF-8; a Windows console shows it as such only when told so. The bytes
// written to a pipe or a file are the same either way.
void UseUtf8Console();

}  // namespace vumo
