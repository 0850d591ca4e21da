// Photon histories per second at the window's default conditions (100 kV, 2.5 mm inherent
// and 1 mm added aluminium, no copper, a 20 cm slab), one left and one right history per
// iteration: once on a window that discards every drawing, caption and yield, so that
// only the physics and the interface calls are timed, and once with both views and the
// graph rasterised into images of the window's pixel sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/control/headless_platform.h"
#include "app/control/program_state.h"
#include "data/physics_data_reader.h"
#include "spectrum/spectrum.h"
#include "transport/history.h"
#include "views/projection_frame.h"

namespace {

using namespace vumo;

// Counts lines (the track segments are among them) and draws nothing.
class LineCountingSurface : public DrawingSurface {
 public:
  void Clear() override {}
  void SetPenWidth(int) override {}
  void DrawLine(double, double, double, double, int) override { ++lines; }
  void DrawRect(double, double, double, double, int) override {}
  void FillRect(double, double, double, double, int) override {}
  void DrawText(double, double, std::string_view, int) override {}
  long lines = 0;
};

// A software rasteriser of lines and rectangles into a 32-bit image: logical units are
// mapped linearly onto the pixels, lines are clipped to the image and stepped pixel by
// pixel, a pen of 2 adds a neighbouring line. Text needs a font and is left out.
class RasterSurface : public DrawingSurface {
 public:
  RasterSurface(int width, int height, double left, double top, double unitsWide, double unitsHigh)
      : width_(width), height_(height), left_(left), top_(top),
        scaleX_(width / unitsWide), scaleY_(height / unitsHigh), pixels_(std::size_t(width) * height) {
    Clear();
  }
  void Clear() override { std::fill(pixels_.begin(), pixels_.end(), 0xff404040u); }
  void SetPenWidth(int pixels) override { pen_ = pixels; }
  void DrawLine(double x1, double y1, double x2, double y2, int colour) override {
    ++lines;
    Stroke(x1, y1, x2, y2, colour);
  }
  void DrawRect(double x1, double y1, double x2, double y2, int colour) override {
    Stroke(x1, y1, x2, y1, colour);
    Stroke(x2, y1, x2, y2, colour);
    Stroke(x2, y2, x1, y2, colour);
    Stroke(x1, y2, x1, y1, colour);
  }
  void FillRect(double x1, double y1, double x2, double y2, int colour) override {
    const int left = std::clamp(static_cast<int>(std::floor(std::min(PixelX(x1), PixelX(x2)))), 0, width_);
    const int right = std::clamp(static_cast<int>(std::ceil(std::max(PixelX(x1), PixelX(x2)))), 0, width_);
    const int top = std::clamp(static_cast<int>(std::floor(std::min(PixelY(y1), PixelY(y2)))), 0, height_);
    const int bottom = std::clamp(static_cast<int>(std::ceil(std::max(PixelY(y1), PixelY(y2)))), 0, height_);
    for (int y = top; y < bottom; ++y)
      std::fill(&pixels_[std::size_t(y) * width_ + left], &pixels_[std::size_t(y) * width_ + right], kPalette[colour]);
  }
  void DrawText(double, double, std::string_view, int) override {}
  long lines = 0;

 private:
  static constexpr std::array<std::uint32_t, 16> kPalette{
      0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080, 0xff808000, 0xffc0c0c0,
      0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff, 0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff};

  void Stroke(double x1, double y1, double x2, double y2, int colour) {
    const double px1 = PixelX(x1), py1 = PixelY(y1), px2 = PixelX(x2), py2 = PixelY(y2);
    Line(px1, py1, px2, py2, colour);
    if (pen_ >= 2) {
      const bool steep = std::fabs(py2 - py1) > std::fabs(px2 - px1);
      Line(px1 + (steep ? 1 : 0), py1 + (steep ? 0 : 1), px2 + (steep ? 1 : 0), py2 + (steep ? 0 : 1), colour);
    }
  }

  double PixelX(double x) const { return (x - left_) * scaleX_; }
  double PixelY(double y) const { return (y - top_) * scaleY_; }

