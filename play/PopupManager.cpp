/*
 * Opens popups from the scene's PopupList as children of this object, and treats the child order
 * as the popup stack: the last child is on top and gets the back key. It also keeps the shared
 * counts and lists that popups raise and lower, the notch highlight and the gold counters. Scene
 * changes run through two sequences, one before the load and one in the next scene, joined by
 * static fields of LoadingImageManager that carry the picture number and the request to fade out.
 */
#include "play/PopupManager.h"

#include <algorithm>
#include <array>

#include "blocks/BlockManager.h"
#include "board/NotchHighlight.h"
#include "core/LanguageManager.h"
#include "core/LoadingImageManager.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/TextUtil.h"
#include "play/LoadingPopup.h"
#include "play/PopupList.h"
#include "play/HelpPopups.h"
#include "play/PlayPopups.h"
#include "play/PopupLoadingTutorial.h"
#include "play/PopupSetting.h"
#include "play/StageManager.h"
#include "play/TextLogPopup.h"
#include "core/PlayerData.h"
#include "lobby/UserGold.h"
#include "play/BuyToRemainMovePopup.h"
#include "play/CongratulationClearPopup.h"
#include "play/MissionClearPopup.h"

using engine::GameObject;

// Looks the object up by name at each call, so callers must expect null in a scene without one.
PopupManager* PopupManager::Find() {
  GameObject* go = GameObject::Find("PopupManager");
  return go ? go->GetComponent<PopupManager>() : nullptr;
}

void PopupManager::Awake() { IPopupHost::SetHost(this); }

void PopupManager::OnDestroy() {
  // Clears the host only if it is still this one; a manager that registered in the meantime stays
  // in place.
  if (IPopupHost::host() == this) IPopupHost::SetHost(nullptr);
}

void PopupManager::Start() {
  for (UserGold* gold : engine::FindObjectsOfType<UserGold>()) GoldAdd(gold);
  // The flag was set by LoadAfterFadeIn in the scene before; this scene then starts covered and
  // fades out.
  if (LoadingImageManager::CallLoadingPopup) CallLoadingTutorialPop();
}

void PopupManager::GoldAdd(UserGold* gold) {
  if (!gold) return;
  // The same counter can come from Start's search and from a popup; listing it once keeps one
  // GoldRemove enough.
  for (const auto& g : golds)
    if (g.get() == gold) return;
  golds.emplace_back(gold);
}

void PopupManager::GoldRemove(UserGold* gold) {
  if (!gold) return;
  auto it = std::find_if(golds.begin(), golds.end(), [gold](const auto& g) { return g.get() == gold; });
  if (it == golds.end()) return;
  // The running count is stopped before the counter leaves the list, since GoldRefresh and GoldFix
  // no longer reach it afterwards.
  gold->StopCount();
  golds.erase(it);
}

void PopupManager::GoldRefresh() {
  // A counter destroyed without GoldRemove reads as null here and is skipped.
  for (const auto& g : std::vector<engine::Ref<UserGold>>(golds))
    if (UserGold* gold = g.get()) gold->Goldsynchronization();
}

void PopupManager::GoldFix() {
  for (const auto& g : std::vector<engine::Ref<UserGold>>(golds))
    if (UserGold* gold = g.get()) gold->GoldFixed();
}

// Ends the clear ceremony and lets the back key work again, which Update and OnBackKey refuse
// while _isStageClear is set.
void PopupManager::UnLockTouch() {
  const auto kids = gameObject().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* ceremony = (*it)->GetComponent<CongratulationClearPopup>()) ceremony->OffPopupSetting();
  _isStageClear = false;
}

void PopupManager::RewardContinueStage() {
  const auto kids = gameObject().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* offer = (*it)->GetComponent<BuyToRemainMovePopup>()) {
      // Set before the close, so that OffPopupSetting can already see that the reward was earned.
      offer->isrewardContinue = true;
      offer->OffPopupSetting();
    }
}

void PopupManager::Update() {
  // The delay runs down even while the stage is clear, so no old wait is left over afterwards.
  BackKeyDelay -= engine::Time::deltaTime();
  if (_isStageClear || BackKeyDelay > 0) return;
  // Escape stands in for the phone's back key; a held key repeats once per delay.
  if (!engine::Input::GetKey(engine::Key::Escape)) return;
  OnBackKey();
  BackKeyDelay = kBackKeyRepeat;
}

