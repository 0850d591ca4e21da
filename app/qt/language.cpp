/*
 * Switches languages by installing translators on the application and looks texts up with the
 * Japanese itself as the message id, so a lookup that finds no translation gives the Japanese
 * back.
 */
#include "app/qt/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstdio>

namespace vumo::qt {

Translations::Translations(Language language) { Use(language); }

Translations::~Translations() { Remove(); }

void Translations::Remove() {
  QCoreApplication::removeTranslator(&qt_);
  QCoreApplication::removeTranslator(&own_);
}

void Translations::Use(Language language) {
  // Both come out first, or English would stay in force after a switch to Japanese, which installs
  // nothing in own_; on the first call there is nothing to remove.
  Remove();
  language_ = language;
  if (language == Language::English) {
    if (own_.load(":/i18n/vumo_en.qm")) {
      QCoreApplication::installTranslator(&own_);
    } else {
      std::fputs("vumo: this build has no English translation; the window stays Japanese\n",
                 stderr);
    }
  }
  const QString code = language == Language::English ? "en" : "ja";
  if (qt_.load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt_);
  }
}

QString LanguageName(Language language) {
  return language == Language::English ? QStringLiteral("English") : QStringLiteral("日本語");
}

QString Tr(const char* japanese) { return qtTrId(japanese); }

std::string TrUtf8(const char* japanese) { return Tr(japanese).toStdString(); }

QString Tr(const UserMessage& message) { return QString::fromStdString(message.Render(TrUtf8)); }

}  // namespace vumo::qt
