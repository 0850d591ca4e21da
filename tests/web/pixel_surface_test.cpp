// The page's drawing surface puts its frames back from overlays, leaves out the history's
// opening beam edges and copies back only the frame's pixels that were drawn over: it must
// leave exactly the pixels of drawing every picture again, at device pixel ratios 1 and 2,
// on the same seeded runs with Start, Clear and Reset pressed inside yields.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/web/pixel_surface.h"
#include "support/drawing_scenario.h"
#include "views/projection_frame.h"

namespace vumo::web::testing {
namespace {

using vumo::testing::kScenarioSlabs;
using vumo::testing::RecordedPlatform;
using vumo::testing::RunDrawingScenario;

// A text as the page's fonts write one: opaque where a glyph touches, with holes between,
// and an overhang to the left of its place.
TextStamp BlockText(std::string_view text, int colour) {
  TextStamp stamp{static_cast<int>(6 * text.size()) + 2, 9, 1, {}};
  stamp.pixels.resize(static_cast<std::size_t>(stamp.width * stamp.height));
  for (int y = 0; y < stamp.height; ++y)
    for (int x = 0; x < stamp.width; ++x) {
      const int glyph =
          text[static_cast<std::size_t>(std::min(x / 6, static_cast<int>(text.size()) - 1))];
      stamp.pixels[static_cast<std::size_t>(y * stamp.width + x)] =
          (x + y + glyph) % 3 == 0 ? 0 : CanvasRgba(palette::Rgb(colour));
    }
  return stamp;
}

// Every operation handed on, every fixed picture drawn again through them.
class PlainDrawing final : public DrawingSurface {
 public:
  explicit PlainDrawing(PixelSurface& surface) : surface_(surface) {}
  void Clear() override { surface_.Clear(); }
  void SetPenWidth(int pixels) override { surface_.SetPenWidth(pixels); }
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override {
    surface_.DrawLine(x1, y1, x2, y2, colour);
  }
  void DrawRect(double x1, double y1, double x2, double y2, int colour) override {
    surface_.DrawRect(x1, y1, x2, y2, colour);
  }
  void FillRect(double x1, double y1, double x2, double y2, int colour) override {
    surface_.FillRect(x1, y1, x2, y2, colour);
  }
  void DrawText(double x, double y, std::string_view text, int colour) override {
    surface_.DrawText(x, y, text, colour);
  }

