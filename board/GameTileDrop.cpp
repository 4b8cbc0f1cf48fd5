// The cell's side of gravity and refill: moving its piece one step, and whether a new piece may come in.
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

void GameTile::Drop() {
  EDirection direction;
  if (IsSideDrop) {
    if (!IsDropAble(EDirection::NONE) || !NormalBlock()) return;
    direction = SideDropDirection;
    IsSideDrop = false;
  } else {
    // A yes along the drop direction holds only for a normal piece that may leave its cell.
    direction = DropDirection();
    if (!IsDropAble(direction)) return;
  }
  if (GameTile* exit = ExitTile()) {
    for (size_t i = 0; i < blocks.size(); ++i) {
      GameBlock* b = blocks[i].get();
      if (!b || b->Property().depth != EDepth::NORMAL || !b->IsDropAble()) continue;
      if (b->EnterTunnel(exit, EDirection::NONE, EDirection::NONE) && b->Tile() != this) {
        RemoveBlock(b);
        return;
      }
    }
    return;
  }
  GameTile* target = GetConnectTileOrNull(direction);
  if (!target || target->TileKind() == ETileKind::VOID) return;
  bool passesLadder = target->TileKind() == ETileKind::LADDER;
  if (passesLadder) {
    TileManager* tm = TileManager::GetInstance();
    target = tm ? tm->LandingBeyondLadders(target) : nullptr;
    if (!target) return;
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    GameBlock* b = blocks[i].get();
    if (!b || b->Property().depth != EDepth::NORMAL || !b->IsDropAble()) continue;
    bool moved = passesLadder ? b->EnterTunnel(target, EDirection::NONE, EDirection::NONE) : b->Drop(target);
    // A piece kind without a fall of its own answers yes but stays; it must not be lost from its cell.
    if (moved && b->Tile() != this) {
      RemoveBlock(b);
      return;
    }
  }
}

bool GameTile::IsCreateBlock() const {
  for (const auto& r : blocks) {
    GameBlock* b = r.get();
    if (!b) continue;
    if (b->Property().depth == EDepth::NORMAL) return false;
    switch (b->ID()) {
      case EID::RELIC_IN_INVISIBLE_BOX:
      case EID::INVISIBLE_BOX:
      case EID::JAIL:
      case EID::ICE:
      case EID::BANDAGE: return false;
      default: break;
    }
  }
  return true;
}
