/*
 * Shows progress toward the next star chest and passes an open request to the popup host. Start
 * caches the star total and the opened count; Update compares only the opened count, so the gauge
 * redraws after a chest is opened.
 */
#include "lobby/StarChestStatus.h"

#include <string>

#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "play/PopupManager.h"

bool StarChestStatus::ChestDue() {
  PlayerData* p = PlayerData::GetInstance();
  // With 65 stars and 2 chests opened, 65 - 40 = 25, so a chest is due; without a profile none is.
  return p && p->GetTotalStarCount() - 20 * p->StarBoxOpenCount() >= 20;
}

void StarChestStatus::Start() {
  if (PlayerData* p = PlayerData::GetInstance()) {
    _totalStar = p->GetTotalStarCount();
    _boxColumnCount = p->StarBoxOpenCount();
  }
  SwitchingBoxButton();
}

void StarChestStatus::Update() {
  PlayerData* p = PlayerData::GetInstance();
  if (!p || p->StarBoxOpenCount() == _boxColumnCount) return;
  _boxColumnCount = p->StarBoxOpenCount();
  SwitchingBoxButton();
}

void StarChestStatus::SwitchingBoxButton() {
  const int per = showRemainStarCount;
  // The unclamped remainder decides the button: 47 stars and 1 opened chest show "27 / 20" and
  // enable it.
  const int beyond = _totalStar - 20 * _boxColumnCount;
  showStarCount = std::max(beyond, 0);
  if (StarText) StarText->SetText(std::to_string(showStarCount) + " / " + std::to_string(per));
  if (StarGauge) StarGauge->SetFillAmount(per > 0 ? float(beyond) / float(per) : 0.0f);
  const bool due = beyond >= per;
  if (chestButton) chestButton->SetInteractable(due);
  if (chestAnimator) chestAnimator->SetBool("isMove", due);
}

void StarChestStatus::OpenStarChest() {
  if (!popupManager) popupManager = PopupManager::Find();
  if (popupManager) popupManager->OnClickStarChest();
}