  // Liang–Barsky clipping to the image, then one pixel per step of the longer axis.
  void Line(double x1, double y1, double x2, double y2, int colour) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
      return true;
    };
    const double right = width_ - 1e-9, bottom = height_ - 1e-9;
    if (!clip(-dx, x1) || !clip(dx, right - x1) || !clip(-dy, y1) || !clip(dy, bottom - y1)) return;
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy, bx = x1 + t1 * dx, by = y1 + t1 * dy;
    const int steps = static_cast<int>(std::max(std::fabs(bx - ax), std::fabs(by - ay))) + 1;
    const double sx = (bx - ax) / steps, sy = (by - ay) / steps;
    double x = ax, y = ay;
    for (int i = 0; i <= steps; ++i, x += sx, y += sy) {
      // The running sum may round a hair past the clipped end.
      const int column = std::clamp(static_cast<int>(x), 0, width_ - 1);
      const int row = std::clamp(static_cast<int>(y), 0, height_ - 1);
      pixels_[std::size_t(row) * width_ + column] = kPalette[colour];
    }
  }

  int width_, height_;
  double left_, top_, scaleX_, scaleY_;
  int pen_ = 1;
  std::vector<std::uint32_t> pixels_;
};

class DiscardingPanel : public ControlPanel {
 public:
  std::string Text(TextBox) override { return {}; }
  void SetText(TextBox, std::string_view) override {}
  void SetTextEnabled(TextBox, bool) override {}
  void SetCaption(Label, std::string_view caption) override { benchmark::DoNotOptimize(caption.data()); }
  bool IsTicked(CheckBox) override { return false; }
  void SetTicked(CheckBox, bool) override {}
  void SetCheckEnabled(CheckBox, bool) override {}
};

// Lines of a history that are not track segments: the beam edges and the frame redraw.
long FixedLinesPerHistory() {
  LineCountingSurface surface;
  DrawBeamEdges(surface);
  RedrawViewFrame(surface, 20);
  return surface.lines;
}

template <class Surface>
void RunPairs(benchmark::State& bench, Surface left, Surface right, Surface graph) {
  DiscardingPanel panel;
  IdlePump events;
  CollectedMessages messages;
  FixedTimeOfDay clock({12, 0, 0});
  ProgramState state(Platform{left, right, graph, panel, events, messages, clock});
  state.Pi = 3.141592;
  state.random.SeedRandom(clock);
  state.tables = LoadPhysicsTables(VUMO_PHYSICS_DATA_DIR);
  const HistoryConditions conditions{
      std::make_shared<const SpectrumTables>(ComputeSpectrumTables(state.tables, 100, {0.25, 0.1, 0})), 20};
  state.PhantomThickness = conditions.PhantomThickness;

  for (auto _ : bench) {
    RunSpectrumPhoton(state.LeftHistory(), state.Graph(), conditions);
    RunEffectivePhoton(state.RightHistory(), conditions);
  }
  bench.SetItemsProcessed(2 * bench.iterations());
  // Every flight draws one segment (an in-slab line or the exit line), except an exit whose
  // direction has an exactly zero factor, which does not occur at these conditions.
  const double pairs = static_cast<double>(bench.iterations());
  const auto flightsPerHistory = [&](const Surface& view) {
    return (static_cast<double>(view.lines) - pairs * FixedLinesPerHistory()) / pairs;
  };
  bench.counters["flights_left"] = flightsPerHistory(left);
  bench.counters["flights_right"] = flightsPerHistory(right);
}

void BM_HistoriesDiscarding(benchmark::State& bench) {
  RunPairs(bench, LineCountingSurface(), LineCountingSurface(), LineCountingSurface());
}
BENCHMARK(BM_HistoriesDiscarding);

void BM_HistoriesRasterised(benchmark::State& bench) {
  // Views: 581 × 581 pixels for 5000 × 5000 units from (−2500, −2000); graph: 389 × 301
  // pixels for 6000 × 2500 units.
  const RasterSurface view(581, 581, -2500, -2000, 5000, 5000);
  RunPairs(bench, view, view, RasterSurface(389, 301, 0, 0, 6000, 2500));
}
BENCHMARK(BM_HistoriesRasterised);

}  // namespace

BENCHMARK_MAIN();
