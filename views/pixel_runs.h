// The stretches of drawn pixels along a row of a picture, which a surface keeps to put the
// picture's pixels back without drawing it again.
#pragma once

namespace vumo {

// take(start, length) for every stretch of the pixels 0..width − 1 for which drawn(x)
// holds, from left to right.
template <typename Drawn, typename Take>
void ForEachRun(int width, Drawn&& drawn, Take&& take) {
  for (int x = 0; x < width;) {
    if (!drawn(x)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && drawn(x)) ++x;
    take(start, x - start);
  }
}

}  // namespace vumo
