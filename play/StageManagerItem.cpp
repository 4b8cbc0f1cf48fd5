// The stage's booster choice and its guided tutorial, as the display, the board and the popups ask.
#include "core/BoosterCount.h"
#include "core/DataContainer.h"
#include "core/PlayerData.h"
#include "effects/AnimationManager.h"
#include "engine/io/Log.h"
#include "play/GameUI.h"
#include "play/StageManager.h"
#include "play/TutorialController.h"

// Items count from 1, as in EUseItem, while GameUI counts from 0, hence item - 1: item 3 opens
// popup 2. Pressing the chosen booster again drops the choice.
void StageManager::ClickItemButton(int item) {
  // A press is dropped, not queued, while a counted animation runs.
  if (AnimationManager::AnimCount > 0) return;
  if (item < 1 || item > 4) {
    engine::Log::Warning("ClickItemButton: " + std::to_string(item) + " is no booster; ignored");
    return;
  }
  const EUseItem chosen = static_cast<EUseItem>(item);
  if (SelectItem == chosen) {
    CancelItem();
    CloseItemPopup();
    SetUI();
    return;
  }
  // Another booster was chosen, so its popup closes before the new one opens; SelectItem is
  // overwritten on both paths below.
  if (SelectItem != EUseItem::NONE) CloseItemPopup();
  GameUI* ui = gameUI.get();
  // Without a profile there is no count to check, and the booster is chosen as if owned.
  if (PlayerData* pd = PlayerData::GetInstance(); pd && BoosterCount(*pd, chosen) <= 0) {
    // Cancelled first, so a booster chosen before cannot fire while the purchase is open.
    SelectItem = EUseItem::NONE;
    if (ui) ui->OffItemOutline();
    if (ui) ui->ClickBuyItem(item - 1);
    SetUI();
    return;
  }
  SelectItem = chosen;
  if (ui) {
    ui->ShowItemPopup(item - 1);
    ui->OnItemOutline(item - 1);
  }
  SetUI();
}

void StageManager::CancelItem() {
  SelectItem = EUseItem::NONE;
  if (GameUI* ui = gameUI.get()) ui->OffItemOutline();
}

void StageManager::CloseItemPopup() {
  if (GameUI* ui = gameUI.get()) ui->CancelItem();
}

void StageManager::ShowReward_PlayAdButton() {
  if (GameUI* ui = gameUI.get()) ui->ShowReward_PlayAdButton();
}

bool StageManager::TutorialCheck() const {
  if (!tutorialController) return false;
  // Chapters missing make a stage without a tutorial: its guide keeps the video button and play is free.
  if (tutorialController->chapters.empty()) return false;
  DataContainer* dc = DataContainer::GetInstance();
  // A missing DataContainer counts as having a tutorial; with one, -1 marks a stage that has none.
  return !dc || dc->GetTutorialNumber(StageNumber) != -1;
}

void StageManager::TutorialStart() {
  // TutorialCheck returns true only with a controller present, so the pointer needs no test of its
  // own.
  if (TutorialCheck()) tutorialController->TutorialStart();
}

void StageManager::TutorialConditionClear(ETutorialCondition condition) {
  if (TutorialController* tc = tutorialController.get()) tc->ConditionClear(condition);
}

bool StageManager::IsTutorialActive() const {
  const TutorialController* tc = tutorialController.get();
  return tc && tc->IsActive();
}

void StageManager::TutorialEnd() {
  if (TutorialController* tc = tutorialController.get()) {
    tc->Exit();
    tc->EndTutorial();
  }
}

void StageManager::SetHandStatusExternal(bool value) {
  if (IsTutorialActive()) tutorialController->SetHandStatusExternal(value);
}

bool StageManager::IsSwapAbleInTuto(engine::Vector2Int position, EDirection direction) const {
  const TutorialController* tc = tutorialController.get();
  // Without a controller each swap is allowed. With one, its answer stands even while the tutorial
  // is inactive, since IsTutorialActive is not asked here.
  return !tc || tc->IsSwapAble(position, direction);
}
