// Texts for the JSON the module hands the page.
#pragma once

#include <string>
#include <vector>

namespace vumo::web {

// A JSON string of UTF-8 text; null for none.
std::string JsonString(const char* text);
// A JSON array of strings.
std::string JsonStrings(const std::vector<std::string>& texts);

}  // namespace vumo::web
