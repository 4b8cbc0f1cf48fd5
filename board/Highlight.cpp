/*
 * Switches a set of renderers between their board order and a lifted one. Init must run before
 * SetHighlight, which touches only renderers that have a recorded order; On does not make that
 * call itself.
 */
#include "board/Highlight.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void Highlight::Init() {
  if (!correctList.empty()) return;
  // A missing renderer records 0, so both lists keep matching indexes.
  for (auto& r : targetRenderers) correctList.push_back(r ? r->sortingOrder() : 0);
}

void Highlight::SetHighlight(bool value) {
  const int base = static_cast<int>(depth);
  for (size_t i = 0; i < targetRenderers.size() && i < correctList.size(); ++i) {
    engine::SpriteRenderer* r = targetRenderers[i].get();
    if (!r) continue;
    // With depth 0 and a recorded order of 400, this gives 1400 when lifted and 400 again
    // afterwards.
    r->SetSortingOrder(base + correctList[i] + (value ? 1000 : 0));
    r->SetMaskInteraction(value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
  }
}

Highlight& Highlight::On(engine::GameObject& go) {
  if (Highlight* h = go.GetComponent<Highlight>()) return *h;
  auto& h = go.AddComponent<Highlight>();
  h.depth = static_cast<EDepth>(0);
  for (engine::SpriteRenderer* r : go.GetComponentsInChildren<engine::SpriteRenderer>(true)) h.targetRenderers.emplace_back(r);
  return h;
}
