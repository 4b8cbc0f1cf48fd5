/*
 * Flies one reward icon from its day's card to its resting place and reports the landing to the
 * popup. StartMove prepares picture and number and starts MoveAnimation, which moves the icon,
 * drops coins for gold and then has the popup credit the day. DelayClose later puts the icon away.
 */
#include "lobby/WeeklyGetItem.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "effects/CoinMoveController.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "lobby/WeeklyBonusPop.h"

void WeeklyGetItem::Place(engine::Vector2 p) {
  if (auto* rt = GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition(p);
}

void WeeklyGetItem::StartMove(std::shared_ptr<const engine::Sprite> sprite, int intValue,
                              engine::Vector2 StartLocalposition, float ExceptionSize) {
  if (_mImage) {
    _mImage->SetSprite(sprite);
    const float side = 200 * ExceptionSize;
    float w = sprite ? sprite->rect().width : side, h = sprite ? sprite->rect().height : side;
    if (w <= 0 || h <= 0) w = h = side;
    // Scales the picture to fit a square while keeping its proportions: 400 x 100 in a side of 200
    // gives a factor of 0.5, so 200 x 50. A missing sprite fills the whole square.
    const float f = std::min(side / w, side / h);
    if (auto* rt = _mImage->GetComponent<engine::ui::RectTransform>()) {
      rt->SetSizeDelta({w * f, h * f});
      rt->SetAnchoredPosition({0, 0});
    }
    _mImage->transform().SetLocalEulerAngles({0, 0, 0});
  }
  if (_mText) _mText->SetText(std::to_string(intValue));
  StartSequence(MoveAnimation(StartLocalposition));
}

engine::Sequence WeeklyGetItem::MoveAnimation(engine::Vector2 start) {
  const engine::Vector2 end = endPosition;
  // The horizontal slopes change sign with the direction of travel, so flights to the left and to
  // the right swing as mirror images.
  const bool left = start.x > end.x;
  Curve_X = engine::AnimationCurve({{0, start.x, 0, left ? -6.0f : 6.0f}, {MoveTime, end.x, left ? 2.0f : -2.0f, 0}});
  Curve_Y = engine::AnimationCurve({{0, start.y, 0, 5.0f}, {MoveTime, end.y, 0, 0}});
  Place(start);
  float t = 0;
  while (t < MoveTime + 0.1f) {
    t += engine::Time::deltaTime();
    // The icon rests at its start for the first 0.1 s, which is why the loop runs to MoveTime +
    // 0.1, or 0.9 s by default.
    if (t > 0.1f) Place({Curve_X.Evaluate(t - 0.1f), Curve_Y.Evaluate(t - 0.1f)});
    co_await engine::NextFrame{};
  }
  // Frame times rarely end exactly on the last key, so the final position is set outright.
  Place(end);
  if (coinsOnLanding) CoinCreate();
  // Gives the coins time to be seen: they hang under the icon, which CreditDay hides when the
  // reward is gold.
  co_await engine::WaitSeconds{0.75f};
  if (ParentPop) {
    // Must precede the call, or GetCoinButton would take this for an early press and stop the
    // icon's sequences.
    ParentPop->_backKeyable = true;
    ParentPop->GetCoinButton();
  }
}

void WeeklyGetItem::CoinCreate() {
  engine::Transform* under = _mImage ? &_mImage->transform() : &transform();
  int made = 0;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* coin = engine::Instantiate(_coinBase, under, false);
    if (!coin) return;  // the missing template is logged by Instantiate
    if (auto* rt = coin->GetComponent<engine::ui::RectTransform>())
      rt->SetAnchoredPosition({-60.f + 30.f * static_cast<float>(i), -45.f + 10.f * static_cast<float>(i % 2)});
    coin->SetActive(true);
    if (auto* tumble = coin->GetComponent<CoinMoveController>()) {
      tumble->StartCurved();
      ++made;
    }
  }
  engine::Log::Info("weekly reward: " + std::to_string(made) + " coins tumble");
}

void WeeklyGetItem::DelayClose(float time) { StartSequence(DelayCloseRun(time)); }

engine::Sequence WeeklyGetItem::DelayCloseRun(float time) {
  co_await engine::WaitSeconds{time};
  // Without an Animator to play the closing, the icon is switched off directly.
  if (auto* anim = GetComponent<engine::Animator>())
    anim->SetTrigger("Off");
  else
    EndAnim();
  if (getItemParticle) getItemParticle->SetActive(true);
}
