/*
 * Moves the pieces of a ring of cells one step along and can reverse their way. The order of the
 * tile list is the direction of travel, so it is reversed whenever the clockwise flag flips. Fill
 * the ring before setting the direction, in the order that fits the current flag.
 */
#include "blocks/Gear.h"

#include <algorithm>

#include "blocks/GameBlock.h"
#include "blocks/GearCore.h"
#include "board/GameTile.h"
#include "board/Highlight.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void Gear::AddTiles(const std::vector<GameTile*>& list) {
  tiles.clear();
  for (GameTile* t : list) tiles.emplace_back(t);
}

void Gear::Setting(GameBlock* _core, bool _isClockwise) {
  // The flag starts true, so a first false reverses the list; repeating the same value leaves it
  // alone.
  if (_isClockwise != isClockwise) std::reverse(tiles.begin(), tiles.end());
  isClockwise = _isClockwise;
  core = engine::Ref<GameBlock>(_core);
  directionSprite = engine::Ref<engine::SpriteRenderer>(_core ? _core->Renderer() : nullptr);
  if (auto* c = dynamic_cast<GearCore*>(_core)) c->SettingGear(this);
  ApplyGear();
}

void Gear::ApplyGear() {
  if (auto* r = directionSprite.get()) r->SetSprite(isClockwise ? clockwise : counterClockwise);
}

void Gear::ChangeDirection() {
  isClockwise = !isClockwise;
  std::reverse(tiles.begin(), tiles.end());
  ApplyGear();
}

void Gear::Moving() {
  if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetTrigger(isClockwise ? "TurnR" : "TurnL");
  if (tiles.empty() || !tiles[0]) return;
  GameBlock* normal = tiles[0]->NormalBlock();
  GameBlock* top = tiles[0]->GetTopBlockOrNull();
  const size_t n = tiles.size();
  // With cells A, B, C holding a, b, c: a goes to B, b to C, and the last step wraps c to A.
  for (size_t i = 1; i <= n; ++i) {
    GameTile* target = tiles[i == n ? 0 : i].get();
    // The carried pieces are kept, so they land on the next live cell.
    if (!target) continue;
    GameBlock* nextNormal = target->NormalBlock();
    GameBlock* nextTop = target->GetTopBlockOrNull();
    if (nextNormal) target->RemoveBlock(nextNormal);
    if (normal) normal->Drop(target);
    if (nextTop) target->RemoveBlock(nextTop);
    if (top) top->Move(target);
    normal = nextNormal;
    top = nextTop;
  }
}

void Gear::SetHighlight(engine::Vector2Int matrix, bool value) {
  bool own = false;
  if (GameBlock* c = core.get(); c && c->Tile() && c->Tile()->Matrix() == matrix) own = true;
  for (auto& t : tiles)
    if (GameTile* tile = t.get(); tile && tile->Matrix() == matrix) own = true;
  // A cell outside this gear changes nothing, even when value is false.
  if (!own) return;
  Highlight& h = Highlight::On(gameObject());
  h.Init();
  h.SetHighlight(value);
}
