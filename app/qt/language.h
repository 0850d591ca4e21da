// The window's language. Its texts are written in Japanese and marked with VUMO_TEXT; the
// English translations are compiled from translations/vumo_en.ts into the program.
#pragma once

#include <QString>
#include <QTranslator>
#include <string>

#include "data/user_text.h"

namespace vumo::qt {

enum class Language { Japanese, English };

// The translations of one language, in use for as long as this object lives: the
// program's own, and Qt's for its standard dialogs and buttons. Japanese, the program's
// own language, needs none of its own. Made before the windows; a window that switches the
// language through Use sets its texts again.
class Translations {
 public:
  explicit Translations(Language language);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // From now on every Tr gives this language.
  void Use(Language language);
  Language language() const { return language_; }

 private:
  void Remove();

  Language language_ = Language::Japanese;
  QTranslator own_, qt_;
};

// The name of a language in itself, the same in every window ("日本語", "English").
QString LanguageName(Language language);

// A marked text in the window's language: its translation, or the Japanese where there is
// none (and for a text that is not marked, such as a number, the text itself).
QString Tr(const char* japanese);
std::string TrUtf8(const char* japanese);
QString Tr(const UserMessage& message);

}  // namespace vumo::qt
