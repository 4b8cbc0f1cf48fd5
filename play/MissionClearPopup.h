#pragma once
// The result of a won stage: stage number and score, the clear gold, the stars, and the ways on (Home, Replay,
// Next). Leaving may first ask the player to rate the game, at most once a day.
#include <vector>

#include "engine/core/Ref.h"
#include "play/PopupSetting.h"

namespace engine {
class Animator;
namespace ui {
class Text;
}
}  // namespace engine

class SavingAnim;
class ShiningItem;

class MissionClearPopup : public PopupSetting {
 public:
  MissionClearPopup();
  engine::Ref<engine::ui::Text> StageText, ScoreText, rewardText;
  engine::Ref<engine::GameObject> NextButton;
  engine::Ref<engine::Animator> starAnimator, buttonListAnimator;
  std::vector<engine::Ref<engine::GameObject>> ParticleObj;
  engine::Ref<ShiningItem> shiningItem;  // swept by the star animation
  engine::Ref<SavingAnim> savingAnim;  // the saving box's coins for the new stars
  int beforeStar = 0;
  int getStar = 0;
  bool _isRateUsProcess = true;
  bool GetButton = false;

  // Right after creation: the clear gold (+20 on a first clear, else +1), the star record, the star row.
  void GetStars(int num, int BeforeStar);
  void OnPopupSetting() override;
  void OffPopupSetting() override { OnClickGoMain(); }
  void PressedBackKey() override { OffPopupSetting(); }

  void OnClickGoMain();
  void OnClickRePlay();
  void OnClickNextStage();
  void OnClickStarChest();

  // Animation events, some through the relays on the popup's parts.
  void ClearPopupAnimationEnd();
  void PlaySFX();
  void InStars() {}
  void StarShining();
  void StarAnimationEnd();
  void RewardAnimationEnd();
  void ButtonAnimationEnd();
  void StageAndScore(int Stage, int Score);
  void StarInGaugeStart(int num);

  // The rate-us question is due: stage 15 or later cleared, not rated, not asked today.
  static bool RateUsDue();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  enum class Leave { Home, Replay, Next };
  void LeaveBy(Leave how);
  engine::Sequence AfterRateUs(Leave how);
  static void LoadFor(Leave how);
};

// On a part of the result popup: relays that part's animation ends to the popup.
class TBClearPopSupport : public engine::Component {
 public:
  TBClearPopSupport();
  engine::Ref<MissionClearPopup> clearPopup;
  void EndStartAnimation();
  void EndBoxAnimation();
  void EndButtonAnimation();
};
