/*
 * Reads the system clock as local hours, minutes and seconds, and parses the same three fields
 * from fixed-width text.
 */
#include "data/time_of_day.h"

#include <charconv>
#include <ctime>

namespace vumo {

LocalTime SystemTimeOfDay::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  int fields[3];
  for (int i = 0; i < 3; ++i) {
    // Fields start at offsets 0, 3 and 6: "09:41:07" gives 9, 41 and 7.
    const char* first = text.data() + 3 * i;
    const auto [end, error] = std::from_chars(first, first + 2, fields[i]);
    if (error != std::errc{} || end != first + 2) return std::nullopt;
  }
  // from_chars accepts a minus sign, so "-5" passes the width check above.
  if (fields[0] < 0 || fields[1] < 0 || fields[2] < 0 || fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  return LocalTime{fields[0], fields[1], fields[2]};
}

}  // namespace vumo
