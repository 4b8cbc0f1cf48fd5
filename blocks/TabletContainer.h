#pragma once
// The tablet kinds: footprint and picture per kind (the tablet's hit points pick the kind).
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

class TabletContainer : public engine::Component {
 public:
  std::vector<engine::Vector2Int> sizes;
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;

  bool HasKind(int num) const { return num >= 0 && static_cast<size_t>(num) < sizes.size(); }
  // Zero size for a kind outside the table.
  engine::Vector2Int GetSize(int num) const { return HasKind(num) ? sizes[static_cast<size_t>(num)] : engine::Vector2Int{0, 0}; }
  std::shared_ptr<const engine::Sprite> GetSprite(int num) const {
    return num >= 0 && static_cast<size_t>(num) < sprites.size() ? sprites[static_cast<size_t>(num)] : nullptr;
  }
};
