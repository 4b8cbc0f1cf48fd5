/*
 * Moves the object onto ParentsTransform every frame while a sequence begun in Start scrolls the
 * lightning materials without end. Teardown goes through DestroyChild, which also resets the
 * offsets that Scroll left behind.
 */
#include "effects/LineRendererManager.h"

#include "effects/EffectPool.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

void LineRendererManager::SetParentsTransform(engine::Transform* parent) {
  ParentsTransform = engine::Ref<engine::Transform>(parent);
  if (parent) transform().SetPosition(parent->position());
}

void LineRendererManager::Start() {
  EffectPool::PlaySound(&SoundManager::BombRainbow);
  StartSequence(Scroll());
}

void LineRendererManager::Update() {
  if (engine::Transform* parent = ParentsTransform.get()) transform().SetPosition(parent->position());
}

engine::Sequence LineRendererManager::Scroll() {
  for (;;) {
    for (const auto& m : LightningMat) {
      if (!m) continue;
      engine::Vector2 offset = m->mainTextureOffset();
      // Starting from 0 the offset takes six values, up to 0.835; the next sum, 1.002, wraps to 0.
      offset.y += 0.167f;
      if (offset.y >= 1) offset.y = 0;
      m->SetTextureOffset("_MainTex", offset);
    }
    co_await engine::WaitSeconds{DelayTime};
  }
}

void LineRendererManager::DestroyChild() {
  // Stops before child 0, which is left alone; counting down keeps the indexes still to visit
  // valid.
  for (int i = transform().childCount() - 1; i >= 1; --i) engine::Destroy(transform().GetChild(i)->gameObject());
  for (const auto& m : LightningMat)
    if (m) m->SetTextureOffset("_MainTex", {0, 0});
}

void LineRendererManager::OnDestroy() { DestroyChild(); }
