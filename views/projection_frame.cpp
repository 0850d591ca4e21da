#include "views/projection_frame.h"

namespace vumo {
namespace {

constexpr double kFieldEdge = kViewUnitsPerCm * kFieldSide / 2;  // at the entrance surface
constexpr double kSlabEdge = kViewUnitsPerCm * kSlabHalfWidth;
constexpr double kScaleX = -2450;

void DrawSlabOutline(DrawingSurface& view, double phantomThickness) {
  view.DrawRect(-kSlabEdge, 0, kSlabEdge, ViewUnits(phantomThickness), palette::LightCyan);
}

// The depth scale from −15 cm to 25 cm, a tick every 5 cm.
void DrawDepthScale(DrawingSurface& view) {
  view.DrawLine(kScaleX, -1500, kScaleX, 2500, palette::BrightWhite);
  for (int y = -1500; y <= 2500; y += 500) view.DrawLine(kScaleX, y, -2350, y, palette::BrightWhite);
}

void DrawScaleLabels(DrawingSurface& view) {
  struct Text {
    double y;
    const char* text;
  };
  for (const Text& label : {Text{-1100, "-10"}, Text{-100, "0"}, Text{900, "10"}, Text{1900, "20cm"}})
    view.DrawText(-2300, label.y, label.text, palette::BrightWhite);
}

// Everything of the frame after the slab's first drawing: edges and scale at pen width 2,
// then labels, the slab outline and the edges again at width 1.
void DrawFrameOverSlab(DrawingSurface& view, double phantomThickness) {
  DrawBeamEdges(view);
  DrawDepthScale(view);
  view.SetPenWidth(1);
  DrawScaleLabels(view);
  DrawSlabOutline(view, phantomThickness);
  view.SetPenWidth(1);
  DrawBeamEdges(view);
}

}  // namespace

void DrawBeamEdges(DrawingSurface& view) {
  view.DrawLine(0, kFocusY, kFieldEdge, 0, palette::LightRed);
  view.DrawLine(0, kFocusY, -kFieldEdge, 0, palette::LightRed);
}

void DrawProjectionFrames(const ProjectionFrames& frames) {
  for (DrawingSurface* view : {&frames.Picture2, &frames.Picture1}) {
    view->SetPenWidth(2);
    if (frames.FillPhantom == 1) {
      view->FillRect(-kSlabEdge, 0, kSlabEdge, ViewUnits(frames.PhantomThickness),
                     palette::LightCyan);
    }
    DrawFrameOverSlab(*view, frames.PhantomThickness);
  }
}

// Never filled, so the tracks inside the slab stay visible.
void RedrawViewFrame(DrawingSurface& view, double phantomThickness) {
  constexpr auto frame = [](DrawingSurface& surface, double thickness) {
    surface.SetPenWidth(2);
    DrawSlabOutline(surface, thickness);
    DrawFrameOverSlab(surface, thickness);
  };
  view.RedrawFixedPicture({frame, phantomThickness});
}

}  // namespace vumo
