/*
 * Builds the messages shown to the user and measures text in characters instead of bytes. A
 * message is a tree: Render translates its template, then renders each part into its place, while
 * plain values skip both steps. The character functions all step through DecodeUtf8, so they cut
 * and count alike, even on ill-formed bytes.
 */
#include "data/user_text.h"

#include <cmath>

#include "data/char_conversion.h"

namespace vumo {

// The value_ flag makes Render return early, so a "%1" inside a file name stays literal.
UserMessage UserMessage::Value(std::string value) {
  UserMessage message(std::string_view{});
  message.text_ = std::move(value);
  message.value_ = true;
  return message;
}

UserMessage UserMessage::Number(double value) {
  // The digits of a number this small (9.99989e-321 for 1e-320, a subnormal) say nothing
  // to the reader; no quantity the program shows is meant so.
  if (std::fabs(value) < 1e-300) value = 0;
  char buffer[64];
  const auto result = WriteGeneral(buffer, buffer + sizeof buffer, value, 6);
  return Value(std::string(buffer, result.ptr));
}

// C0, C1 and F5 to FF are refused as leads: they could only begin overlong forms or codes above
// 10FFFF. c may be overwritten even when 0 is returned.
int DecodeUtf8(std::string_view text, char32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  int length;
  char32_t least;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < static_cast<std::size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E3 81 82 gives 3, then 0xC1, then 0x3042.
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 0x800) and surrogates.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

namespace {

// The bytes of the character at the start of text: a byte that starts no well-formed
// sequence is a character of its own.
std::size_t CharacterBytes(std::string_view text) {
  char32_t c;
  const int length = DecodeUtf8(text, c);
  return length == 0 ? 1 : static_cast<std::size_t>(length);
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(CharacterBytes(text));
  return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t characters) {
  std::size_t bytes = 0;
  for (; characters > 0 && bytes < text.size(); --characters)
    bytes += CharacterBytes(text.substr(bytes));
  return text.substr(0, bytes);
}

std::string Abbreviated(std::string_view value, std::size_t characters) {
  const std::string_view shown = FirstCharacters(value, characters);
  // Equal byte sizes mean nothing was cut, so exactly `characters` characters get no "…".
  return shown.size() == value.size() ? std::string(value) : std::string(shown) + "…";
}

std::string UserMessage::Render(const TranslateText& localise) const {
  if (value_) return text_;
  const std::string text = localise(text_.c_str());
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const std::size_t place = static_cast<std::size_t>(next - '1');
    if (text[i] == '%' && next >= '1' && next <= '9' && place < parts_.size()) {
      // Inserted text is not scanned again; a place without a part stays as written.
      shown += parts_[place].Render(localise);
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

}  // namespace vumo
