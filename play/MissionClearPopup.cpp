/*
 * Pays out a cleared stage, plays the result in steps and leaves for the next scene. GetStars
 * credits the rewards at once; the animations after it are display only. Their end events form a
 * chain: stars, then the savings box, then the buttons, then touch is unlocked. TBClearPopSupport
 * passes such events on to the popup. All three exits meet in LeaveBy, which may put a rate-us
 * popup before the scene change.
 */
#include "play/MissionClearPopup.h"

#include "play/SavingAnim.h"

#include <string>

#include "blocks/BlockManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "effects/ShiningItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year. January 1, 1970
  // becomes year 1969, day 306; era 4 gives 584388 and the days within it 135080, together 719468,
  // and the final subtraction makes that 0.
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted by 399 first: year -1 belongs to
  // era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void SetText(engine::ui::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

MissionClearPopup::MissionClearPopup() {
  BindEvent("ClearPopupAnimationEnd", &MissionClearPopup::ClearPopupAnimationEnd);
  BindEvent("PlaySFX", &MissionClearPopup::PlaySFX);
  BindEvent("InStars", &MissionClearPopup::InStars);
  BindEvent("StarShining", &MissionClearPopup::StarShining);
  BindEvent("RewardAnimationEnd", &MissionClearPopup::RewardAnimationEnd);
}

// A first clear, with no stars before, pays 20 gold and a repeat pays 1. Both star counts are kept
// because StarAnimationEnd hands them to the box later.
void MissionClearPopup::GetStars(int num, int BeforeStar) {
  beforeStar = BeforeStar;
  getStar = num;
  const int gold = BeforeStar == 0 ? 20 : 1;
  SetText(rewardText.get(), "+" + std::to_string(gold));
  engine::Log::Info("clear reward +" + std::to_string(gold) + " gold, " + std::to_string(num) + " stars (before " +
                    std::to_string(BeforeStar) + ")");
  if (PlayerData* pd = PlayerData::GetInstance()) {
    pd->SetGold(pd->Gold() + gold);
    pd->SetLevelStartCount(StageManager::StageNumber, num);
  }
  // The box's coins are the clear's: credited now, whenever the popup is left.
  if (SavingAnim* box = savingAnim.get()) box->CreditAtClear(BeforeStar, num);
  if (engine::Animator* stars = starAnimator.get())
    stars->SetTrigger(num == 3 ? "Star_3" : num == 2 ? "Star_2" : "Star_1");
}

void MissionClearPopup::OnPopupSetting() {
  StageManager* stage = StageManager::GetInstance();
  if (stage) {
    stage->SetSkipText(false);
    stage->IsSkipAble = false;
  }
  if (PopupManager* host = PopupManager::Find()) host->SetNotchHighlight(true);
  transform().SetAsFirstSibling();
  // Opens the exits again: LeaveBy and OnClickStarChest ignore clicks while this is set.
  GetButton = false;
  StageAndScore(StageManager::StageNumber, stage ? stage->PreScore : 0);
  // The last stage has no next one, so its button is hidden.
  if (StageManager::StageNumber == StageManager::TotalStage)
    if (engine::GameObject* next = NextButton.get()) next->SetActive(false);
  if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = false;
  PlaySFX();
}

void MissionClearPopup::StageAndScore(int Stage, int Score) {
  SetText(StageText.get(), std::to_string(Stage));
  SetText(ScoreText.get(), std::to_string(Score));
}

void MissionClearPopup::PlaySFX() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->ClearPopup);
}

void MissionClearPopup::StarShining() {
  if (ShiningItem* shine = shiningItem.get()) shine->StartShine();
}

void MissionClearPopup::ClearPopupAnimationEnd() {
  if (engine::Animator* stars = starAnimator.get()) stars->SetBool("Next", true);
}

// Without a savings box the chain would stop here, so the buttons are started directly.
void MissionClearPopup::StarAnimationEnd() {
  if (SavingAnim* box = savingAnim.get())
    box->StartAnim(beforeStar, getStar);  // it reports RewardAnimationEnd when its coins have landed
  else
    RewardAnimationEnd();
}

void MissionClearPopup::RewardAnimationEnd() {
  if (engine::Animator* buttons = buttonListAnimator.get()) buttons->SetTrigger("Start");
}

