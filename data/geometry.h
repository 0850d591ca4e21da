// Where the beam and the slab are, in cm: the focus 80 cm above the entrance surface, a
// square field 25 cm wide there, and the ICRU slab 30 × 30 cm across (x and y from −15 to
// 15) below it, z the depth from its entrance surface. The histories follow photons in
// this geometry and the views draw it.
#pragma once

#include <cmath>

namespace vumo {

inline constexpr double kFocusDistance = 80;  // focus to entrance surface
inline constexpr double kFieldSide = 25;      // the square field at the entrance surface
inline constexpr double kSlabHalfWidth = 15;  // in x and in y

// The faces belong to the slab: a point exactly on a side face (x or y ±15), on the
// entrance surface or on the back face (z = thickness) is inside.
inline bool InsideSlab(double x, double y, double z, double thickness) {
  return std::fabs(x) <= kSlabHalfWidth && std::fabs(y) <= kSlabHalfWidth && z >= 0 &&
         z <= thickness;
}

}  // namespace vumo
