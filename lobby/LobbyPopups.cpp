/*
 * Keeps the lobby's popups reachable by name. One function registers the builder of each popup
 * under its name, the other writes the same names into the scene's list, and here the name alone
 * links the two. A new popup therefore needs a row in the table and a line in the list, spelled
 * alike.
 */
#include "lobby/LobbyPopups.h"

#include <utility>

#include "engine/core/Templates.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/GetCoinPopup.h"
#include "lobby/LanguagePopup.h"
#include "lobby/LoadQuestionPopup.h"
#include "lobby/PrivacyPolicyPopup.h"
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
  // A template already registered under a name (a test's stand-in, another scene's own) is kept.
  const std::pair<const char*, void (*)()> kinds[] = {
      {"Popup_WeeklyBonus", WeeklyBonusPop::RegisterTemplate},
      {"Popup_DailyBonus", DailyBonusPopup::RegisterTemplate},
      {"Popup_Roulette", RoulettePopup::RegisterTemplate},
      {"Popup_StarChestOpen", StarChestPopup::RegisterTemplate},
      {"Popup_SavingBox", SavingPopup::RegisterTemplate},
      {"Popup_NotRewardedAds", NotRewardedAdsPopup::RegisterTemplate},
      {"Popup_Setup_AOS", SetupPopup::RegisterTemplate},
      {"Popup_Language", LanguagePopup::RegisterTemplate},
      {"Popup_LoadQuestion", LoadQuestionPopup::RegisterTemplate},
      {"Popup_Shop_Main", ShopPopup::RegisterTemplate},
      {"Popup_Rate_Us", RateUsPopup::RegisterTemplate},
      {"Popup_MoreGame", MoreGamePopup::RegisterTemplate},
      {"Pop_GameExit", GameExitPopup::RegisterTemplate},
      {"Pop_RewardExcption", RewardExceptionGuard::RegisterTemplate},
      {"Popup_PrivacyPolicy_KR", PrivacyPolicyPopup::RegisterTemplate},
      {"Popup_TextLog", TextLogPopup::RegisterTemplate},
      {"Popup_Loading", LoadingPopup::RegisterTemplate},
      {"GetCoin", GetCoinPopup::RegisterTemplate},
  };
  // The name tested must be the one the function itself registers, as LanguagePopup does with
  // "Popup_Language"; otherwise the test would look at another template. The test also makes a
  // second call harmless, since names registered by the first are skipped.
  for (const auto& [name, reg] : kinds)
    if (!engine::Templates::Has(name)) reg();
}

// Only names are written and no template is looked up, so this can run before or after the
// registration. Fields not assigned here keep what they hold.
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
  // The spelling matches the table's; changing it in one place alone would leave the entry without
  // its template.
  list.Pop_RewardExcption = {"Pop_RewardExcption"};
  list.Popup_PrivacyPolicy_KR = {"Popup_PrivacyPolicy_KR"};
  list.Popup_TextLog = {"Popup_TextLog"};
  list.Popup_Loading = {"Popup_Loading"};
  list.GetCoin = {"GetCoin"};
}
