// Where the data files are read from when no folder is named: the working directory when
// it holds ICRU.dat (a user's own tables take precedence), else the installed data folder.
#pragma once

#include <filesystem>

namespace vumo {

// working, unless it holds no ICRU.dat and installed does; so that a failure names the
// working directory's file when neither holds one.
std::filesystem::path DataFolder(const std::filesystem::path& working,
                                 const std::filesystem::path& installed);

// The folder of the running executable; empty when the system cannot say.
std::filesystem::path ProgramFolder();

}  // namespace vumo