void MissionClearPopup::ButtonAnimationEnd() {
  if (PopupManager* host = PopupManager::Find()) host->UnLockTouch();
}

void MissionClearPopup::StarInGaugeStart(int num) {
  // Only the star with number 0 unlocks touch; the others pass without effect.
  if (num != 0) return;
  if (PopupManager* host = PopupManager::Find()) host->UnLockTouch();
}

void MissionClearPopup::OnClickStarChest() {
  if (GetButton) return;
  if (PopupManager* host = PopupManager::Find()) host->OnClickStarChest();
}

void MissionClearPopup::OnClickGoMain() { LeaveBy(Leave::Home); }
void MissionClearPopup::OnClickRePlay() { LeaveBy(Leave::Replay); }
void MissionClearPopup::OnClickNextStage() { LeaveBy(Leave::Next); }

// Asks from level 15 on, until IsRateUs is set, and at most once per calendar day. A stored date
// of all zeros means it has not been asked yet. Asked yesterday gives -1 and is due; asked today
// gives 0 and is not, nor is a stored date in the future.
bool MissionClearPopup::RateUsDue() {
  PlayerData* pd = PlayerData::GetInstance();
  if (!pd || pd->PresentLevel() <= 14 || pd->IsRateUs()) return false;
  if (pd->RateUsYear() == 0 && pd->RateUsMonth() == 0 && pd->RateUsDay() == 0) return true;
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  return DaysFromCivil(pd->RateUsYear(), pd->RateUsMonth(), pd->RateUsDay()) -
             DaysFromCivil(now.year, now.month, now.day) <
         0;
}

// GetButton lets one exit through, so a double tap on Next cannot raise the stage number twice.
// The number goes up before the game scene is loaded, since that scene builds its board from it.
void MissionClearPopup::LeaveBy(Leave how) {
  if (GetButton) return;
  GetButton = true;
  if (how == Leave::Next) ++StageManager::StageNumber;
  const bool due = RateUsDue();
  if (due) {
    const engine::LocalDateTime now = engine::Clock::LocalNow();
    // Not null here: RateUsDue returns false without player data.
    PlayerData* pd = PlayerData::GetInstance();
    pd->SetRateUsYear(now.year);
    pd->SetRateUsMonth(now.month);
    pd->SetRateUsDay(now.day);
  }
  for (const auto& p : ParticleObj)
    if (engine::GameObject* go = p.get()) go->SetActive(false);
  PopupManager* host = PopupManager::Find();
  // Without a rate-us popup in the scene nothing would ever clear the wait.
  if (due && host && host->OnClickRateUs()) {
    StartSequence(AfterRateUs(how));
    return;
  }
  LoadFor(how);
}

// Holds the scene change one frame at a time until _isRateUsProcess is cleared; the choice of exit
// travels along as the argument.
engine::Sequence MissionClearPopup::AfterRateUs(Leave how) {
  while (_isRateUsProcess) co_await engine::NextFrame{};
  LoadFor(how);
}

// Replay and Next load the same scene and differ only in the stage number LeaveBy has set.
void MissionClearPopup::LoadFor(Leave how) {
  PopupManager* host = PopupManager::Find();
  if (!host) {
    engine::Log::Warning("MissionClearPopup: no PopupManager; the stage stays");
    return;
  }
  if (how == Leave::Home)
    host->CallLoadingTutorialPop("MainScene", 100);
  else
    host->CallLoadingTutorialPop("GameScene", 0);
}

TBClearPopSupport::TBClearPopSupport() {
  BindEvent("EndStartAnimation", &TBClearPopSupport::EndStartAnimation);
  BindEvent("EndBoxAnimation", &TBClearPopSupport::EndBoxAnimation);
  BindEvent("EndButtonAnimation", &TBClearPopSupport::EndButtonAnimation);
}

void TBClearPopSupport::EndStartAnimation() {
  if (MissionClearPopup* p = clearPopup.get()) p->StarAnimationEnd();
}
// Leads to the same step as the popup's own "RewardAnimationEnd" event: the buttons start.
void TBClearPopSupport::EndBoxAnimation() {
  if (MissionClearPopup* p = clearPopup.get()) p->RewardAnimationEnd();
}
void TBClearPopSupport::EndButtonAnimation() {
  if (MissionClearPopup* p = clearPopup.get()) p->ButtonAnimationEnd();
}