// Only the top child hears the key. With no child left, the scene's BackKeyPop opens instead, if
// it has one.
void PopupManager::OnBackKey() {
  StageManager* stage = StageManager::GetInstance();
  if (stage && stage->IsTutorialActive()) return;  // the tutorial owns the back key while it runs
  DeleteExceptionPopup();
  if (_isStageClear || IsItemAnimation) return;
  const auto& kids = gameObject().children();
  if (!kids.empty()) {
    // An overlay removed just above is still the last child this frame: that press ends there.
    if (auto* popup = kids.back()->GetComponent<PopupSetting>()) popup->PressedBackKey();
    return;
  }
  if (!BackKeyPop.name.empty()) Open(BackKeyPop, false, "BackKeyPop");
}

// Removes children that are not popups, apart from the one named "GetCoin".
void PopupManager::DeleteExceptionPopup() {
  const auto kids = gameObject().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (!(*it)->GetComponent<PopupSetting>() && (*it)->name() != "GetCoin") engine::Destroy(**it);
}

void PopupManager::SetNotchHighlight(bool value) {
  // Counts open popups instead of storing a flag: with two raised, closing one leaves 1 and the
  // strips stay lit. A surplus false stops at 0.
  notchCount = value ? notchCount + 1 : std::max(0, notchCount - 1);
  for (auto& n : notchHighlights)
    if (NotchHighlight* strip = n.get()) strip->SetPopupActive(notchCount > 0);
}

// The argument is not used, so leaving and returning both come here; once the pause popup is open,
// the check for children stops a second one. It opens only in scenes whose back key popup is the
// pause popup.
void PopupManager::OnApplicationPause(bool) {
  if (BackKeyPop.name.empty() || !gameObject().children().empty()) return;
  StageManager* stage = StageManager::GetInstance();
  if (!stage || stage->IsTutorialActive()) return;
  PopupList* list = PopupList::GetInstance();
  if (!list || !(BackKeyPop == list->Popup_GamePause)) return;
  Open(BackKeyPop, false, "BackKeyPop");
}

GameObject* PopupManager::TopPopup() const {
  const auto& kids = gameObject().children();
  // An object marked for destruction is still a child for now, so it is passed over.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (!(*it)->isPendingDestroy()) return *it;
  return nullptr;
}

// With beside set, the popup becomes a sibling of this object, not a child. The back key, TopPopup
// and CloseEveryPopup then do not see it, which suits notices that should not block play. Without
// a parent it falls back to being a child.
GameObject* PopupManager::Open(const engine::TemplateRef& templ, bool beside, const char* field) {
  if (templ.name.empty()) {
    engine::Log::Warning(std::string("PopupManager: this scene has no template for ") + (field ? field : "the popup asked for"));
    return nullptr;
  }
  engine::Transform* parent = &transform();
  if (beside && gameObject().parent()) parent = &gameObject().parent()->transform();
  return engine::Instantiate(templ, parent);
}

namespace {
PopupList* List() {
  PopupList* list = PopupList::GetInstance();
  if (!list) engine::Log::Once("PopupManager.noList", engine::LogLevel::Warning, "PopupManager: no PopupList in this scene");
  return list;
}
}  // namespace

// Passes the field's own name along, so the warning for an empty template says which one is
// absent. Without a list the result is null.
#define OPEN_FROM_LIST(field) (List() ? Open(List()->field, false, #field) : nullptr)

GameObject* PopupManager::OnClickTutorial() { return OPEN_FROM_LIST(Popup_Tutorial); }
GameObject* PopupManager::OnClickRateUs() { return OPEN_FROM_LIST(Popup_Rate_Us); }
GameObject* PopupManager::OnClickStarChest() { return OPEN_FROM_LIST(Popup_StarChestOpen); }
GameObject* PopupManager::OnClickShopPlayButton() { return OPEN_FROM_LIST(Popup_Shop_Play); }
GameObject* PopupManager::OnClickSetup() { return OPEN_FROM_LIST(Popup_Setup_AOS); }
GameObject* PopupManager::OnClickMissionGuid() { return OPEN_FROM_LIST(Popup_MissionGuid); }
GameObject* PopupManager::OnShufflePop() { return OPEN_FROM_LIST(Popup_Shuffle); }
GameObject* PopupManager::OnImpossibleMission() { return OPEN_FROM_LIST(Popup_ImpossibleMission); }
GameObject* PopupManager::OnMissionFail() { return OPEN_FROM_LIST(Popup_MissionFail); }
GameObject* PopupManager::CallLoadingPop() { return OPEN_FROM_LIST(Popup_Loading); }

