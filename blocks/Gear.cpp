#include "blocks/Gear.h"

#include <algorithm>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"

void Gear::AddTiles(const std::vector<GameTile*>& list) {
  for (GameTile* t : list) tiles.emplace_back(t);
}

void Gear::Setting(GameBlock* _core, bool _isClockwise) {
  // The ring is laid clockwise; a gear turning the other way walks it backwards.
  if (_isClockwise != isClockwise) std::reverse(tiles.begin(), tiles.end());
  core = engine::Ref<GameBlock>(_core);
  isClockwise = _isClockwise;
}
