// File names as UTF-8 text, on every system. On Windows a std::filesystem::path holds wide
// characters and its string() goes through the ANSI code page, which cannot hold a
// Japanese folder name on most PCs; these two go through UTF-8 instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vumo {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace vumo