GameObject* PopupManager::OnMoveWarring() {
  PopupList* list = List();
  return list ? Open(list->Popup_MoveWarring, true, "Popup_MoveWarring") : nullptr;
}

// Combos below 6 open nothing, 6 is Nice, 7 Perfect, and 8 or more Fantastic. The sound plays even
// if the template is empty.
GameObject* PopupManager::OnComboPop(int ComboCount) {
  PopupList* list = List();
  if (ComboCount < 6 || !list) return nullptr;
  SoundManager* sound = SoundManager::GetInstance();
  GameObject* pop = nullptr;
  if (ComboCount == 6) {
    pop = Open(list->Popup_Combo_Nice, true, "Popup_Combo_Nice");
    if (sound) sound->Play(sound->Combo_Nice);
  } else if (ComboCount == 7) {
    pop = Open(list->Popup_Combo_Perfect, true, "Popup_Combo_Perfect");
    if (sound) sound->Play(sound->Combo_Perfect);
  } else {
    pop = Open(list->Popup_Combo_Fantastic, true, "Popup_Combo_Fantastic");
    if (sound) sound->Play(sound->Combo_Fantastic);
  }
  return pop;
}

GameObject* PopupManager::OnClickMovePlus(int type) {
  GameObject* pop = OPEN_FROM_LIST(Popup_RemainMovePlus);
  if (!pop) return nullptr;
  if (auto* anim = pop->GetComponent<engine::Animator>()) {
    // Other types leave the popup in its default animation.
    if (type == 0) anim->SetTrigger("Continue");
    if (type == 1) anim->SetTrigger("Reward");
  }
  return pop;
}

void PopupManager::CloseEveryPopup() {
  // Works on a copy from the top down, because closing a popup can change the children.
  const auto kids = gameObject().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* popup = (*it)->GetComponent<PopupSetting>()) popup->OffPopupSetting();
}

GameObject* PopupManager::OnGamePause() {
  if (IsItemAnimation) return nullptr;
  CloseEveryPopup();
  return OPEN_FROM_LIST(Popup_GamePause);
}

GameObject* PopupManager::OnBuyToRemainMove(int Count) {
  GameObject* pop = OPEN_FROM_LIST(Popup_BuyToRemainMove);
  if (auto* offer = pop ? pop->GetComponent<BuyToRemainMovePopup>() : nullptr) offer->WhatCountToContinue(Count);
  return pop;
}

GameObject* PopupManager::OnCongratulationClear() {
  // Must come before the ceremony opens, or it would close the ceremony too.
  CloseEveryPopup();
  GameObject* pop = OPEN_FROM_LIST(Popup_CongratulationClear);
  if (SoundManager* sound = SoundManager::GetInstance()) sound->PauseBGM();
  return pop;
}

GameObject* PopupManager::OnMissionClear(int star, float) {
  // The ceremony is closed first, so the result does not open under it. The second argument is
  // ignored.
  UnLockTouch();
  GameObject* pop = OPEN_FROM_LIST(Popup_MissionClear);
  StageManager* stage = StageManager::GetInstance();
  if (auto* result = pop ? pop->GetComponent<MissionClearPopup>() : nullptr)
    result->GetStars(star, stage ? stage->BeforeStars : 0);
  return pop;
}

GameObject* PopupManager::OnClickBuyItem(int WhatItem) {
  GameObject* pop = OPEN_FROM_LIST(Popup_ItemBuy);
  if (auto* buy = pop ? pop->GetComponent<BuyItemPopup>() : nullptr) buy->ItemSetting(WhatItem);
  return pop;
}

