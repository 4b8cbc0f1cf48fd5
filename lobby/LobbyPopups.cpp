#include "lobby/LobbyPopups.h"

#include "engine/core/Templates.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/LanguagePopup.h"
#include "lobby/LoadQuestionPopup.h"
#include "lobby/PromotionPopups.h"
#include "lobby/RewardExceptionGuard.h"
#include "lobby/SetupPopup.h"
#include "lobby/ShopPopup.h"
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
  SetupPopup::RegisterTemplate();
  LanguagePopup::RegisterTemplate();
  LoadQuestionPopup::RegisterTemplate();
  ShopPopup::RegisterTemplate();
  RateUsPopup::RegisterTemplate();
  MoreGamePopup::RegisterTemplate();
  GameExitPopup::RegisterTemplate();
  RewardExceptionGuard::RegisterTemplate();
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
  list.Popup_Setup_AOS = {"Popup_Setup_AOS"};
  list.Popup_Language = {"Popup_Language"};
  list.Popup_LoadQuestion = {"Popup_LoadQuestion"};
  list.Popup_Shop_Main = {"Popup_Shop_Main"};
  list.Popup_Rate_Us = {"Popup_Rate_Us"};
  list.Popup_MoreGame = {"Popup_MoreGame"};
  list.Pop_GameExit = {"Pop_GameExit"};
  list.Pop_RewardExcption = {"Pop_RewardExcption"};
  list.Popup_TextLog = {"Popup_TextLog"};
  list.Popup_Loading = {"Popup_Loading"};
}
