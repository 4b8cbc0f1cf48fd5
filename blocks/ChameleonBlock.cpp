/*
 * Runs a piece that lives in two modes, chosen by its id. As a chameleon it draws a base plus two
 * colour renderers, and a colour change holds one unit of the shared AnimCount from ActiveAbility
 * until ChameleonAnimEnd. With any other id it pops through PopSpecial, which registers a bomb
 * with its cell and then takes the piece off the board. Clear ends a running change, so the count
 * is given back however the piece goes.
 */
#include "blocks/ChameleonBlock.h"

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace {
void SetAlpha(engine::SpriteRenderer* r, float a) {
  if (!r) return;
  engine::Color c = r->color();
  c.a = a;
  r->SetColor(c);
}

void Lift(engine::SpriteRenderer* r, int order, bool lifted) {
  if (!r) return;
  r->SetSortingOrder(order);
  r->SetMaskInteraction(lifted ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
}

bool IsSpecial(EID id) {
  return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X || id == EID::COLOR_BOMB;
}
}  // namespace

void ChameleonBlock::Awake() {
  ObstacleBlock::Awake();
  // Kept for clips that end the change by an event rather than by leaving the state.
  BindEvent("ChameleonAnimEnd", &ChameleonBlock::ChameleonAnimEnd);
}

void ChameleonBlock::Setting(EColor _color, EID _id, int _hp, int _etc) {
  ObstacleBlock::Setting(_color, _id, _hp, _etc);
  isFirst = true;
  SetAlpha(ChangeColorSprite.get(), 1);
  SetAlpha(nextColorSprite.get(), 0);
}

std::shared_ptr<const engine::Sprite> ChameleonBlock::ColourSprite(EColor c) const {
  BlockManager* bm = BlockManager::GetInstance();
  return bm ? bm->GetBlockSprite(EID::CHAMELEON, c, 1) : nullptr;
}

void ChameleonBlock::ApplySprite() {
  engine::SpriteRenderer* change = ChangeColorSprite.get();
  // The overlay is the parent object of the colour renderer, so switching it hides or shows
  // everything beneath it.
  engine::GameObject* overlay = change && change->transform().parent() ? &change->transform().parent()->gameObject() : nullptr;
  if (id != EID::CHAMELEON) {
    // A special shows its own picture on the base renderer, without the colour overlay.
    ObstacleBlock::ApplySprite();
    if (IsSpecial(id) && overlay) overlay->SetActive(false);
    return;
  }
  if (engine::SpriteRenderer* base = baseRenderer.get()) {
    base->SetSprite(chameleonBaseSprite);
    base->SetSortingOrder(static_cast<int>(property.depth));
  }
  if (overlay) overlay->SetActive(true);
  if (change) change->SetSprite(ColourSprite(color));
}

void ChameleonBlock::ChameleonAnimInit() {
  SetAlpha(ChangeColorSprite.get(), 1);
  SetAlpha(nextColorSprite.get(), 0);
}

void ChameleonBlock::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  Lift(ChangeColorSprite.get(), value ? 1401 : 401, value);
  Lift(nextColorSprite.get(), value ? 1401 : 401, value);
  Lift(baseRenderer.get(), value ? 1400 : 400, value);
}

void ChameleonBlock::ActiveAbility() {
  // A change still running blocks a second one, which would otherwise raise AnimCount twice for a
  // single release.
  if (id != EID::CHAMELEON || holding) return;
  EColor next = color;
  while (next == color) next = static_cast<EColor>(engine::Random::Range(0, 5));
  // From here until the change ends AnimCount is above zero, and BlockManager::SwapOkay refuses a
  // swap.
  holding = true;
  ++AnimationManager::AnimCount;
  SetAnimTrigger("Chameleon");
  if (auto* r = ChangeColorSprite.get()) r->SetSprite(ColourSprite(color));
  // The old colour's picture is set before this line and the new one's after it. The piece counts
  // as the new colour at once, while the fade is still to play.
  color = next;
  if (auto* r = nextColorSprite.get()) r->SetSprite(ColourSprite(color));
  isFirst = false;
  if (ParticleManager* pm = ParticleManager::GetInstance())
    pm->ShowParticle(EID::CHAMELEON, EColor::NONE, 0, transform().position() + engine::Vector3(0.03f, -0.17f, 0));
  // No animation state would ever be left: the change ends at once.
  if (!animator) ChameleonAnimEnd();
}

void ChameleonBlock::ChameleonAnimEnd() {
  // The end can come from the clip's event, from leaving the state, or from Clear. Only the first
  // call after a change lowers the count; later ones stop here.
  if (!holding) return;
  holding = false;
  --AnimationManager::AnimCount;
  if (engine::SpriteRenderer* change = ChangeColorSprite.get())
    if (engine::SpriteRenderer* next = nextColorSprite.get()) change->SetSprite(next->sprite());
}

void ChameleonBlock::PopSpecial() {
  // A fresh special of a match keeps its place through the pop phase that made it.
  if (isMasterBlock) return;
  GameTile* t = Tile();
  if (t) t->RegisterBombPop(this);
  // The cell is asked for again after the bomb is registered, and a piece that no longer has one
  // goes no further.
  t = Tile();
  if (!t) return;
  t->RegisterFloorPop();
  // The cell lets go of the piece before Remove and Clear, and the piece's own link to the cell is
  // dropped last.
  t->RemoveBlock(this);
  Remove();
  Clear();
  tile = engine::Ref<GameTile>();
}

void ChameleonBlock::Pop(bool isShowParticle) {
  if (IsInPool()) return;
  GameTile* t = Tile();
  // A jail on top takes the pop instead, and the piece under it is left as it was.
  if (GameBlock* cover = t ? t->GetTopBlockOrNull() : nullptr; cover && cover->ID() == EID::JAIL) {
    cover->Pop(true);
    return;
  }
  if (id == EID::CHAMELEON) {
    if (t) t->RegisterFloorPop();
    ObstacleBlock::Pop(isShowParticle);
    return;
  }
  PopSpecial();
}

void ChameleonBlock::BombPop() {
  if (IsInPool()) return;
  if (id == EID::CHAMELEON) {
    if (GameTile* t = Tile()) t->RegisterFloorPop();
    ObstacleBlock::BombPop();
    return;
  }
  PopSpecial();
}

void ChameleonBlock::Clear() {
  // Comes first so that a piece cleared in mid-change does not leave AnimCount raised, which would
  // keep swaps blocked.
  ChameleonAnimEnd();
  GameBlock::Clear();
}