 private:
  PixelSurface& surface_;
};

// Where the two surfaces' pixels differ first, and how many do; empty when none.
std::string Difference(const PixelSurface& a, const PixelSurface& b) {
  const std::size_t size =
      static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
  const auto differs = std::mismatch(a.pixels(), a.pixels() + size, b.pixels()).first;
  if (differs == a.pixels() + size) return "";
  const std::ptrdiff_t first = differs - a.pixels();
  std::ptrdiff_t count = 0;
  for (std::size_t i = 0; i < size; ++i) count += a.pixels()[i] != b.pixels()[i];
  return "first at " + std::to_string(first % a.width()) + ", " +
         std::to_string(first / a.width()) + " of " + std::to_string(count);
}

// The canvas: what the page has been given of a surface, the changed pixels at each frame.
struct Canvas {
  explicit Canvas(const PixelSurface& surface)
      : width(surface.width()),
        pixels(surface.pixels(), surface.pixels() + surface.width() * surface.height()) {}
  void Present(PixelSurface& surface) {
    const PixelBox box = surface.TakeChanged();
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        pixels[static_cast<std::size_t>(y * width + x)] = surface.pixels()[y * width + x];
  }
  int width;
  std::vector<Rgba> pixels;
};

// The page's three surfaces at the pixels a 1600 × 1000 window gives them.
struct PageSurfaces {
  PageSurfaces(int density, bool plain)
      : left(588 * density, 588 * density, kViewUnits, MakeRgba(64, 64, 64), BlockText),
        right(588 * density, 588 * density, kViewUnits, MakeRgba(64, 64, 64), BlockText),
        graph(density == 1 ? 394 : 787, density == 1 ? 305 : 609, kGraphUnits,
              MakeRgba(192, 192, 192), BlockText),
        platform(plain ? static_cast<DrawingSurface&>(plainLeft) : left,
                 plain ? static_cast<DrawingSurface&>(plainRight) : right,
                 plain ? static_cast<DrawingSurface&>(plainGraph) : graph) {}
  PixelSurface left, right, graph;
  PlainDrawing plainLeft{left}, plainRight{right}, plainGraph{graph};
  RecordedPlatform platform;
};

TEST(PageSurface, LeavesThePixelsOfDrawingEveryPictureAgain) {
  for (int density : {1, 2}) {
    for (const auto& [slab, nextSlab] : kScenarioSlabs) {
      SCOPED_TRACE(::testing::Message() << "density " << density << ", slab " << slab);
      auto fast = std::make_unique<PageSurfaces>(density, false);
      auto plain = std::make_unique<PageSurfaces>(density, true);
      RunDrawingScenario(fast->platform, slab, nextSlab);
      RunDrawingScenario(plain->platform, slab, nextSlab);
      ASSERT_GT(fast->platform.events.yields, 30001);
      EXPECT_EQ(fast->platform.events.yields, plain->platform.events.yields);
      for (auto [a, b, name] : {std::tuple{&fast->left, &plain->left, "left"},
                                std::tuple{&fast->right, &plain->right, "right"},
                                std::tuple{&fast->graph, &plain->graph, "graph"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Difference(*a, *b), "");
      }
    }
  }
}

// One operation between two redraws of a view's frame, on a surface of the views' pixels
// at a density of 2, against the frame drawn again each time.
TEST(PageSurface, PutsBackTheFramePixelsThatEachOperationCovered) {
  const std::pair<const char*, std::function<void(DrawingSurface&)>> operations[] = {
      {"a fill over the whole view",
       [](DrawingSurface& s) { s.FillRect(-2500, -2000, 2500, 3000, palette::Grey); }},
      {"fills over the whole view, more of the frame's pixels than the surface notes",
       [](DrawingSurface& s) {
         for (int colour = 1; colour <= 12; ++colour) s.FillRect(-2500, -2000, 2500, 3000, colour);
       }},
      {"a level line along the slab's top",
       [](DrawingSurface& s) { s.DrawLine(-2500, 0, 2500, 0, palette::LightGreen); }},
      {"an upright line along the depth scale",
       [](DrawingSurface& s) { s.DrawLine(-2450, -2000, -2450, 3000, palette::LightMagenta); }},
      {"a track across a beam edge and the slab",
       [](DrawingSurface& s) { s.DrawLine(-2000, -1400, 1500, 900, palette::LightRed); }},
      {"a track from the focus along a beam edge",
       [](DrawingSurface& s) {
         DrawBeamEdges(s);
         s.DrawLine(0, kFocusY, 300, 0, palette::LightGreen);
       }},
      {"a wide pen across the frame",
       [](DrawingSurface& s) {
         s.SetPenWidth(2);
         s.DrawLine(-2500, -1000, 2500, 1200, palette::Black);
       }},
      {"a text over a scale label",
       [](DrawingSurface& s) { s.DrawText(-2310, -1110, "XXXXXX", palette::LightGreen); }},
      {"a Clear", [](DrawingSurface& s) { s.Clear(); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    PixelSurface fast(1176, 1176, kViewUnits, MakeRgba(64, 64, 64), BlockText);
    PixelSurface plain(1176, 1176, kViewUnits, MakeRgba(64, 64, 64), BlockText);
    PlainDrawing plainDrawing(plain);
    Canvas canvas(fast);
    for (DrawingSurface* surface :
         {static_cast<DrawingSurface*>(&fast), static_cast<DrawingSurface*>(&plainDrawing)}) {
      RedrawViewFrame(*surface, 5);
      canvas.Present(fast);
      DrawBeamEdges(*surface);  // a history's opening, left out on the fast surface
      canvas.Present(fast);
      operation(*surface);
      canvas.Present(fast);
      RedrawViewFrame(*surface, 5);
      canvas.Present(fast);
    }
    EXPECT_EQ(Difference(fast, plain), "");
    EXPECT_TRUE(std::equal(canvas.pixels.begin(), canvas.pixels.end(), fast.pixels())) << "shown";
  }
}

}  // namespace
}  // namespace vumo::web::testing
