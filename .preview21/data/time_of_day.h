// The local time of day, which seeds the random number generator. Behind an interface
// so that tests and the batch tool can fix it.
#pragma once

#include <optional>
#include <string_view>

namespace vumo {

struct LocalTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

class TimeOfDay {
 public:
  virtual ~TimeOfDay() = default;
  virtual LocalTime Now() = 0;
};

class SystemTimeOfDay final : public TimeOfDay {
 public:
  LocalTime Now() override;
};

class FixedTimeOfDay final : public TimeOfDay {
 public:
  explicit FixedTimeOfDay(LocalTime time) : time_(time) {}
  LocalTime Now() override { return time_; }

 private:
  LocalTime time_;
};

// "HH:MM:SS" on a 24-hour clock; nothing for any other text.
std::optional<LocalTime> ParseLocalTime(std::string_view text);

}  // namespace vumo
