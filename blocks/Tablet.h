#pragma once
// The tablet hidden under floor pieces: revealed, and counted, once no floor piece is left on it.
#include <memory>

#include "blocks/BigObject.h"

namespace engine {
class Sprite;
}

class Tablet : public BigObject {
 public:
  std::shared_ptr<const engine::Sprite> sprite;
  void SetSprite(std::shared_ptr<const engine::Sprite> s) { sprite = std::move(s); }
  void Clear() override;
  // The mission's kind value of a footprint of that many cells.
  static int KindValue(int area);

 protected:
  void Update() override;

 private:
  bool cleared = false;
};
