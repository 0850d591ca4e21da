// The one photon a history follows: where it is, where it flies, its energy and how its
// track is drawn. Slab coordinates in cm: x and y lateral, z the depth below the entrance
// surface; the focus is at (0, 0, −80).
#pragma once

#include "views/drawing_surface.h"

namespace vumo {

// A flight direction as the program holds it: θ from the +z axis (sinTheta ≥ 0), φ in
// the x–y plane from +x. The direction cosines are (sinTheta·cosPhi, sinTheta·sinPhi,
// cosTheta); they are never held as such.
struct Direction {
  double sinTheta = 0;
  double cosTheta = 1;
  double cosPhi = 1;
  double sinPhi = 0;
};

enum class PhotonKind { Primary = 1, Scattered = 2 };

struct PhotonState {
  double x = 0, y = 0, z = 0;  // cm
  Direction direction;
  double energy = 0;                      // keV
  int trackColour = palette::LightRed;    // palette index of the next segment
  PhotonKind kind = PhotonKind::Primary;  // scattered from its first scatter on
  int bin = 0;                            // spectrum bin sampled in the left view (1..300)
};

}  // namespace vumo
