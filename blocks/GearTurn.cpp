// A gear's turn: every piece of its ring moves one cell along the ring, the last one to the first cell.
#include "blocks/GameBlock.h"
#include "blocks/Gear.h"
#include "board/GameTile.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

#include <algorithm>

using engine::Ref;

void Gear::Moving() {
  if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetTrigger(isClockwise ? "TurnR" : "TurnL");
  // A ring cut by the board's edge (bad stage data) turns over the cells it has.
  std::vector<GameTile*> ring;
  for (auto& t : tiles)
    if (GameTile* g = t.get()) ring.push_back(g);
  if (ring.size() < 2) return;
  Ref<GameBlock> normal(ring[0]->NormalBlock());
  Ref<GameBlock> top(ring[0]->GetTopBlockOrNull());
  for (size_t i = 1; i <= ring.size(); ++i) {
    GameTile* target = ring[i % ring.size()];
    Ref<GameBlock> nextNormal(target->NormalBlock());
    Ref<GameBlock> nextTop(target->GetTopBlockOrNull());
    if (GameBlock* b = nextNormal.get()) target->RemoveBlock(b);
    if (GameBlock* b = normal.get()) b->Drop(target);
    if (GameBlock* b = nextTop.get()) target->RemoveBlock(b);
    if (GameBlock* b = top.get()) b->Move(target);
    normal = nextNormal;
    top = nextTop;
  }
}

void Gear::ChangeDirection() {
  isClockwise = !isClockwise;
  std::reverse(tiles.begin(), tiles.end());
}
