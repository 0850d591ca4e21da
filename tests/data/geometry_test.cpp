#include "data/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vumo {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The next double outward from a face: below the entrance surface and the faces at −15,
// above the others.
double Outward(double face, bool downward) { return std::nextafter(face, downward ? -kInfinity : kInfinity); }

struct FaceCase {
  const char* face;
  double x, y, z;  // a point exactly on the face, its other coordinates inside
};

// Every face belongs to the slab; the next double outward does not.
TEST(InsideSlab, EveryFaceIsInsideAndTheNextDoubleOutwardIsNot) {
  for (double thickness : {20.0, 0.3, 35.0}) {
    const double middle = thickness / 2;
    const FaceCase faces[] = {
        {"x = 15", 15, 3, middle},   {"x = -15", -15, -3, middle},
        {"y = 15", -2, 15, middle},  {"y = -15", 2, -15, middle},
        {"entrance z = 0", 4, 4, 0}, {"back z = thickness", -4, 4, thickness},
    };
    for (const FaceCase& f : faces) {
      SCOPED_TRACE(testing::Message() << f.face << ", " << thickness << " cm");
      EXPECT_TRUE(InsideSlab(f.x, f.y, f.z, thickness));
      const bool onX = std::fabs(f.x) == kSlabHalfWidth, onY = std::fabs(f.y) == kSlabHalfWidth;
      const double x = onX ? Outward(f.x, f.x < 0) : f.x;
      const double y = onY ? Outward(f.y, f.y < 0) : f.y;
      const double z = onX || onY ? f.z : Outward(f.z, f.z == 0);
      EXPECT_FALSE(InsideSlab(x, y, z, thickness));
    }
    EXPECT_TRUE(InsideSlab(15, -15, thickness, thickness)) << "a corner";
  }
}

}  // namespace
}  // namespace vumo
