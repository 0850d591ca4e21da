/*
 * Writes texts as JSON: JsonStrings joins what JsonString has quoted and escaped.
 */
#include "app/web/json_text.h"

#include <cstdio>

namespace vumo::web {

std::string JsonString(const char* text) {
  if (text == nullptr) return "null";
  std::string quoted = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    // Unsigned, since UTF-8 bytes from 0x80 up could be negative as char and pass for control
    // characters.
    const auto byte = static_cast<unsigned char>(*c);
    if (*c == '"' || *c == '\\') {
      quoted += '\\';
      quoted += *c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      quoted += escaped;
    } else {
      quoted += *c;
    }
  }
  return quoted + '"';
}

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string json = "[";
  for (const std::string& text : texts) {
    if (json.size() > 1) json += ',';
    json += JsonString(text.c_str());
  }
  return json + ']';
}

}  // namespace vumo::web
