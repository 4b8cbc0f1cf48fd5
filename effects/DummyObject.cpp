/*
 * Resets the extra picture to unit scale on start and switches its draw order and masking as one
 * step.
 */
#include "effects/DummyObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void DummyObject::Start() { transform().SetLocalScale({1, 1, 1}); }

void DummyObject::SetHighlight(bool value) {
  engine::SpriteRenderer* r = dummyRenderer.get();
  if (!r) return;
  // Order and masking change together, because a raised picture would otherwise still be cut at
  // the mask's edge.
  r->SetSortingOrder(value ? 1400 : 400);
  r->SetMaskInteraction(value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
}

void DummyObject::Clear() { engine::Destroy(gameObject()); }
