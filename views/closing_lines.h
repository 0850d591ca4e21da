// The lines a fixed picture draws last, of one colour and pen after everything else: drawn
// again in order right after the picture was put back, they would change no pixel, so a
// surface that puts pictures back skips them. A history opens with its view's beam edges,
// with which the view's frame closes.
#pragma once

#include <vector>

namespace vumo {

struct SurfaceLine {
  double x1, y1, x2, y2;
  int colour, pen;
  bool operator==(const SurfaceLine&) const = default;
};

class ClosingLines {
 public:
  // From now on, until Record(nullptr), the picture being drawn aside keeps its closing
  // lines in lines.
  void Record(std::vector<SurfaceLine>* lines) {
    recording_ = lines;
    repeated_ = -1;  // every line of the picture is drawn
  }
  // A picture has just been put back, every pixel of it in place.
  void PutBack() { repeated_ = 0; }
  // Any operation but a line: what lies on the surface now is more than a picture's
  // closing lines.
  void Touched() {
    repeated_ = -1;
    if (recording_) recording_->clear();
  }
  // Whether line is the next of the closing lines of the picture put back last (null when
  // none is known), already there pixel for pixel; if not, it is drawn.
  bool Skip(const SurfaceLine& line, const std::vector<SurfaceLine>* putBack) {
    if (repeated_ >= 0 && putBack && repeated_ < static_cast<int>(putBack->size()) &&
        (*putBack)[static_cast<std::size_t>(repeated_)] == line) {
      ++repeated_;
      return true;
    }
    repeated_ = -1;
    if (recording_) {
      // Only a run of lines of one colour and pen: any of them drawn again leaves the
      // pixels of the others as they are.
      if (!recording_->empty() &&
          (recording_->back().colour != line.colour || recording_->back().pen != line.pen))
        recording_->clear();
      recording_->push_back(line);
    }
    return false;
  }

 private:
  // Right after a picture is put back: how many of its closing lines have been asked for
  // again in order, with nothing else drawn; -1 once anything else was.
  int repeated_ = -1;
  std::vector<SurfaceLine>* recording_ = nullptr;
};

}  // namespace vumo
