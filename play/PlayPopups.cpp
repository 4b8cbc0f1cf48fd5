/*
 * Runs the stage popups: the mission guide fills its slots and holds the board until closed, the
 * two booster popups show one booster by index, and the few-moves warning plays its sound. Opening
 * and closing are paired through shared state outside the popups: BlockManager's IsSwapAble, the
 * host's notch count, its list of gold counters and AnimationManager::AnimCount. The closed_ and
 * holdingBoard_ flags keep those pairs balanced when a close or a clip event arrives twice.
 * Singletons are looked up at each use and checked for null, so a popup also runs in a scene that
 * lacks some of them.
 */
#include "play/PlayPopups.h"

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/SpriteContainer.h"
#include "core/BoosterCount.h"
#include "core/LanguageManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "lobby/RewardAdsButton.h"
#include "lobby/UserGold.h"
#include "play/EditorAutoMode.h"
#include "play/PopupManager.h"
#include "play/GameUI.h"
#include "play/StageManager.h"

using engine::GameObject;

namespace {
// The order is the booster index used throughout: ItemSetting, _itemPrice and the held counts in
// PopupManager::OnClickUseItem must keep the same order.
constexpr BoosterTerms kTerms[] = {{"Hammer", "HammerInfo"},
                                   {"Cross Bomb", "CrossBombInfo"},
                                   {"Circular bomb", "CircleBombInfo"},
                                   {"Rainbow Bomb", "RainbowBombInfo"}};
constexpr int kBoughtPerPurchase = 4;

void Swapping(bool on) {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->IsSwapAble = on;
}
void PlayPopupClip() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->Popup);
}
// The host counts these calls, so each true needs one matching false, or the highlight stays on
// after the popup has gone.
void Notch(bool on) {
  if (PopupManager* host = PopupManager::Find()) host->SetNotchHighlight(on);
}
}  // namespace

// The bound 4 is written out and must follow the length of kTerms.
const BoosterTerms* BoosterTermsOf(int index) { return index >= 0 && index < 4 ? &kTerms[index] : nullptr; }

// Mission guide.

void PopupMissionGuid::Awake() {
  // These names are the event strings the animation clips raise; renaming one here cuts the clip
  // off from its method.
  BindEvent("StartAnimation", &PopupMissionGuid::StartAnimation);
  BindEvent("EndAnimation", &PopupMissionGuid::EndAnimation);
  BindEvent("SerchTutorial", &PopupMissionGuid::SerchTutorial);
}

void PopupMissionGuid::OnPopupSetting() {
  // SerchTutorialStage returns false for the stages in its list, so the ad button is hidden on
  // exactly those.
  if (!PopupManager::SerchTutorialStage(StageManager::StageNumber))
    if (GameObject* ads = adsButton.get()) ads->SetActive(false);
  Notch(true);
  StageManager* stage = StageManager::GetInstance();
  engine::GameObject* holder = engine::GameObject::Find("SpriteContainer");
  SpriteContainer* sprites = holder ? holder->GetComponent<SpriteContainer>() : nullptr;
  // Stays 0 without a StageManager, and the last loop then hides all the slots. With 3 missions
  // and 4 slots it becomes 3 and only slot 3 is hidden.
  size_t shown = 0;
  if (stage) {
    const auto& missions = stage->GetMissions();
    // More missions than slots: the slots there are show the first missions.
    shown = std::min(missions.size(), _mImages.size());
    if (missions.size() > _mImages.size())
      engine::Log::Warning("mission guide: " + std::to_string(missions.size()) + " missions for " +
                           std::to_string(_mImages.size()) + " slots; the rest are not shown");
    for (size_t i = 0; i < shown; ++i) {
      const MissionKind& m = missions[i];
      if (engine::ui::Image* image = _mImages[i].get()) {
        // A NORMAL mission is about a block colour, so its sprite is chosen by colour; other
        // missions are told apart by ID alone.
        if (sprites)
          image->SetSprite(m.ID == EID::NORMAL ? sprites->GetSpriteOrNull(EID::NORMAL, m.color, 1) : sprites->GetMissionImage(m.ID));
        image->gameObject().SetActive(true);
      }
      // Texts are a separate list and may be shorter than the images; a slot without one shows
      // just its picture.
      if (i < _mTexts.size())
        if (engine::ui::Text* t = _mTexts[i].get()) t->SetText("X " + std::to_string(m.count));
    }
    if (stage->TutorialCheck())
      if (GameObject* ads = adsButton.get()) ads->SetActive(false);
  }
  for (size_t i = shown; i < _mImages.size(); ++i)
    if (engine::ui::Image* image = _mImages[i].get()) image->gameObject().SetActive(false);
  Swapping(false);
  const bool automatic = EditorAutoModeControll::_isAutoMode;
  engine::sdk::Analytics::LogEvent(automatic ? "Auto_Stage_Start" : "Stage_Start",
                                   {{"StageNumber", std::to_string(StageManager::StageNumber)}});
  // Nobody is there to tap it away.
  if (automatic) OffPopupSetting();
}