GameObject* PopupManager::OnClickUseItem(int WhatItem) {
  PlayerData* pd = PlayerData::GetInstance();
  if (!pd || WhatItem < 0) return nullptr;
  // Same order as the booster index. Index 2 with no bombs held goes on to the purchase popup,
  // with one held to the use popup; 4 and above opens nothing.
  const int held[] = {pd->ItemHammer(), pd->ItemCross(), pd->ItemBomb(), pd->ItemColor()};
  if (WhatItem >= 0 && WhatItem < 4 && held[WhatItem] > 0) {
    GameObject* pop = OPEN_FROM_LIST(Popup_ItemUse);
    if (auto* use = pop ? pop->GetComponent<UseItemPopup>() : nullptr) use->ItemSetting(WhatItem);
    return pop;
  }
  if (WhatItem < 4) return OnClickBuyItem(WhatItem);
  return nullptr;
}

GameObject* PopupManager::OnClickMiniTutorial(int num) {
  PopupList* list = List();
  if (!list || num < 0 || static_cast<size_t>(num) >= list->TutorialsPopupList.size()) return nullptr;
  GameObject* pop = Open(list->TutorialsPopupList[static_cast<size_t>(num)]);
  if (auto* help = pop ? pop->GetComponent<MiniTutorialPopup>() : nullptr) help->OnTutorial(num);
  return pop;
}

void PopupManager::SerchActiveMiniTutorials() {
  const int topic = HelpTopicOfStage(StageManager::StageNumber);
  // A negative topic means the stage has no help to show.
  if (topic >= 0) OnClickMiniTutorial(topic);
}

void PopupManager::CallTextLog(int num) {
  GameObject* pop = OPEN_FROM_LIST(Popup_TextLog);
  auto* text = pop ? pop->GetComponent<TextLogPopup>() : nullptr;
  if (!text) return;
  text->SetString(num);
  // Other messages need just the text; the steps below are for message 1 alone.
  if (num != 1) return;
  // The profile was replaced by the cloud copy: the spinner goes, the language is applied again.
  for (GameObject* child : gameObject().children())
    if (auto* spinner = child->GetComponent<LoadingPopup>(); spinner && !child->isPendingDestroy()) {
      spinner->OffPopupSetting();
      break;
    }
  if (LanguageManager* language = LanguageManager::GetInstance()) language->Init();
  // The profile changed under every display: gold shows the new balance and the map the new progress.
  GoldFix();
  if (engine::GameObject* map = stageScrollInfo_.get()) map->SendEvent("LoadData");
}

// Closes the spinner only if it is the topmost live popup, and tells the caller whether it did.
bool PopupManager::CloseLoadingPopupOnTop() {
  GameObject* top = TopPopup();
  auto* spinner = top ? top->GetComponent<LoadingPopup>() : nullptr;
  if (!spinner) return false;
  spinner->OffPopupSetting();
  return true;
}

void PopupManager::CallLoadingTutorialPop(const std::string& SceneName, int SceneImage) {
  // A second request (a double press of Home or Replay) would start a second screen and load.
  if (sceneChanging_) return;
  GameObject* go = OPEN_FROM_LIST(Popup_LoadingTutorial);
  auto* screen = go ? go->GetComponent<PopupLoadingTutorial>() : nullptr;
  if (!screen) {
    engine::Log::Warning("PopupManager: no loading screen; loading " + SceneName + " at once");
    // CallLoadingPopup is not set on this path, so the next scene does not begin with a fade out
    // on its account.
    engine::SceneManager::LoadScene(SceneName);
    sceneChanging_ = true;
    return;
  }
  sceneChanging_ = true;
  const int pick = engine::Random::Range(0, 10);
  // 0 asks for a random picture; 3 shows picture 3; a number outside the list, such as -1, gives
  // the black fade. It is kept in a static so the next scene shows the same picture.
  LoadingImageManager::LoadingImageNumber = SceneImage != 0 ? SceneImage : pick;
  const int number = LoadingImageManager::LoadingImageNumber;
  if (number >= 0 && number < int(screen->LoadingImageList.size())) {
    if (screen->TutorialImage) {
      screen->TutorialImage->SetSprite(screen->LoadingImageList[number]);
      screen->TutorialImage->gameObject().SetActive(true);
    }
    screen->SetTrigger("ImageIn");
  } else {
    screen->SetTrigger("BlackIn");
  }
  StartSequence(LoadAfterFadeIn(engine::Ref<PopupLoadingTutorial>(screen), SceneName));
}

