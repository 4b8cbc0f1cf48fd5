/*
 * Offers to continue a stage for gold or a reward, and reports failure if the player declines.
 * WhatCountToContinue sets the offer; a purchase or a plain close then goes through
 * OffPopupSetting, which calls OnMissionFail unless one of the two continue flags is set. The
 * bound event ContinueCheck reads the same flags and tells the StageManager how to go on.
 */
#include "play/BuyToRemainMovePopup.h"

#include <string>

#include "blocks/BlockManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "lobby/RewardAdsButton.h"
#include "lobby/UserGold.h"
#include "engine/sdk/Analytics.h"
#include "play/EditorAutoMode.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"

namespace {
void PlayPopupClip() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->Popup);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

BuyToRemainMovePopup::BuyToRemainMovePopup() { BindEvent("ContinueCheck", &BuyToRemainMovePopup::ContinueCheck); }

void BuyToRemainMovePopup::WhatCountToContinue(int Count) {
  ContinueCount = Count;
  // A negative count is stored but leaves the display alone, and OnClickContinueStage refuses to
  // buy while it lasts.
  if (Count < 0) return;
  // The offer grows with each continue: count 0 shows one item, 1 shows two, and 2 or more show
  // three.
  const int shown = Count == 0 ? 1 : Count == 1 ? 2 : 3;
  for (size_t i = 0; i < _itemList.size(); ++i) Show(_itemList[i], static_cast<int>(i) < shown);
  const std::string price = std::to_string(StageManager::ContinuePrice(Count));
  for (const auto& t : _payGold)
    if (engine::ui::Text* text = t.get()) text->SetText(price);
  // The first offer, count 0, shows the reward buttons in place of the gold button; later offers
  // do the reverse.
  Show(continueButton, Count != 0);
  for (const auto& b : rewardContinueButtons) Show(b, Count == 0);
}

void BuyToRemainMovePopup::OnPopupSetting() {
  PopupManager* host = PopupManager::Find();
  if (host) host->SetNotchHighlight(true);
  PlayPopupClip();
  if (host) host->GoldAdd(Gold.get());
  if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = false;
  _isBuyMove = false;
  if (EditorAutoModeControll::_isAutoMode) {
    // The offer is put to nobody: the attempt counts as failed and the next one loads.
    engine::sdk::Analytics::LogEvent("Auto_Stage_Fail", {{"StageNumber", std::to_string(StageManager::StageNumber)}});
    EditorAutoModeControll::NextStageSceneAttempt();
  }
  if (RewardAdsButton* video = rewardAdsButton.get()) video->SetActiveMode(true);
}

void BuyToRemainMovePopup::OffPopupSetting() {
  // A second close (the back key during the closing clip) would open a second fail result.
  if (closed_) return;
  closed_ = true;
  PopupManager* host = PopupManager::Find();
  if (host) host->SetNotchHighlight(false);
  PlayPopupClip();
  CloseWithAnimation();
  if (host) host->GoldRemove(Gold.get());
  if (!_isBuyMove && !isrewardContinue && host) host->OnMissionFail();
}

void BuyToRemainMovePopup::OnClickContinueStage() {
  if (!StageManager::GetInstance() || ContinueCount < 0 || closed_) return;
  PlayerData* pd = PlayerData::GetInstance();
  const int price = StageManager::ContinuePrice(ContinueCount);
  if (!pd || pd->Gold() < price) {
    engine::Log::Info("continue: " + std::to_string(pd ? pd->Gold() : 0) + " gold is not enough for " +
                      std::to_string(price));
    OnClickShopButton();
    return;
  }
  // The flag must be set before closing, since OffPopupSetting would otherwise report a failed
  // mission. The gold is only compared with the price here, not taken.
  _isBuyMove = true;
  OffPopupSetting();
}

void BuyToRemainMovePopup::OnClickShopButton() {
  if (PopupManager* host = PopupManager::Find()) host->OnClickShopPlayButton();
}

void BuyToRemainMovePopup::ContinueCheck() {
  StageManager* stage = StageManager::GetInstance();
  if (!stage) return;
  // A purchase goes first if both flags are set; with neither, nothing happens, as closing has
  // already reported the failure.
  if (_isBuyMove)
    stage->ContinueStage();
  else if (isrewardContinue)
    stage->rewardContinue();
}
