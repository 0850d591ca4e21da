// Texts the user reads. They are written in Japanese, the program's own language, and the
// window shows them in the language it was started in. VUMO_TEXT marks such a text for the
// translation tools (lupdate, told that VUMO_TEXT is an id-based QT_TRID_NOOP, collects
// each marked text as the id of one translation) and leaves it as it is.
#pragma once

#include <functional>
#include <string>

#define VUMO_TEXT(japanese) japanese

namespace vumo {

// A marked text in the user's language. The core has no translations of its own: the
// window hands it one that looks the texts up; the batch tool keeps the Japanese.
using TranslateText = std::function<std::string(const char* japanese)>;

inline std::string Untranslated(const char* japanese) { return japanese; }

}  // namespace vumo
