// Messages rendered in Japanese and through a translation: places filled by values and by
// messages of their own, in the order the language puts them.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "data/user_text.h"

namespace vumo {
namespace {

const UserMessage kFilters("アルミニウム %1 mm、銅 %2 mm",
                           {UserMessage::Value("3.5"), UserMessage::Value("0")});
const UserMessage kRefusal("フィルタ（%1）を透過する %2 keV 以上の光子がありません。",
                           {kFilters, UserMessage::Value("5")});

TEST(UserMessage, RendersInJapaneseWithEveryPlaceFilled) {
  EXPECT_EQ(kRefusal.Japanese(),
            "フィルタ（アルミニウム 3.5 mm、銅 0 mm）を透過する 5 keV 以上の光子がありません。");
  // A place used twice, a percent sign that is not a place, and a place with nothing to
  // fill it, left as written.
  const UserMessage message("%1 kV: %2 % / %1 kV %3",
                            {UserMessage::Value("4"), UserMessage::Value("9")});
  EXPECT_EQ(message.Japanese(), "4 kV: 9 % / 4 kV %3");
}

TEST(UserMessage, ATranslationMayReorderThePlacesAndNeverTouchesValues) {
  const std::map<std::string, std::string> english = {
      {"アルミニウム %1 mm、銅 %2 mm", "Cu %2 mm, Al %1 mm"},
      {"フィルタ（%1）を透過する %2 keV 以上の光子がありません。",
       "No photons of %2 keV or more pass the filters (%1)."},
      {"3.5", "should never be looked up"}};
  const TranslateText localise = [&](const char* japanese) {
    const auto found = english.find(japanese);
    return found == english.end() ? std::string(japanese) : found->second;
  };
  EXPECT_EQ(kRefusal.Render(localise),
            "No photons of 5 keV or more pass the filters (Cu 0 mm, Al 3.5 mm).");
}

// Six significant digits at most, no trailing zeros; an exponent for very large or small ones.
TEST(UserMessage, ShowsANumberAsItWouldBeTypedBack) {
  const std::pair<double, const char*> cases[] = {
      {5, "5"}, {0.5, "0.5"}, {149.5, "149.5"}, {-0.25, "-0.25"}, {1.0 / 3, "0.333333"},
      {1e6, "1e+06"}, {123456789, "1.23457e+08"}, {1e306, "1e+306"}, {1e-5, "1e-05"},
      {1e-300, "1e-300"}, {9.9e-301, "0"}, {1e-320, "0"}, {-1e-310, "0"},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(UserMessage::Number(value).Japanese(), shown);
}

// Values are quoted by characters, never cut inside one: Japanese text, a four-byte
// character and bytes that are no UTF-8 at all.
TEST(Abbreviated, CutsAtSixtyFourCharactersBetweenCharacters) {
  // text `times` times between before and after, built by appending (GCC 12 warns
  // wrongly on a literal added to a string).
  const auto repeat = [](std::string_view text, int times, std::string_view before = "",
                         std::string_view after = "") {
    std::string repeated(before);
    for (int i = 0; i < times; ++i) repeated.append(text);
    return repeated.append(after);
  };
  const struct {
    std::string value, shown;
  } cases[] = {
      {"100", "100"},
      {repeat("7", 64), repeat("7", 64)},
      {repeat("7", 10'000), repeat("7", 64, "", "…")},
      {repeat("数", 64), repeat("数", 64)},
      {repeat("数", 65), repeat("数", 64, "", "…")},
      {repeat("😀", 70, "a"), repeat("😀", 63, "a", "…")},
      {repeat("\xff", 65), repeat("\xff", 64, "", "…")},
      {repeat("数", 63, "", "\xE6\x95"), repeat("数", 63, "", "\xE6…")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 20));
    EXPECT_EQ(Abbreviated(c.value), c.shown);
  }
  EXPECT_EQ(CharacterCount(repeat("数", 65)), 65u);
  EXPECT_EQ(CharacterCount("\xE6\x95"), 2u);  // an unfinished character: two stray bytes
}

}  // namespace
}  // namespace vumo
