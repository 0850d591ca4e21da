#include "transport/track_drawing.h"

#include "views/projection_frame.h"

namespace vumo {
namespace {

// The visible area [cm].
constexpr double kViewLeft = -25, kViewRight = 25, kViewTop = -20, kViewBottom = 30;

}  // namespace

void DrawFlightSegment(DrawingSurface& view, const PhotonState& photon, double xNext, double zNext) {
  if (photon.kind == PhotonKind::Primary) {
    view.DrawLine(0, kFocusY, ViewUnits(xNext), ViewUnits(zNext), photon.trackColour);
  } else {
    view.DrawLine(ViewUnits(photon.x), ViewUnits(photon.z), ViewUnits(xNext), ViewUnits(zNext), photon.trackColour);
  }
}

void DrawExitSegment(DrawingSurface& view, const PhotonState& photon, const Direction& flight,
                     double xNext, double zNext) {
  const ProjectedPoint end = ViewExitPoint(photon.x, photon.z, xNext, zNext, flight);
  view.DrawLine(ViewUnits(photon.x), ViewUnits(photon.z), ViewUnits(end.x), ViewUnits(end.z), photon.trackColour);
}

ProjectedPoint ViewExitPoint(double x, double z, double xNext, double zNext, const Direction& flight) {
  // The projected path z = m·x + b, and where it meets the top and the bottom edge.
  const double m = (z - zNext) / (x - xNext);
  const double b = z - m * x;
  const double xTop = (kViewTop - b) / m;
  const double xBottom = (kViewBottom - b) / m;

  const double cosTheta = flight.cosTheta;
  const double cosPhi = flight.cosPhi;
  bool horizontalEdge;  // the top or the bottom edge, else the left or the right one
  double edge;          // its z, or its x
  if (cosTheta <= 0 && cosPhi >= 0) {  // up and to the right
    horizontalEdge = xTop <= kViewRight;
    edge = horizontalEdge ? kViewTop : kViewRight;
  } else if (cosTheta <= 0 && cosPhi <= 0) {  // up and to the left
    horizontalEdge = xTop >= kViewLeft;
    edge = horizontalEdge ? kViewTop : kViewLeft;
  } else if (cosTheta >= 0 && cosPhi <= 0) {  // down and to the left
    horizontalEdge = xBottom >= kViewLeft;
    edge = horizontalEdge ? kViewBottom : kViewLeft;
  } else {  // down and to the right
    horizontalEdge = xBottom <= kViewRight;
    edge = horizontalEdge ? kViewBottom : kViewRight;
  }

  // Along the path with the flight direction's own slope, from (x, z) to the edge.
  if (horizontalEdge) {
    const double t = (edge - z) / cosTheta;
    return {x + cosPhi * flight.sinTheta * t, edge};
  }
  const double t = (edge - x) / (cosPhi * flight.sinTheta);
  return {edge, z + cosTheta * t};
}

}  // namespace vumo
