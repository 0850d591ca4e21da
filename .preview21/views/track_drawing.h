// The track of a photon in its side-projection view: the x–z plane of the slab drawn at
// (100·x, 100·z) view units, one straight line per flight in the photon's track colour.
// The beam-edge lines at the start of a history are DrawBeamEdges (projection_frame.h).
#pragma once

#include "transport/photon_state.h"
#include "views/drawing_surface.h"

namespace vumo {

// A point of the projection, in cm.
struct ProjectedPoint {
  double x = 0;
  double z = 0;
};

// The flight that ends at (xNext, zNext) inside the slab: from the focus while the photon
// is primary (focus, entry point and first interaction point lie on one line), otherwise
// from its current point.
void DrawFlightSegment(DrawingSurface& view, const PhotonState& photon, double xNext, double zNext);

// The last line of a photon that leaves the slab on the flight towards (xNext, zNext):
// from its current point to the edge of the view.
void DrawExitSegment(DrawingSurface& view, const PhotonState& photon, const Direction& flight,
                     double xNext, double zNext);

// Where the projected path from (x, z) through (xNext, zNext) leaves the visible area,
// x from −25 to 25 cm and z from −20 (top) to 30 cm. Every factor of the flight
// direction must be non-zero.
ProjectedPoint ViewExitPoint(double x, double z, double xNext, double zNext, const Direction& flight);

}  // namespace vumo
