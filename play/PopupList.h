/*
 * Holds a scene's popup templates by name, for PopupManager to instantiate.
 */
#pragma once
// The scene's popup templates, one per kind; a kind left empty is never opened in that scene.
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Templates.h"

class PopupList : public Singleton<PopupList> {
 public:
  using T = engine::TemplateRef;
  // PopupManager's OPEN_FROM_LIST also prints these field names in its warning when a template is
  // empty.
  T Popup_Shop_Main, Popup_Shop_Play, Popup_Setup_AOS, Popup_Setup_IOS, Popup_Tutorial, Popup_MiniTutorial,
      Popup_Language, Popup_MoreGame, Popup_PrivacyPolicy_KR, Popup_PrivacyPolicy_EU, Popup_DailyBonus, Popup_Rate_Us,
      Popup_GamePause, Popup_MissionGuid, Popup_BuyToRemainMove, Popup_MoveWarring, Popup_RemainMovePlus,
      Popup_ImpossibleMission, Popup_MissionFail, Popup_CongratulationClear, Popup_MissionClear, Popup_Combo_Nice,
      Popup_Combo_Perfect, Popup_Combo_Fantastic, Popup_Shuffle, Popup_ItemUse, Popup_ItemBuy, Popup_StarChestOpen,
      GetCoin, Popup_Loading, Popup_TextLog, Popup_LoadQuestion, Popup_LoadingTutorial, Popup_WeeklyBonus,
      Popup_Roulette, Pop_GameExit, Pop_RewardExcption, Popup_NotRewardedAds, Popup_SavingBox;
  // Indexed by help topic: OnClickMiniTutorial opens entry num and hands the same num to the
  // popup, so the order matters. An index past the end opens nothing.
  std::vector<T> TutorialsPopupList;
};
