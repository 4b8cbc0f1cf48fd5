// The obstacle kinds that only arrange their pictures: bandage, oak, gift box and relic pond.
#include "blocks/Cloud.h"
#include "blocks/Dice.h"
#include "blocks/DuckPond.h"
#include "blocks/GiftBox.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Lifted pictures leave the board's mask; resting ones show only inside it.
void Lift(engine::SpriteRenderer* r, int order, bool lifted) {
  if (!r) return;
  r->SetSortingOrder(order);
  r->SetMaskInteraction(lifted ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
}
}  // namespace

void Cloud::Init() {
  if (cloudRender) SetBlockRenderer(cloudRender.get());
  ObstacleBlock::Init();
}

void Cloud::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  // Comes after the base call so that these orders are the ones left standing: 1600 without a mask
  // while highlighted, 600 inside it at rest.
  Lift(cloudRender.get(), value ? 1600 : 600, value);
}

void Dice::Init() {
  if (diceRender) SetBlockRenderer(diceRender.get());
  ObstacleBlock::Init();
}

void Dice::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  Lift(diceRender.get(), value ? 1400 : 401, value);
}

void GiftBox::Init() {
  if (giftRenderer) SetBlockRenderer(giftRenderer.get());
  ObstacleBlock::Init();
  // ItemCreatePop hides the tag, so a piece set up again must have it switched back on.
  if (auto* tag = giftTagRenderer.get()) tag->gameObject().SetActive(true);
}

void GiftBox::ItemCreatePop(GameBlock* masterBlock) {
  ObstacleBlock::ItemCreatePop(masterBlock);
  if (auto* tag = giftTagRenderer.get()) tag->gameObject().SetActive(false);
}

void GiftBox::Clear() { GameBlock::Clear(); }

void GiftBox::SetHighlight(bool value) {
  // Both orders are worked out from the depth each time, so repeated calls never add up: depth 500
  // gives box 500 and tag 501 at rest, 1500 and 1501 when highlighted.
  const int depth = static_cast<int>(property.depth) + (value ? 1000 : 0);
  Lift(giftRenderer.get(), depth, value);
  Lift(giftTagRenderer.get(), depth + 1, value);
}

void DuckPond::Order(int base, bool lifted) {
  // The relic lies behind the base order while more than one hit point is left and in front after
  // that, yet under the cover either way: base 500 gives relic 499 or 501, cover 502.
  Lift(duckRender.get(), hp > 1 ? base - 1 : base + 1, lifted);
  Lift(coverRender.get(), base + 2, lifted);
}

void DuckPond::DuckSortingLayer() {
  engine::SpriteRenderer* r = Renderer();
  // Layers follow the order the renderer has now, or the depth without a renderer; passing false
  // also puts both pictures back inside the mask.
  Order(r ? r->sortingOrder() : static_cast<int>(property.depth), false);
  if (auto* a = animator.get()) a->SetInteger("HP", hp);
}

void DuckPond::ApplySprite() {
  ObstacleBlock::ApplySprite();
  DuckSortingLayer();
}

// Without an animator no state entry reorders the relic, so each hit does.
void DuckPond::Attacked(int damage, bool isShowParticle) {
  ObstacleBlock::Attacked(damage, isShowParticle);
  if (!animator) DuckSortingLayer();
}

void DuckPond::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  Order(static_cast<int>(property.depth) + (value ? 1000 : 0), value);
}
