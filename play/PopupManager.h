#pragma once
// The scene's popup host: its children are the popup stack (last child on top). Found by the object name
// "PopupManager".
#include <string>
#include <string_view>
#include <vector>

#include "core/IPopupHost.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

class NotchHighlight;
class PopupLoadingTutorial;
class UserGold;
class RewardAdsButton;
class RoulettePopup;

class PopupManager : public engine::Component, public IPopupHost {
 public:
  engine::TemplateRef BackKeyPop;  // opened by the back key when no popup is open
  std::vector<engine::Ref<NotchHighlight>> notchHighlights;  // the scene's notch dimmers
  int notchCount = 0;
  bool IsItemAnimation = false;
  float BackKeyDelay = 0.5f;
  std::vector<engine::Ref<UserGold>> golds;  // gold counters on screen
  static constexpr float kBackKeyRepeat = 0.5f;

  // The scene's host, by its object name; null when the scene has none.
  static PopupManager* Find();

  bool IsStageClear() const { return _isStageClear; }
  void SetIsStageClear(bool on) { _isStageClear = on; }
  void SetisItemAnimation(bool on) { IsItemAnimation = on; }

  void OnBackKey();
  void DeleteExceptionPopup();
  void SetNotchHighlight(bool value);

  // Scene change: first half here, second half in the next scene's host.
  void CallLoadingTutorialPop(const std::string& SceneName, int SceneImage);
  void CallLoadingTutorialPop();
  bool sceneChangeUnderWay() const { return sceneChanging_; }

  // The gold counters: registered once; a removed one stops counting; refresh counts every live one toward the
  // balance, fix shows it at once.
  void GoldAdd(UserGold* gold);
  void GoldRemove(UserGold* gold);
  void GoldRefresh();
  void GoldFix();
  // Closes every victory ceremony on the stack, then lets the back key in again.
  void UnLockTouch();
  // The continue video was watched: every open continue offer, top down, takes it and closes.
  void RewardContinueStage();

  void InputStageNumber(int num);
  static std::string EscapeURL(std::string_view url);
  static bool SerchTutorialStage(int num);

  // Openers; each returns the new popup's object (null when the scene has no such template).
  engine::GameObject* OnClickTutorial();
  engine::GameObject* OnClickRateUs();
  engine::GameObject* OnClickStarChest();
  engine::GameObject* OnClickShopPlayButton();
  engine::GameObject* OnClickSetup();
  engine::GameObject* OnClickMissionGuid();
  engine::GameObject* OnComboPop(int ComboCount);
  engine::GameObject* OnShufflePop();
  engine::GameObject* OnMoveWarring();
  engine::GameObject* OnClickMovePlus(int type);
  engine::GameObject* OnImpossibleMission();
  engine::GameObject* OnMissionFail();
  engine::GameObject* OnGamePause();
  engine::GameObject* OnBuyToRemainMove(int Count);
  engine::GameObject* OnCongratulationClear();
  engine::GameObject* OnMissionClear(int star, float fillAmount);
  engine::GameObject* OnClickUseItem(int WhatItem);
  engine::GameObject* OnClickBuyItem(int WhatItem);
  // The help popup of a topic (from TutorialsPopupList), and the one the current stage opens at its start.
  engine::GameObject* OnClickMiniTutorial(int num);
  void SerchActiveMiniTutorials();
  engine::GameObject* CallLoadingPop();

  // Lobby openers and links (lobby/PopupManagerLobby.cpp).
  engine::GameObject* CallWeeklyBonus();
  engine::GameObject* OnClickDailyBonus();
  engine::GameObject* OnClickRoulette(bool isDailySpin);
  engine::GameObject* OnClickSavingBox();
  engine::GameObject* OnClickLanguage();
  engine::GameObject* OnClickLoadQuestion();
  engine::GameObject* OnClickShopMainButton(bool beforeLimited);
  engine::GameObject* CallRewardLoadingPop(RewardAdsButton* button);
  engine::GameObject* CallRewardLoadingPop(RoulettePopup* roulette);
  engine::GameObject* ExceptionPopup();
  engine::GameObject* GetCoin(int value);
  void OnClickPrivacyPolicy();
  void OnClickServiceCenter();
  void OnClickMoreGame();
  void FaceBookLike();
  void OpenAchievement();
  engine::GameObject* OnClickPrivacyPolicy_KR();
  void ChestOpen() {}
  // The lobby's world map (reloaded after a cloud load); null in the stage scene.
  engine::GameObject* GetStageScrollInfo() const { return stageScrollInfo_.get(); }
  void SetStageScrollInfo(engine::GameObject* map) { stageScrollInfo_ = engine::Ref<engine::GameObject>(map); }

  // IPopupHost
  void CallTextLog(int num) override;
  bool CloseLoadingPopupOnTop() override;

  // The topmost child still on the stack (children being removed this frame are skipped); null when empty.
  engine::GameObject* TopPopup() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  // `field` names the PopupList entry in the warning when the scene has no template for it.
  engine::GameObject* Open(const engine::TemplateRef& templ, bool beside = false, const char* field = nullptr);
  void CloseEveryPopup();
  engine::Sequence LoadAfterFadeIn(engine::Ref<PopupLoadingTutorial> screen, std::string scene);
  engine::Sequence FinishFadeOut(engine::Ref<PopupLoadingTutorial> screen, bool raisedAnimCount);

  bool _isStageClear = false;
  bool sceneChanging_ = false;
  engine::Ref<engine::GameObject> stageScrollInfo_;
};