// With an Animator the "Off" clip takes over and SerchTutorial can arrive as its event; without
// one, SerchTutorial is called here and the object destroyed at once. closed_ makes a second
// close, such as back key after tap, do nothing.
void PopupMissionGuid::OffPopupSetting() {
  if (closed_) return;
  closed_ = true;
  // Closed before its opening ended: its hold on the board goes with it.
  if (holdingBoard_) EndAnimation();
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("Off");
  else SerchTutorial();
  Swapping(true);
  if (!GetComponent<engine::Animator>()) engine::Destroy(gameObject());
}

void PopupMissionGuid::OnClickScreen() {
  // False until the first tap; once it is true, further taps are ignored.
  if (_isTouchable) return;
  _isTouchable = true;
  OffPopupSetting();
}

void PopupMissionGuid::StartAnimation() {
  // A guide closed before its opening clip began (the automatic mode closes it at once) holds nothing.
  if (holdingBoard_ || closed_) return;
  // The count is raised only when an AnimationManager exists, and holdingBoard_ remembers that, so
  // EndAnimation lowers only what was raised here. PopLogic does not go on to the obstacles while
  // AnimCount is above 0.
  if (AnimationManager::GetInstance()) {
    ++AnimationManager::AnimCount;
    holdingBoard_ = true;
  }
}

void PopupMissionGuid::EndAnimation() {
  // Reached from the clip and from an early close; the flag lets just the first of them lower the
  // count.
  if (!holdingBoard_) return;
  holdingBoard_ = false;
  Notch(false);
  --AnimationManager::AnimCount;
}

void PopupMissionGuid::SerchTutorial() {
  StageManager* stage = StageManager::GetInstance();
  if (stage) stage->TutorialStart();
  // Swaps and the ad reward button are given only when no tutorial is reported after
  // TutorialStart.
  if (BlockManager* bm = BlockManager::GetInstance(); bm && stage && !stage->TutorialCheck()) {
    bm->IsSwapAble = true;
    stage->ShowReward_PlayAdButton();
  }
  if (PopupManager* host = PopupManager::Find()) host->SerchActiveMiniTutorials();
  if (auto* anim = GetComponent<engine::Animator>(); anim && anim->GetBool("IsRewarded") && stage) stage->AddStartMoveCount();
}

// Booster popups.

void ItemPopupBase::ItemSetting(int WhatItem) {
  _itemValues = WhatItem;
  const BoosterTerms* terms = BoosterTermsOf(WhatItem);
  if (!terms) return;
  if (auto* name = _itemName.get()) name->SetTerm(terms->name);
  if (auto* info = _itemInfomation.get()) info->SetTerm(terms->info);
  for (size_t i = 0; i < _itemList.size(); ++i)
    if (GameObject* go = _itemList[i].get()) go->SetActive(static_cast<int>(i) == WhatItem);
  // The hammer has no shadow.
  for (size_t i = 0; i < _itemShadow.size(); ++i)
    if (GameObject* go = _itemShadow[i].get()) go->SetActive(WhatItem != 0 && static_cast<int>(i) == WhatItem);
}

void UseItemPopup::OnPopupSetting() { PlayPopupClip(); }

