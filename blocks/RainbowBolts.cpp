/*
 * Fire fills a list of bolts taken from the effect pool, and Release walks it to end each one and
 * give it back; the references may outlive their objects.
 */
#include "blocks/RainbowBolts.h"

#include "blocks/GameBlock.h"
#include "effects/EffectPool.h"
#include "effects/LightningLine.h"
#include "engine/core/GameObject.h"

namespace {
constexpr float kBoltSeconds = 0.4f;
}

bool RainbowBolts::Fire(GameBlock& source, GameBlock& target, EID changeID) {
  engine::GameObject* go = EffectPool::Take(templateName_, false);
  if (!go) return false;
  auto* bolt = go->GetComponent<LightningLine>();
  if (!bolt) {
    EffectPool::GiveBack(*go, EffectPool::Refused::Destroy);
    return false;
  }
  lines_.emplace_back(go);
  go->transform().SetParent(&source.transform(), false);
  go->transform().SetLocalPosition({0, 0, 0});
  go->transform().SetLocalEulerAngles({0, 0, 0});
  // Raised only after both early returns, so a bolt that was never sent leaves the count alone.
  ++source.RainbowLightningCount;
  bolt->SetBossBlock(&source, &target, changeID);
  bolt->RendererSetting(&source.transform(), &target.transform(), kBoltSeconds);
  return true;
}

void RainbowBolts::Release() {
  for (const auto& ref : lines_) {
    engine::GameObject* go = ref.get();
    // A bolt may have been destroyed, or marked for it, since it was fired; such a one is not
    // given back.
    if (!go || go->isPendingDestroy()) continue;
    if (auto* bolt = go->GetComponent<LightningLine>()) bolt->EndAnimation();
    EffectPool::GiveBack(*go, EffectPool::Refused::Destroy);
  }
  lines_.clear();
}
