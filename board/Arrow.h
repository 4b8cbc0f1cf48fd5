#pragma once
// The marker of a relic-target cell: drawn over everything while its cell is in the visible window,
// only inside the board's mask otherwise.
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}
class GameTile;

class Arrow : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> arrowRenderer;
  engine::Vector2Int matrix{-1, -1};
  engine::Ref<GameTile> tile;

  void Setting(engine::Vector2Int m);

 protected:
  void Update() override;
};
