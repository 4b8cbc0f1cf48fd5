/*
 * Pays coins for new stars into the saving box and plays the show that goes with it. CreditAtClear
 * fixes the amounts in paid_ and writes PlayerData at once; AnimationCoroutine later reads paid_
 * to launch the coins and to release each amount to the gauge. StartAnim may follow an earlier
 * CreditAtClear: nothing is paid twice, and the show still has its numbers.
 */
#include "play/SavingAnim.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "lobby/SavingInfomation.h"
#include "play/SavingBoxStatus.h"

std::array<int, 3> SavingAnim::CoinsForStars(int beforeStar, int getStar, int inBox) {
  std::array<int, 3> coins{};
  const int cap = SavingInfomation::isTotalSavingCoin;
  for (int i = std::max(beforeStar + 1, 1); i <= std::min(getStar, 3); ++i) {
    // Each star takes the room the earlier ones left. Going from 1 star to 3 with room for 100
    // coins, star 2 gets 60 and star 3 gets min(90, 40) = 40, so the result is {0, 60, 40}. A box
    // at or over the cap gives 0.
    const int c = std::max(0, std::min(30 * i, cap - inBox));
    coins[i - 1] = c;
    inBox += c;
  }
  return coins;
}

int SavingAnim::CreditAtClear(int BeforeStar, int GetStar) {
  beforeStar = BeforeStar;
  getStar = GetStar;
  if (credited_) return 0;
  credited_ = true;
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return 0;
  paid_ = CoinsForStars(BeforeStar, GetStar, p->SavingCoin());
  const int total = paid_[0] + paid_[1] + paid_[2];
  if (total > 0) {
    // Goes before AddSavingCoin, which works from the stored amount: 100 in the box plus 30 and 60
    // is stored as 190, and holding back 90 keeps the gauge at 100.
    p->SetSavingCoin(p->SavingCoin() + total);
    engine::Log::Info("saving box +" + std::to_string(total) + " coins (" + std::to_string(p->SavingCoin()) + ")");
    // The gauge holds these back until the flights count them in.
    if (boxStatus)
      for (int c : paid_)
        if (c > 0) boxStatus->AddSavingCoin(c);
  }
  return total;
}

void SavingAnim::StartAnim(int BeforeStar, int GetStar) {
  CreditAtClear(BeforeStar, GetStar);
  StartSequence(AnimationCoroutine());
}

engine::Sequence SavingAnim::AnimationCoroutine() {
  const engine::Ref<engine::Transform> markers[] = {firstStar, secondStar, thirdStar};
  for (int i = 0; i < 3; ++i) {
    const int c = paid_[i];
    if (c <= 0) continue;
    for (int roop = 0; roop < 5; ++roop) {
      if (markers[i] && savingBoxTransform) {
        engine::GameObject& coin = engine::CreateUiObject("SavingCoin", &gameObject());
        auto& image = coin.AddComponent<engine::ui::Image>();
        image.SetSprite(engine::Resources::LoadSprite("UI/Icon_Coin"));
        image.SetRaycastTarget(false);
        coin.transform().SetLocalScale({0.4f, 0.4f, 1});
        StartSequence(CoinMove(engine::Ref<engine::GameObject>(&coin), markers[i]->position(),
                               savingBoxTransform->position()));
      }
      co_await engine::WaitSeconds{0.1f};
    }
    co_await engine::WaitSeconds{0.1f};
    // Comes about 0.6 s after the star's first coin left: that one has landed (0.4 s), the last is
    // still in the air.
    if (boxStatus) boxStatus->SavingAnimation(c);
  }
  // Also reached when nothing was paid, so the popup gets its event either way. The wait gives the
  // last coin time to land.
  co_await engine::WaitSeconds{0.5f};
  if (missionClearPopup) missionClearPopup->SendEvent("RewardAnimationEnd");
}

engine::Sequence SavingAnim::CoinMove(engine::Ref<engine::GameObject> coin, engine::Vector3 from, engine::Vector3 to) {
  const float moveTime = 0.4f;
  const bool left = from.x > to.x;
  engine::AnimationCurve x({{0, from.x, 0, left ? -6.0f : 6.0f}, {moveTime, to.x, left ? 2.0f : -2.0f, 0}});
  engine::AnimationCurve y({{0, from.y, 0, 6.0f}, {moveTime, to.y, 0, 0}});
  float t = 0;
  while (coin && t < moveTime) {
    t += engine::Time::deltaTime();
    coin->transform().SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
    co_await engine::NextFrame{};
  }
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->savingCoin);
  if (boxStatus) boxStatus->ShowParticle();
  if (coin) engine::Destroy(*coin);
}
