/*
 * Holds the arguments as UTF-8 strings and offers them again in the argc and argv form, with a
 * separate source for Windows.
 */
#include "tools/batch/utf8_command_line.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace vumo {
namespace {

#ifdef _WIN32
// The length -1 makes both calls count the terminating null: "é" gives size 3 and leaves 2 bytes.
// Size 1 is an empty text, 0 a failure.
std::string Utf8FromWide(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating null
  return utf8;
}

std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}
#else
std::vector<std::string> Arguments(int argc, char** argv) { return {argv, argv + argc}; }
#endif

}  // namespace

// Pointers are taken only once arguments_ is complete, since growing it could move the strings.
Utf8CommandLine::Utf8CommandLine(int argc, char** argv) : arguments_(Arguments(argc, argv)) {
  for (std::string& argument : arguments_) pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
}

void UseUtf8Console() {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace vumo
