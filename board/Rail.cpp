/*
 * Turns a stage's rail record into a track piece on a cell. Setting stores the cell and the
 * record, looks up the sides the track comes from and leaves by, and fetches the matching picture;
 * RailUnion then reads those sides and the matrix position to link neighbouring rails.
 */
#include "board/Rail.h"

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The table below has an unused entry at 0, so railKind indexes it directly: kind 5 comes from the
// RIGHT and leaves DOWN.
struct Shape {
  EDirection pre, next;
};
// By railKind 1..12; each name reads from the side the track comes from to the side it leaves by.
constexpr Shape kShapes[13] = {
    {EDirection::NONE, EDirection::NONE},  {EDirection::RIGHT, EDirection::LEFT}, {EDirection::LEFT, EDirection::RIGHT},
    {EDirection::DOWN, EDirection::UP},    {EDirection::UP, EDirection::DOWN},    {EDirection::RIGHT, EDirection::DOWN},
    {EDirection::DOWN, EDirection::LEFT},  {EDirection::DOWN, EDirection::RIGHT}, {EDirection::LEFT, EDirection::DOWN},
    {EDirection::UP, EDirection::RIGHT},   {EDirection::LEFT, EDirection::UP},    {EDirection::RIGHT, EDirection::UP},
    {EDirection::UP, EDirection::LEFT}};
}  // namespace

void Rail::Awake() { FindRenderer(); }

void Rail::FindRenderer() {
  // A renderer that is already set is kept. Setting calls this too, so it does not depend on Awake
  // having run.
  if (!railRenderer) railRenderer = engine::Ref<engine::SpriteRenderer>(gameObject().GetComponentInChildren<engine::SpriteRenderer>(true));
}

void Rail::Setting(GameTile* _tile, const RailOnMatrix& _railOnMatrix) {
  tile = engine::Ref<GameTile>(_tile);
  railOnMatrix = _railOnMatrix;
  int kind = railOnMatrix.property.railKind;
  preDirection = nextDirection = EDirection::NONE;
  FindRenderer();
  // Both sides were reset just above, so a rail set again with an unknown kind does not keep its
  // former shape.
  if (kind < 1 || kind > 12) return;
  preDirection = kShapes[kind].pre;
  nextDirection = kShapes[kind].next;
  if (auto* r = railRenderer.get())
    if (BlockManager* bm = BlockManager::GetInstance()) r->SetSprite(bm->GetBlockSprite(EID::RAIL, EColor::NONE, kind));
}

void Rail::SetHighlight(bool value) {
  engine::SpriteRenderer* r = railRenderer.get();
  if (!r) return;
  r->SetSortingOrder(value ? 1300 : 300);
  r->SetMaskInteraction(value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
}
