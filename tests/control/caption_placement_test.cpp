#include "app/control/caption_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace vumo {
namespace {

// A box at (100, 50), 60 × 21 pixels; its caption 40 × 15 on the left, its unit on the right.
TEST(BesidePlace, TheGapAwayOnEitherSideAndCentredWithTheHalfPixelTowardZero) {
  const PixelRect box{100, 50, 60, 21};
  struct Case {
    Place place;
    int width, height;
    double scale;
    PixelPoint at;
  };
  const Case cases[] = {
      {Place::LeftOf, 40, 15, 1, {56, 53}},       {Place::RightOf, 40, 15, 1, {164, 53}},
      {Place::LeftOf, 40, 16, 1, {56, 52}},        // 5 pixels taller: 2 above
      {Place::RightOf, 40, 26, 1, {164, 48}},      // the box 5 pixels shorter: the unit 2 above it
      {Place::LeftOf, 40, 15, 1.5, {54, 53}},      // a gap of 6
      {Place::RightOf, 40, 15, 0.625, {163, 53}},  // 2.5 rounds to 3
  };
  for (const Case& c : cases) {
    const PixelPoint at = BesidePlace(c.place, box, c.width, c.height, c.scale);
    EXPECT_EQ(at.x, c.at.x) << c.width << "x" << c.height << " at " << c.scale;
    EXPECT_EQ(at.y, c.at.y) << c.width << "x" << c.height << " at " << c.scale;
  }
}

TEST(FontPixels, PointsAtNinetySixToTheInchRoundedToTheNearest) {
  EXPECT_EQ(FontPixels({.points = 14.25}, 1), 19);
  EXPECT_EQ(FontPixels({.points = 9.375}, 1), 13);     // 12.5
  EXPECT_EQ(FontPixels({.points = 14.25}, 0.75), 14);  // 14.25
  EXPECT_EQ(FontPixels({.points = 9}, 1.25), 15);
}

// A caption at x = 1214 twips with 1502 twips to its frame: the edges at 80.9 and 181.1
// pixels give 181 - 80 - 1 = 100 pixels of room, where the room rounded alone would give 99.
TEST(CaptionFontPixels, APixelSmallerAtATimeUntilItFitsButNoSmallerThanEight) {
  ControlRow row{.name = "Caption", .kind = Kind::Label, .text = "", .x = 1214, .room = 1502};
  row.font.points = 14.25;  // 19 pixels
  std::vector<int> asked;
  const auto widthOf = [&](double perPixel) {
    return [&asked, perPixel](int pixels) {
      asked.push_back(pixels);
      return perPixel * pixels;
    };
  };
  EXPECT_EQ(CaptionFontPixels(row, 1, widthOf(5)), 19);  // 95 pixels fit at once
  EXPECT_EQ(asked, std::vector<int>{19});
  asked.clear();
  EXPECT_EQ(CaptionFontPixels(row, 1, widthOf(6.25)), 16);  // exactly 100 still fits
  EXPECT_EQ(asked, (std::vector<int>{19, 18, 17, 16}));
  asked.clear();
  EXPECT_EQ(CaptionFontPixels(row, 1, widthOf(1000)), kSmallestCaptionPixels);
  EXPECT_EQ(asked.back(), 9) << "the smallest size is kept without measuring it";
  asked.clear();
  // At 0.8: 64.7 and 144.9 pixels, 79 of room; the font starts at 15.
  EXPECT_EQ(CaptionFontPixels(row, 0.8, widthOf(6.25)), 12);
  EXPECT_EQ(asked.front(), 15);

  // Without room the font keeps its size, unmeasured.
  row.room = 0;
  asked.clear();
  EXPECT_EQ(CaptionFontPixels(row, 1, widthOf(1000)), 19);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace vumo
