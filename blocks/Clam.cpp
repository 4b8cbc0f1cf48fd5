/*
 * Layers a clam's renderers around a base order of 400 and plays its opening once one layer is
 * left. Init records each renderer's offset from 400, and the resting, highlighted and
 * animation-event orders are all rebuilt from those offsets.
 */
#include "blocks/Clam.h"

#include "blocks/PieceSound.h"
#include "engine/render/SpriteRenderer.h"

void Clam::Awake() {
  ObstacleBlock::Awake();
  BindEvent("ClamSortingOrder", &Clam::ClamSortingOrder);
}

void Clam::Init() {
  ObstacleBlock::Init();
  if (leafRender) SetBlockRenderer(leafRender.get());
  if (auto* r = clamRender.get()) r->SetSortingOrder(401);
  // Taken from the template's orders once: a reused clam left open must not make its open layering the rest.
  if (correctionValue.size() != renderers.size()) {
    correctionValue.clear();
    // An order of 403 is kept as 3, giving 403 at rest and 1403 when highlighted. An empty
    // reference keeps a 0 so the indexes still match.
    for (const auto& ref : renderers) correctionValue.push_back(ref ? ref->sortingOrder() - 400 : 0);
  }
  for (size_t i = 0; i < renderers.size(); ++i)
    if (auto* r = renderers[i].get()) r->SetSortingOrder(400 + correctionValue[i]);
}

void Clam::ClamSortingOrder() {
  for (size_t i = 0; i < renderers.size() && i < correctionValue.size(); ++i)
    if (auto* r = renderers[i].get()) {
      r->SetSortingOrder(400 + correctionValue[i]);
      r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
      r->SetSortingLayerName("Default");
    }
  // At the last layer the top picture goes to 399, just under the base order; this must follow the
  // loop, which could set it back.
  if (hp == 1)
    if (auto* top = Image_Top.get()) top->SetSortingOrder(399);
}

void Clam::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  for (size_t i = 0; i < renderers.size() && i < correctionValue.size(); ++i)
    if (auto* r = renderers[i].get()) {
      r->SetSortingOrder((value ? 1400 : 400) + correctionValue[i]);
      r->SetMaskInteraction(value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
    }
}

void Clam::Opened() {
  if (hp != 1) return;
  PlayClip(&SoundManager::clamOpen);
  SetAnimTrigger("Damage");
}

void Clam::BombPop() {
  ObstacleBlock::BombPop();
  // The hit may have sent the clam to the pool, so that is checked before opening.
  if (!IsInPool()) Opened();
}

void Clam::SidePop(EColor _color, EDirection _direction) {
  ObstacleBlock::SidePop(_color, _direction);
  if (!IsInPool()) Opened();
}
