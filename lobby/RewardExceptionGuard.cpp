/*
 * Lays an almost invisible image over its whole parent and destroys itself once the ad overlay has
 * been out of sight for more than half a second without a break. Unscaled time lets that count go
 * on while the game clock is stopped.
 */
#include "lobby/RewardExceptionGuard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/sdk/Ads.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void RewardExceptionGuard::Update() {
  // A video that never starts (it was not loaded) must not leave the lobby blocked.
  idle_ = engine::sdk::Ads::overlay().visible ? 0 : idle_ + engine::Time::unscaledDeltaTime();
  if (idle_ > 0.5f) engine::Destroy(gameObject());
}

void RewardExceptionGuard::RegisterTemplate() {
  engine::Templates::Register("Pop_RewardExcption", [](engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    auto& block = root.AddComponent<engine::ui::Image>();
    block.SetColor({0, 0, 0, 0.01f});
    root.AddComponent<RewardExceptionGuard>();
  });
}
