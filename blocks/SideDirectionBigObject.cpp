/*
 * Opens a box by hits on its parts: both pops hide parts, Damaged checks whether one is left, and
 * Clear hands the empty box to the block manager just once. isQueued shuts out hits until Setting
 * resets it.
 */
#include "blocks/SideDirectionBigObject.h"

#include "blocks/BlockManager.h"

void SideDirectionBigObject::Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int _size) {
  BigObject::Setting(_color, _matrix, _size);
  ID = EID::BIG_SIDE_DIRECTION;
  isQueued = false;
}

void SideDirectionBigObject::SidePop(EColor, EDirection direction, engine::Vector2Int cell) {
  if (isQueued) return;
  // Part positions count from the object's own cell: a hit on (4, 5) with matrix (3, 5) looks for
  // part (1, 0).
  engine::Vector2Int r = cell - matrix;
  for (BigObjectSub* s : PresentParts())
    if (s->Matrix == r && s->Direction == direction) {
      s->gameObject().SetActive(false);
      break;
    }
  Damaged();
}

void SideDirectionBigObject::BombPop(engine::Vector2Int cell) {
  if (isQueued) return;
  engine::Vector2Int r = cell - matrix;
  // No direction test and no break: a bomb takes the parts on every side of the cell.
  for (BigObjectSub* s : PresentParts())
    if (s->Matrix == r) s->gameObject().SetActive(false);
  Damaged();
}

void SideDirectionBigObject::Damaged() {
  if (PresentParts().empty()) Clear();
}

void SideDirectionBigObject::Clear() {
  // Queued once; hits on an emptied box are ignored until it opens.
  if (isQueued) return;
  isQueued = true;
  if (BlockManager* bm = BlockManager::GetInstance()) bm->AddRainbowBox(this);
}
