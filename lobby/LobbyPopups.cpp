#include "lobby/LobbyPopups.h"

#include "engine/core/Templates.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/NotRewardedAdsPopup.h"
#include "lobby/RoulettePopup.h"
#include "lobby/SavingPopup.h"
#include "lobby/StarChestPopup.h"
#include "lobby/WeeklyBonusPop.h"
#include "play/LoadingPopup.h"
#include "play/PopupList.h"
#include "play/TextLogPopup.h"

void RegisterLobbyPopupTemplates() {
  if (engine::Templates::Has("Popup_WeeklyBonus")) return;
  WeeklyBonusPop::RegisterTemplate();
  DailyBonusPopup::RegisterTemplate();
  RoulettePopup::RegisterTemplate();
  StarChestPopup::RegisterTemplate();
  SavingPopup::RegisterTemplate();
  NotRewardedAdsPopup::RegisterTemplate();
  if (!engine::Templates::Has("Popup_TextLog")) TextLogPopup::RegisterTemplate();
  if (!engine::Templates::Has("Popup_Loading")) LoadingPopup::RegisterTemplate();
}

void FillLobbyPopupList(PopupList& list) {
  list.Popup_WeeklyBonus = {"Popup_WeeklyBonus"};
  list.Popup_DailyBonus = {"Popup_DailyBonus"};
  list.Popup_Roulette = {"Popup_Roulette"};
  list.Popup_StarChestOpen = {"Popup_StarChestOpen"};
  list.Popup_SavingBox = {"Popup_SavingBox"};
  list.Popup_NotRewardedAds = {"Popup_NotRewardedAds"};
  list.Popup_TextLog = {"Popup_TextLog"};
  list.Popup_Loading = {"Popup_Loading"};
}
