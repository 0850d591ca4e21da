#include "data/user_text.h"

#include "data/char_conversion.h"

namespace vumo {

UserMessage UserMessage::Value(std::string value) {
  UserMessage message(std::string_view{});
  message.text_ = std::move(value);
  message.value_ = true;
  return message;
}

UserMessage UserMessage::Number(double value) {
  char buffer[64];
  const auto result = WriteGeneral(buffer, buffer + sizeof buffer, value, 6);
  return Value(std::string(buffer, result.ptr));
}

std::string UserMessage::Render(const TranslateText& localise) const {
  if (value_) return text_;
  const std::string text = localise(text_.c_str());
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const std::size_t place = static_cast<std::size_t>(next - '1');
    if (text[i] == '%' && next >= '1' && next <= '9' && place < parts_.size()) {
      shown += parts_[place].Render(localise);
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

}  // namespace vumo
