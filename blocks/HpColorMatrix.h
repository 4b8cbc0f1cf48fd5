#pragma once
// One colour row of a kind's pictures: the picture for hit points h is hp[h - 1].
#include <memory>
#include <vector>

#include "core/EColor.h"

namespace engine {
class Sprite;
}

struct HpColorMatrix {
  EColor color = EColor::NONE;
  std::vector<std::shared_ptr<const engine::Sprite>> hp;
};
