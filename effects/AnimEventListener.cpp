/*
 * Turns named animation events into board effects. Awake binds each event name to a method, and
 * the methods pass the work on to the animation manager, the camera shake, the object pool or a
 * shining child. The shared managers are looked up anew at each event, and a missing one merely
 * drops its part of the effect.
 */
#include "effects/AnimEventListener.h"

#include "core/DynamicObjectPool.h"
#include "effects/AnimationManager.h"
#include "effects/CameraShake.h"
#include "effects/ShiningItem.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

void AnimEventListener::Awake() {
  // The strings must match the event names set in the animations.
  BindEvent("StartAnim", &AnimEventListener::StartAnim);
  BindEvent("EndAnim", &AnimEventListener::EndAnim);
  BindEvent("BigBombPop", &AnimEventListener::BigBombPop);
  BindEvent("BigRainPop", &AnimEventListener::BigRainPop);
  BindEvent("RocketPop", &AnimEventListener::RocketPop);
  BindEvent("RainbowShaking", &AnimEventListener::RainbowShaking);
  BindEvent("RainbowShakingSecond", &AnimEventListener::RainbowShakingSecond);
  BindEvent("SetActiveFalse", &AnimEventListener::SetActiveFalse);
  BindEvent("ShineItem", &AnimEventListener::ShineItem);
}

void AnimEventListener::StartAnim() {}

// The count is shared by all listeners, so a blocking animation must fire this event exactly once
// for the count to stay right.
void AnimEventListener::EndAnim() { --AnimationManager::AnimCount; }

void AnimEventListener::BigBombPop() {
  if (AnimationManager* am = AnimationManager::GetInstance()) am->ShowDoubleRhombus(transform().position());
  BoardShaking(0.3f, 0.15f);
}

void AnimEventListener::BigRainPop() {
  if (AnimationManager* am = AnimationManager::GetInstance()) am->ShowDoubleRainbowPop(transform().position());
  BoardShaking(1.0f, 0.3f);
}

void AnimEventListener::RocketPop() { BoardShaking(0.15f, 0.1f); }
void AnimEventListener::RainbowShaking() { BoardShaking(0.15f, 0.1f); }
void AnimEventListener::RainbowShakingSecond() { BoardShaking(1.5f, 0.3f); }

void AnimEventListener::BoardShaking(float Time, float Strong) {
  if (CameraShake* shake = CameraShake::GetInstance()) shake->Shaking(Time, Strong);
}

void AnimEventListener::SetActiveFalse() {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  if (!pool) return;
  // Booster objects are no templates: the pool refuses them and they are only hidden, to be shown again.
  if (!pool->PoolObject(gameObject(), false)) gameObject().SetActive(false);
}

void AnimEventListener::ShineItem() {
  // Only the first child is considered, and the count is checked before it is fetched.
  engine::Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  ShiningItem* item = child ? child->GetComponent<ShiningItem>() : nullptr;
  // The object's name is part of the log key, so differently named objects each get their own
  // warning.
  if (item)
    item->StartShine();
  else
    engine::Log::Once("ShineItem.none:" + gameObject().name(), engine::LogLevel::Warning,
                      "ShineItem: \"" + gameObject().name() + "\" has no shining first child");
}
