#pragma once
// Screenshot checks: how many distinct colours a window of an image holds.
#include <cstddef>
#include <cstdint>
#include <set>

#include "engine/render/Image.h"

// Distinct colours (to 1/8 steps) in the window [x0, x1) × [y0, y1).
inline size_t Colours(const engine::Image& img, int x0, int y0, int x1, int y1) {
  std::set<int> seen;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = img.pixel(x, y);
      seen.insert((p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5));
    }
  return seen.size();
}
