/*
 * Keeps a list of the live masks and works out each one's world bounds, so that callers can ask
 * for the enabled masks in creation order.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<SpriteMask*>& Masks() {
  static std::vector<SpriteMask*> all;
  return all;
}
}  // namespace

SpriteMask::SpriteMask() { Masks().push_back(this); }
SpriteMask::~SpriteMask() { std::erase(Masks(), this); }

Rect SpriteMask::worldRect() const {
  // The inverted start values let the first corner set all four bounds. At scale 1, a 2 by 1 mask
  // turned a quarter about z ends 1 wide and 2 high.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (float sx : {-0.5f, 0.5f})
    for (float sy : {-0.5f, 0.5f}) {
      Vector3 w = transform().TransformPoint({offset_.x + sx * size_.x, offset_.y + sy * size_.y, 0});
      x0 = std::min(x0, w.x);
      y0 = std::min(y0, w.y);
      x1 = std::max(x1, w.x);
      y1 = std::max(y1, w.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<SpriteMask*> SpriteMask::activeMasks() {
  std::vector<SpriteMask*> out;
  for (SpriteMask* m : Masks())
    if (m->isActiveAndEnabled()) out.push_back(m);
  return out;
}

}  // namespace engine
