// The fixed picture of a side-projection view: slab, beam edges and depth scale.
#pragma once

#include "data/geometry.h"
#include "views/drawing_surface.h"

namespace vumo {

// The side projection of the geometry: 100 view units per cm, x across, the depth z
// downward from the entrance surface at 0. Bounded, so that a far end point (a slab of
// 1e308 cm, a path almost parallel to an edge) never reaches a surface as an unbounded
// number.
inline constexpr double kViewUnitsPerCm = 100;
inline double ViewUnits(double cm) { return BoundedUnits(kViewUnitsPerCm * cm); }
inline constexpr double kFocusY = -kViewUnitsPerCm * kFocusDistance;  // the focus, above

// The two lines that join the focus to the field edges at the entrance surface, right
// then left, in light red.
void DrawBeamEdges(DrawingSurface& view);

// The two views, left then right, and the slab they show.
struct ProjectionFrames {
  DrawingSurface& Picture2;
  DrawingSurface& Picture1;
  int FillPhantom;
  double PhantomThickness;  // cm
};

// The full frame into Picture2 and then Picture1, the slab filled if FillPhantom is 1.
void DrawProjectionFrames(const ProjectionFrames& frames);

// The frame again over one view's tracks, never filled. Leaves the pen width at 1.
void RedrawViewFrame(DrawingSurface& view, double phantomThickness);

}  // namespace vumo
