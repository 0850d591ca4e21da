/*
 * Picks the folder to read data from by looking for the ICRU file alone, and finds the folder of
 * the running executable by each platform's own means.
 */
#include "data/data_folder.h"

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "data/physics_data_reader.h"

namespace vumo {
namespace {

bool HoldsIcruFile(const std::filesystem::path& folder) {
  std::error_code error;
  // An empty folder would make the path relative to the current directory. With the error argument
  // a failed lookup counts as absent instead of throwing.
  return !folder.empty() && std::filesystem::is_regular_file(folder / kIcruFileName, error);
}

}  // namespace

std::filesystem::path DataFolder(const std::filesystem::path& working,
                                 const std::filesystem::path& installed) {
  // If neither folder holds the file, the answer is working.
  return !HoldsIcruFile(working) && HoldsIcruFile(installed) ? installed : working;
}

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A truncated name returns the full buffer size, so only a smaller length proves the name is
    // whole.
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(2 * name.size());  // truncated: a longer path than MAX_PATH
  }
  return std::filesystem::path(name).parent_path();
#elif defined(__EMSCRIPTEN__)
  return {};  // a WebAssembly module has no file of its own: under node the process is node
#else
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
#endif
}

}  // namespace vumo