// Takes the reference and the name by value, because the sequence outlives the call that started
// it. If the screen is destroyed early, the wait ends and the scene still loads.
engine::Sequence PopupManager::LoadAfterFadeIn(engine::Ref<PopupLoadingTutorial> screen, std::string scene) {
  co_await engine::WaitUntil([screen] { return !screen || screen->_isSceneChange; });
  LoadingImageManager::CallLoadingPopup = true;
  engine::SceneManager::LoadSceneAsync(scene);
}

// Second half of the scene change, run by Start in the new scene. A picture brings the mission
// guide with it, while a black fade opens no guide.
void PopupManager::CallLoadingTutorialPop() {
  GameObject* go = OPEN_FROM_LIST(Popup_LoadingTutorial);
  auto* screen = go ? go->GetComponent<PopupLoadingTutorial>() : nullptr;
  if (!screen) {
    LoadingImageManager::CallLoadingPopup = false;
    return;
  }
  const int number = LoadingImageManager::LoadingImageNumber;
  bool raised = false;
  if (number >= 0 && number < int(screen->LoadingImageList.size())) {
    if (screen->TutorialImage) {
      screen->TutorialImage->SetSprite(screen->LoadingImageList[number]);
      screen->TutorialImage->gameObject().SetActive(true);
    }
    if (GameObject* guide = OnClickMissionGuid()) {
      // The guide is created now but kept hidden under the picture; FinishFadeOut shows it once
      // the screen is done.
      guide->SetActive(false);
      screen->_missionGuid = guide;
      // The hidden guide must not take the back key from the screen.
      go->transform().SetAsLastSibling();
    }
    if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayBGM(1);
    screen->SetTrigger("ImageOut");
    // Holds the turn while the picture fades. The raise is passed on as a flag, so FinishFadeOut
    // lowers the count only if it was raised here.
    if (AnimationManager::GetInstance()) {
      ++AnimationManager::AnimCount;
      raised = true;
    }
  } else {
    screen->SetTrigger("BlackOut");
  }
  StartSequence(FinishFadeOut(engine::Ref<PopupLoadingTutorial>(screen), raised));
}

engine::Sequence PopupManager::FinishFadeOut(engine::Ref<PopupLoadingTutorial> screen, bool raisedAnimCount) {
  // Cleared at once, so that a later scene loaded without the loading screen does not fade out.
  LoadingImageManager::CallLoadingPopup = false;
  while (screen && !screen->_isSceneChange) {
    // Repeated each frame, since other code may open swaps while the screen still covers the
    // board.
    if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = false;
    co_await engine::EndOfFrame{};
  }
  // Swaps open before the guide is shown, so the guide's own closing of them is not undone here.
  if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = true;
  if (screen && screen->_missionGuid) screen->_missionGuid->SetActive(true);
  // Does not depend on the screen, so the count comes down even if the screen was destroyed early.
  if (raisedAnimCount) --AnimationManager::AnimCount;
  if (screen) engine::Destroy(screen->gameObject());
}

void PopupManager::InputStageNumber(int num) { StageManager::StageNumber = num; }

// Spaces become %20 where EscapeUrl writes them as a plus: its "a+b" is returned as "a%20b".
std::string PopupManager::EscapeURL(std::string_view url) {
  std::string out = engine::EscapeUrl(url);
  std::string result;
  for (char c : out) {
    if (c == '+')
      result += "%20";
    else
      result += c;
  }
  return result;
}

// Returns true when num is not in the list: 7 gives true, 6 gives false.
// PopupMissionGuid::OnPopupSetting relies on this sense and negates it.
bool PopupManager::SerchTutorialStage(int num) {
  static constexpr std::array<int, 35> kStages = {1,   2,   3,   4,   5,   6,   11,  12,  16,  21,  26,  36,
                                                  46,  51,  61,  81,  111, 121, 151, 181, 201, 241, 271, 301,
                                                  321, 341, 361, 401, 441, 501, 561, 641, 701, 801, 901};
  return std::find(kStages.begin(), kStages.end(), num) == kStages.end();
}
