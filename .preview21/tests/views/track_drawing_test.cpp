#include "views/track_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/recording_surface.h"
#include "views/pacing.h"

namespace vumo {
namespace {

using testing::DrawOp;
using testing::RecordingPump;
using testing::RecordingSurface;

// Projected steps of 0.48 cm across and ±0.6 cm in depth per cm of path: directions with
// sinθ = 0.8, |cosθ| = 0.6, |cosφ| = 0.6, sinφ = 0.8.
Direction Flight(double cosTheta, double cosPhi) { return {0.8, cosTheta, cosPhi, 0.8}; }

struct ExitCase {
  const char* what;
  double x, z;  // current point, cm
  double cosTheta, cosPhi;
  double xEnd, zEnd;  // where the path leaves the view, worked out by hand
  friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.what; }
};

class ViewExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ViewExit, ReachesTheEdgeOnItsPath) {
  const ExitCase& c = GetParam();
  const Direction flight = Flight(c.cosTheta, c.cosPhi);
  // A candidate point 50 cm along the path, well outside the slab.
  const double xNext = c.x + 50 * flight.sinTheta * flight.cosPhi;
  const double zNext = c.z + 50 * flight.cosTheta;
  const ProjectedPoint end = ViewExitPoint(c.x, c.z, xNext, zNext, flight);
  EXPECT_NEAR(end.x, c.xEnd, 1e-12);
  EXPECT_NEAR(end.z, c.zEnd, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, ViewExit,
    ::testing::Values(
        // Down and to the right: 20 cm of depth to the bottom is 16 cm across.
        ExitCase{"down right, bottom", 0, 10, 0.6, 0.6, 16, 30},
        ExitCase{"down right, right edge", 10, 10, 0.6, 0.6, 25, 28.75},
        // Back-scattered, up and to the right: 25 cm up to the top is 20 cm across.
        ExitCase{"up right, top", 0, 5, -0.6, 0.6, 20, -20},
        ExitCase{"up right, right edge", 10, 5, -0.6, 0.6, 25, -13.75},
        ExitCase{"up left, top", 0, 5, -0.6, -0.6, -20, -20},
        ExitCase{"up left, left edge", -10, 5, -0.6, -0.6, -25, -13.75},
        ExitCase{"down left, bottom", 0, 10, 0.6, -0.6, -16, 30},
        ExitCase{"down left, left edge", -10, 10, 0.6, -0.6, -25, 28.75},
        // Exactly on a corner: the top edge is taken.
        ExitCase{"up right, corner", 5, 5, -0.6, 0.6, 25, -20}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DrawFlightSegment, PrimaryFromTheFocusScatteredFromItsPoint) {
  RecordingSurface view;
  PhotonState photon;
  photon.x = 3;
  photon.z = 0;
  DrawFlightSegment(view, photon, 4, 7.5);
  photon.kind = PhotonKind::Scattered;
  photon.trackColour = palette::LightGreen;
  photon.x = 4;
  photon.z = 7.5;
  DrawFlightSegment(view, photon, -2, 1.25);

  ASSERT_EQ(view.ops.size(), 2u);
  const DrawOp& primary = view.ops[0];
  EXPECT_EQ(primary.kind, DrawOp::Line);
  EXPECT_EQ(primary.x1, 0);
  EXPECT_EQ(primary.y1, -8000);
  EXPECT_EQ(primary.x2, 400);
  EXPECT_EQ(primary.y2, 750);
  EXPECT_EQ(primary.colour, palette::LightRed);
  const DrawOp& scattered = view.ops[1];
  EXPECT_EQ(scattered.x1, 400);
  EXPECT_EQ(scattered.y1, 750);
  EXPECT_EQ(scattered.x2, -200);
  EXPECT_EQ(scattered.y2, 125);
  EXPECT_EQ(scattered.colour, palette::LightGreen);
}

TEST(DrawExitSegment, FromTheCurrentPointToTheEdgeInTheTrackColour) {
  RecordingSurface view;
  PhotonState photon;
  photon.x = 0;
  photon.z = 5;
  photon.kind = PhotonKind::Scattered;
  photon.trackColour = palette::LightMagenta;
  const Direction flight = Flight(-0.6, 0.6);
  DrawExitSegment(view, photon, flight, 24, -25);
  ASSERT_EQ(view.ops.size(), 1u);
  const DrawOp& line = view.ops[0];
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(line.y1, 500);
  EXPECT_NEAR(line.x2, 2000, 1e-9);
  EXPECT_NEAR(line.y2, -2000, 1e-9);
  EXPECT_EQ(line.colour, palette::LightMagenta);
}

// Deep in a slab of absurd depth the current point and the exit point lie millions of cm
// away; the surface still gets bounded, finite coordinates.
TEST(DrawExitSegment, FarPointsReachTheSurfaceBounded) {
  RecordingSurface view;
  PhotonState photon;
  photon.x = 14.9;
  photon.z = 1e7;
  photon.kind = PhotonKind::Scattered;
  const Direction flight{0.6, 0.8, 0.6, 0.8};
  DrawExitSegment(view, photon, flight, 14.9 + 10 * 0.36, 1e7 + 8);
  DrawFlightSegment(view, photon, 14, 1e300);
  ASSERT_EQ(view.ops.size(), 2u);
  for (const DrawOp& op : view.ops) {
    for (double v : {op.x1, op.y1, op.x2, op.y2}) {
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_LE(std::fabs(v), 1e6);
    }
  }
}

// The pause's passes first, then waits for events until 0.1 s have passed since it
// began: none if the yields took that long, and again after a wait that an event ended
// early.
class EarlyWakingPump : public RecordingPump {
 public:
  void WaitForEvents(double wait) override { RecordingPump::WaitForEvents(std::min(wait, 0.04)); }
};

TEST(SlowMotionPause, TwentyThousandYieldsThenWaitsForTheRestOfATenthOfASecond) {
  struct Case {
    double secondsPerYield;
    std::vector<double> waits;
  };
  for (const Case& c : {Case{0, {0.1}}, Case{2.5e-6, {0.05}}, Case{6e-6, {}}, Case{1e-3, {}}}) {
    SCOPED_TRACE(c.secondsPerYield);
    RecordingPump pump;
    pump.seconds = 3.7;
    pump.secondsPerYield = c.secondsPerYield;
    SlowMotionPause(pump);
    EXPECT_EQ(pump.yields, 20000);
    ASSERT_EQ(pump.waits.size(), c.waits.size());
    for (std::size_t i = 0; i < c.waits.size(); ++i) EXPECT_NEAR(pump.waits[i], c.waits[i], 1e-9);
  }
  EarlyWakingPump woken;
  SlowMotionPause(woken);
  EXPECT_EQ(woken.yields, 20000);
  ASSERT_EQ(woken.waits.size(), 3u);
  EXPECT_NEAR(woken.waits[2], 0.02, 1e-9);
  EXPECT_GE(woken.seconds, 0.1);
}

}  // namespace
}  // namespace vumo
