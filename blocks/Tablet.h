#pragma once
// The tablet hidden under floor pieces: revealed, and counted, once no floor piece is left on it.
#include <memory>

#include "blocks/BigObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Sprite;
}

class Tablet : public BigObject {
 public:
  engine::Ref<engine::SpriteRenderer> bigObjSprite;   // the tablet's picture
  std::shared_ptr<const engine::Sprite> sprite;
  void SetSprite(std::shared_ptr<const engine::Sprite> s) {
    sprite = std::move(s);
    if (auto* r = bigObjSprite.get()) r->SetSprite(sprite);
  }
  void Clear() override;
  // The mission's kind value of a footprint of that many cells.
  static int KindValue(int area);

 protected:
  void Update() override;

 private:
  bool cleared = false;
};
