/*
 * Gives a special piece its overlay picture: it picks the template by kind, strips overlays the
 * piece already carries, takes a copy from the pool, hangs it on the piece and only then blanks
 * the piece's own sprite. The order matters, since a failed pool request must leave that sprite in
 * place.
 */
#include "blocks/SpecialOverlay.h"

#include <string>

#include "blocks/GameBlock.h"
#include "core/DynamicObjectPool.h"
#include "effects/DummyObject.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"

const char* SpecialOverlay::TemplateFor(EID id) {
  if (id == EID::RHOMBUS) return "CircleBombDummy";
  if (id == EID::COLOR_BOMB) return "RainbowDummy";
  return nullptr;
}

engine::SpriteRenderer* SpecialOverlay::RendererOf(engine::GameObject& overlay) {
  if (auto* dummy = overlay.GetComponent<DummyObject>())
    if (engine::SpriteRenderer* r = dummy->dummyRenderer.get()) return r;
  return overlay.GetComponentInChildren<engine::SpriteRenderer>(true);
}

engine::GameObject* SpecialOverlay::Attach(GameBlock& block, bool reuse) {
  const char* name = TemplateFor(block.ID());
  if (!name) return nullptr;
  engine::Transform& t = block.transform();
  // Counts down because unparenting a child takes it out of the list and moves the later ones up.
  for (int i = t.childCount() - 1; i >= 0; --i) {
    engine::Transform* child = t.GetChild(i);
    if (!child) continue;
    if (auto* old = child->gameObject().GetComponent<DummyObject>()) {
      // Off the piece at once: the destruction itself waits for the end of the frame.
      child->SetParent(nullptr, false);
      DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
      // Without a pool, or when it refuses the object, the old overlay clears itself.
      if (!pool || !pool->PoolObject(child->gameObject(), false)) old->Clear();
    }
  }
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  engine::GameObject* overlay = pool ? pool->GetObjectForType(name, reuse) : nullptr;
  if (!overlay) {
    engine::Log::Once(std::string("overlay:") + name, engine::LogLevel::Warning,
                      std::string("SpecialOverlay: no pool copy of \"") + name + "\"; the piece keeps its own picture");
    return nullptr;
  }
  overlay->transform().SetParent(&t, false);
  overlay->transform().SetLocalPosition({0, 0, 0});
  engine::SpriteRenderer* own = block.Renderer();
  engine::SpriteRenderer* shown = RendererOf(*overlay);
  // The rhombus copies the piece's sprite here, before the next line sets it to null; swapped, the
  // overlay would copy nothing.
  if (block.ID() == EID::RHOMBUS && shown && own) shown->SetSprite(own->sprite());
  if (own && shown) own->SetSprite(nullptr);
  return overlay;
}
