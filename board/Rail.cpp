#include "board/Rail.h"

#include "board/GameTile.h"

void Rail::Setting(GameTile* _tile, const RailOnMatrix& _railOnMatrix) {
  tile = engine::Ref<GameTile>(_tile);
  railOnMatrix = _railOnMatrix;
}
