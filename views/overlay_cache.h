// The fixed pictures a surface has drawn aside once, to put back without drawing them again:
// a few of them, the oldest given up first. Overlay is the surface's own record of one, with
// the picture it holds and the pen width it was drawn from (`picture`, `penBefore`).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "views/drawing_surface.h"

namespace vumo {

template <typename Overlay, std::size_t Most>
class OverlayCache {
 public:
  // The overlay of the picture drawn from that pen width, or null.
  Overlay* Find(const FixedPicture& picture, int penBefore) const {
    for (const auto& overlay : overlays_) {
      if (overlay->picture.draw == picture.draw && overlay->picture.parameter == picture.parameter &&
          overlay->penBefore == penBefore)
        return overlay.get();
    }
    return nullptr;
  }

  // Keeps a new overlay. When the cache is full the oldest goes first, and a pointer that
  // still names it (the overlay put back last) is cleared.
  Overlay& Keep(std::unique_ptr<Overlay> overlay, const Overlay*& naming) {
    if (overlays_.size() == Most) {
      if (naming == overlays_.front().get()) naming = nullptr;
      overlays_.erase(overlays_.begin());
    }
    overlays_.push_back(std::move(overlay));
    return *overlays_.back();
  }

  void Clear() { overlays_.clear(); }

 private:
  std::vector<std::unique_ptr<Overlay>> overlays_;
};

}  // namespace vumo
