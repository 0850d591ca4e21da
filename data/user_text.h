// Texts the user reads. They are written in Japanese, the program's own language, and the
// window shows them in the language it was started in. VUMO_TEXT marks such a text for the
// translation tools (lupdate, told that VUMO_TEXT is an id-based QT_TRID_NOOP, collects
// each marked text as the id of one translation) and leaves it as it is. A marked text
// holds no double quote, which lupdate would write unescaped into the id's attribute;
// quotes around a file name belong to the value put into the message.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#define VUMO_TEXT(japanese) japanese

namespace vumo {

// A marked text in the user's language. The core has no translations of its own: the
// window hands it one that looks the texts up; the batch tool keeps the Japanese.
using TranslateText = std::function<std::string(const char* japanese)>;

inline std::string Untranslated(const char* japanese) { return japanese; }

// A message for the user: a marked text whose places %1 … %9 are filled by its parts, each
// a value shown as it is (a number, a file name) or a message of its own. A translation
// may put the places in another order.
class UserMessage {
 public:
  // A marked text with nothing to fill in.
  UserMessage(const char* text) : text_(text) {}  // NOLINT: a text is a message
  UserMessage(std::string_view text) : text_(text) {}  // NOLINT
  UserMessage(const std::string& text) : text_(text) {}  // NOLINT
  UserMessage(const char* text, std::vector<UserMessage> parts)
      : text_(text), parts_(std::move(parts)) {}

  // Shown as it is in every language.
  static UserMessage Value(std::string value);
  // A number as a person would type it back, six digits at most; 0 below 1e-300.
  static UserMessage Number(double value);

  std::string Render(const TranslateText& localise) const;
  // In Japanese.
  std::string Japanese() const { return Render(Untranslated); }

 private:
  std::string text_;
  std::vector<UserMessage> parts_;
  bool value_ = false;
};

// The length of the well-formed UTF-8 sequence at the start of text (not empty) and its
// code point, or 0 for a byte that does not start one.
int DecodeUtf8(std::string_view text, char32_t& c);

// The characters of text: a well-formed UTF-8 sequence counts once, so does each byte of
// an ill-formed one.
std::size_t CharacterCount(std::string_view text);

// The first `characters` characters of text, cut between characters, never inside one.
std::string_view FirstCharacters(std::string_view text, std::size_t characters);

// How much of a value a message quotes: a longer one is cut to this many characters and
// "…" follows.
inline constexpr std::size_t kQuotedCharacters = 64;
std::string Abbreviated(std::string_view value, std::size_t characters = kQuotedCharacters);

// What the program will not take, and why: a data file that cannot be used, or conditions
// for which the spectrum is undefined. The message names what is refused and the place (a
// data file's row or number position, the value typed); file is the data file at fault,
// empty when the user's conditions are refused. what() gives the message in Japanese.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(UserMessage message, std::string file = {})
      : std::runtime_error(message.Japanese()), message_(std::move(message)), file_(std::move(file)) {}
  const UserMessage& message() const { return message_; }
  const std::string& file() const { return file_; }

 private:
  UserMessage message_;
  std::string file_;
};

}  // namespace vumo
