#pragma once
// The tablet hidden under floor pieces; its reveal is built with the big objects.
#include <memory>

#include "blocks/BigObject.h"

namespace engine {
class Sprite;
}

class Tablet : public BigObject {
 public:
  std::shared_ptr<const engine::Sprite> sprite;
  void SetSprite(std::shared_ptr<const engine::Sprite> s) { sprite = std::move(s); }
};