void UseItemPopup::OffPopupSetting() {
  // Closing by any route that ends here, the back key included, also cancels the chosen booster.
  if (StageManager* stage = StageManager::GetInstance()) stage->CancelItem();
  engine::Destroy(gameObject());
}

void UseItemPopup::OnClickVideo() {
  if (auto* button = gameObject().GetComponent<RewardAdsButton>()) button->ShowAds();
}

void BuyItemPopup::ItemSetting(int WhatItem) {
  ItemPopupBase::ItemSetting(WhatItem);
  if (WhatItem < 0 || WhatItem >= 4) return;
  // A booster without an entry in _itemPrice shows an empty price, and BuyItem refuses to sell it.
  if (auto* pay = _itemPayGold.get())
    pay->SetText(static_cast<size_t>(WhatItem) < _itemPrice.size() ? std::to_string(_itemPrice[static_cast<size_t>(WhatItem)]) : "");
  if (LanguageManager* lm = LanguageManager::GetInstance(); lm && lm->GetLanguages() == "Japanese")
    if (auto* info = _itemInfomation.get())
      if (auto* text = info->gameObject().GetComponent<engine::ui::Text>()) text->SetResizeTextMinSize(24);
}

void BuyItemPopup::OnPopupSetting() {
  Notch(true);
  PlayPopupClip();
  // Registers this popup's own gold display, so GoldRefresh reaches it while the popup is open;
  // OffPopupSetting takes it out again.
  if (PopupManager* host = PopupManager::Find()) host->GoldAdd(Gold.get());
  Swapping(false);
  if (RewardAdsButton* ads = rewardAdsButton.get()) ads->SetActiveMode(true);
}

void BuyItemPopup::OffPopupSetting() {
  // A second call would lower the notch count once more and take away another popup's highlight.
  if (closed_) return;
  closed_ = true;
  Notch(false);
  PlayPopupClip();
  if (PopupManager* host = PopupManager::Find()) host->GoldRemove(Gold.get());
  Swapping(true);
  engine::Destroy(gameObject());
}

// Gold equal to the price is enough. With 100 gold, a price of 90 and 1 booster held, the player
// ends with 10 gold and 5 boosters. With too little gold the shop opens and this popup stays
// beneath it.
void BuyItemPopup::BuyItem() {
  PlayerData* pd = PlayerData::GetInstance();
  if (pd && _itemValues >= 0 && _itemValues < 4 && static_cast<size_t>(_itemValues) < _itemPrice.size()) {
    const int price = _itemPrice[static_cast<size_t>(_itemValues)];
    if (pd->Gold() < price) {
      OnClickShopButton();
    } else {
      // EUseItem values lie one above the popup index: index 2 becomes value 3.
      const EUseItem item = static_cast<EUseItem>(_itemValues + 1);
      pd->SetGold(pd->Gold() - price);
      SetBoosterCount(*pd, item, BoosterCount(*pd, item) + kBoughtPerPurchase);
      engine::Log::Info("bought " + std::to_string(kBoughtPerPurchase) + " of booster " + std::to_string(_itemValues) +
                        " for " + std::to_string(price) + " gold");
      // Refresh comes before the close, while this popup's counter is still in the host's list.
      if (PopupManager* host = PopupManager::Find()) host->GoldRefresh();
      OffPopupSetting();
    }
  }
  if (StageManager* stage = StageManager::GetInstance()) stage->SetUI();
}

void BuyItemPopup::OnClickShopButton() {
  if (PopupManager* host = PopupManager::Find()) host->OnClickShopPlayButton();
}

MoveWarringPopup::MoveWarringPopup() { BindEvent("ShowFiveCountAnim", &MoveWarringPopup::ShowFiveCountAnim); }

void MoveWarringPopup::ShowFiveCountAnim() {
  if (StageManager* stage = StageManager::GetInstance())
    if (GameUI* ui = stage->gameUI.get()) ui->ShowFiveCountAnim();
}

// Plays just the sound; the move counter's pulse waits for the clip's ShowFiveCountAnim event.
void MoveWarringPopup::OnPopupSetting() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->ShowFiveCount);
}
