#pragma once
// The short celebration of awarded gold: shows the amount, flies a coin to the popup's centre and lets its own
// counter count up to the new balance. Its animation calls the steps below by name.
#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Templates.h"

namespace engine::ui {
class Text;
}
class UserGold;

class GetCoinPopup : public engine::Component {
 public:
  engine::Ref<UserGold> gold;
  engine::Ref<engine::GameObject> moveObject;
  engine::AnimationCurve itemRootingPosition_X, itemRootingPosition_Y;
  engine::Ref<engine::ui::Text> goldText;
  engine::TemplateRef GetCoin_BeforePopup;
  bool isEnd = false;
  int RewardCoinValue = 0;
  engine::Vector3 EndPosition{0, 0, 0};

  void AnimationStart(int value);
  void GoldSetting();
  void ClearRewardSetting(int num);
  void CoinRooting();
  void GoldRefrash();
  void CallCoinPlusNormal() {}
  void CallCoinPlusTwice() {}
  void ElseGoldMove() {}
  void EndAnimation();
  void End();
  static engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t);
  // The flight's points, from (0, 180) to the end, ever wider apart.
  static std::vector<engine::Vector2> FlightPath(engine::Vector2 end);

  static void RegisterTemplate();  // "GetCoin" and its companion "GetCoin_Before"

 protected:
  void Awake() override;

 private:
  engine::Sequence Flight();
};

// On the coin popup's last state: leaving it ends the popup.
class DailyBonusEvent : public engine::StateBehaviour {
 public:
  bool isTime = false;
  void OnStateExit(engine::Animator& animator, const engine::StateInfo& info) override;
};
