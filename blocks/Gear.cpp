#include "blocks/Gear.h"

#include "blocks/GameBlock.h"
#include "board/GameTile.h"

void Gear::AddTiles(const std::vector<GameTile*>& list) {
  for (GameTile* t : list) tiles.emplace_back(t);
}

void Gear::Setting(GameBlock* _core, bool _isClockwise) {
  core = engine::Ref<GameBlock>(_core);
  isClockwise = _isClockwise;
}
