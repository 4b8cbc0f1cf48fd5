/*
 * Pays out a star chest and then plays the reveal. ItemSetting draws the prize and credits the
 * profile at once, so the animation only shows what is already paid. Without an Animator,
 * AnimationStart leads to Opening, which uncovers the rewards and sends the flyers off; each
 * landing calls EndMoveAnimation, which counts moveAnimations down, updates one counter and at the
 * last landing offers another chest or closes. `credited` links the two halves: without a paid
 * chest the reveal does not start.
 */
#include "lobby/StarChestPopup.h"

#include <string>

#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "lobby/LobbyUi.h"
#include "lobby/StarChestMoveObject.h"
#include "lobby/StarChestStatus.h"
#include "play/PopupManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void AddCount(EUseItem kind, int n) {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return;
  switch (kind) {
    case EUseItem::HAMMER: p->SetItemHammer(p->ItemHammer() + n); break;
    case EUseItem::CROSS: p->SetItemCross(p->ItemCross() + n); break;
    case EUseItem::BOMB: p->SetItemBomb(p->ItemBomb() + n); break;
    case EUseItem::COLOR: p->SetItemColor(p->ItemColor() + n); break;
    default: break;
  }
}
}  // namespace

int StarChestPopup::CountOf(EUseItem kind) {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return 0;
  switch (kind) {
    case EUseItem::HAMMER: return p->ItemHammer();
    case EUseItem::CROSS: return p->ItemCross();
    case EUseItem::BOMB: return p->ItemBomb();
    case EUseItem::COLOR: return p->ItemColor();
    default: return 0;
  }
}

// With an Animator the trigger goes to it alone; without one, sequences or a plain button change
// play the same three steps.
void StarChestPopup::Trigger(const char* name) {
  if (auto* anim = GetComponent<engine::Animator>()) {
    anim->SetTrigger(name);
    return;
  }
  const std::string t = name;
  if (t == "Open") StartSequence(Opening());
  if (t == "OneMore") Show(oneMoreButton, true);
  if (t == "Close") StartSequence(CloseAfterHold());
}

engine::Sequence StarChestPopup::CloseAfterHold() {
  // Stands for the closing animation: the counters stay readable for a moment.
  co_await engine::WaitSeconds{1.5f};
  engine::Destroy(gameObject());
}

void StarChestPopup::OnPopupSetting() {
  moveAnimations = int(moveObjects.size());
  if (engine::Transform* parent = transform().parent()) popupManager = parent->GetComponent<PopupManager>();
  ItemSetting();
}

// Brings the popup back to its covered state and pays one chest if due, so it serves both the
// first opening and a repeat.
void StarChestPopup::ItemSetting() {
  moveAnimations = int(moveObjects.size());
  for (auto& image : rewardImages)
    if (image) image->gameObject().SetActive(false);
  for (auto& text : rewardTexts)
    if (text) text->gameObject().SetActive(false);
  for (auto& particle : showParticles) Show(particle, false);
  Show(closeButton, false);
  Show(oneMoreButton, false);
  // Stays false on the early return below, which makes AnimationStart refuse to run.
  credited = false;
  PlayerData* p = PlayerData::GetInstance();
  // Opened from anywhere, the popup pays only a chest the stars have earned.
  if (!p || !StarChestStatus::ChestDue() || getGoldList.empty()) {
    engine::Log::Info("star chest: none due; nothing credited");
    Show(openButton, false);
    Show(closeButton, true);
    return;
  }
  const int g = getGoldList[engine::Random::Range(0, int(getGoldList.size()))];
  p->SetGold(p->Gold() + g);
  if (rewardGoldText) rewardGoldText->SetText("+" + std::to_string(g));
  goldValue = g;
  // The upper bound is exclusive, so this draws 1 to 4, the values the template gives to
  // itemAndSprites. The second draw repeats until it differs, and sorting fixes the slots: draws
  // of 4 and 2 put 2 in the first booster slot and 4 in the second.
  const int k1 = engine::Random::Range(1, 5);
  int k2 = engine::Random::Range(1, 5);
  while (k2 == k1) k2 = engine::Random::Range(1, 5);
  const auto lo = EUseItem(std::min(k1, k2)), hi = EUseItem(std::max(k1, k2));
  // Crediting happens inside this loop, so a drawn kind needs exactly one entry in the list.
  // Reward slot 0 belongs to the gold; the boosters take 1 and 2.
  for (const ItemAndSprite& entry : itemAndSprites) {
    const bool first = entry.eUseitem == lo;
    if (!first && entry.eUseitem != hi) continue;
    if (rewardImages.size() > (first ? 1u : 2u) && rewardImages[first ? 1 : 2])
      rewardImages[first ? 1 : 2]->SetSprite(entry.eUseSprite);
    auto& sprite = first ? showItemSprite_0 : showItemSprite_1;
    auto& value = first ? showItemValue_0 : showItemValue_1;
    if (sprite) sprite->SetSprite(entry.eUseSprite);
    (first ? rewarditem_1 : rewarditem_2) = entry.eUseitem;
    // Written before AddCount so the counter shows the old number until the flyer lands.
    if (value) value->SetText(std::to_string(CountOf(entry.eUseitem)));
    AddCount(entry.eUseitem, 1);
  }
  p->SetStarBoxOpenCount(p->StarBoxOpenCount() + 1);
  credited = true;
  Show(openButton, true);
  // The prize is already in the profile, so it is taken off again for display: with 1000 gold and
  // a prize of 150 the counter shows 1000 until the coin arrives.
  if (goldCounter) goldCounter->SetText(std::to_string(p->Gold() - g));
  engine::Log::Info("star chest: " + std::to_string(g) + " gold, boosters " + std::to_string(int(lo)) + " and " +
                    std::to_string(int(hi)));
}

void StarChestPopup::AnimationStart() {
  // A second press during the reveal is ignored, as is a press when nothing was paid.
  if (isPlay || !credited) return;
  isPlay = true;
  Trigger("Open");
}

engine::Sequence StarChestPopup::Opening() {
  co_await engine::WaitSeconds{0.3f};
  // One reward appears per pass, 0.25 s apart; with three images the flights begin about 0.3 + 3 *
  // 0.25 = 1.05 s after the start.
  for (size_t i = 0; i < rewardImages.size(); ++i) {
    rewardItemActive();
    co_await engine::WaitSeconds{0.25f};
  }
  ButtonActive();
  ObjectsMove();
  // EndMoveAnimation brings the count down, so playing ends only after the last landing.
  co_await engine::WaitUntil([this] { return moveAnimations <= 0; });
  isPlayFalse();
}

// Uncovers the first image and the first text that are still hidden, so repeated calls walk
// through both lists in order and a further call does nothing.
void StarChestPopup::rewardItemActive() {
  for (auto& image : rewardImages)
    if (image && !image->gameObject().activeSelf()) {
      image->gameObject().SetActive(true);
      break;
    }
  for (auto& text : rewardTexts)
    if (text && !text->gameObject().activeSelf()) {
      text->gameObject().SetActive(true);
      break;
    }
}

void StarChestPopup::ObjectsMove() {
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("Clame");
  StartSequence(StartMove());
}

// Takeoffs are 0.2 s apart and a flight lasts 0.5 s by default, so flyers overlap in the air yet
// land in list order, at about 0.5, 0.7 and 0.9 s. EndMoveAnimation depends on that order.
engine::Sequence StarChestPopup::StartMove() {
  co_await engine::EndOfFrame{};
  for (size_t i = 0; i < moveObjects.size(); ++i) {
    if (moveObjects[i])
      moveObjects[i]->StartMove(i < rewardImages.size() && rewardImages[i] ? rewardImages[i]->sprite() : nullptr, 0);
    co_await engine::WaitSeconds{0.2f};
  }
}

void StarChestPopup::ButtonActive() {
  Show(closeButton, true);
  Show(openButton, false);
}

void StarChestPopup::EndMoveAnimation() {
  // n is the count before this landing. With three flyers 3 means the gold, 2 the first booster
  // and 1 the second, which is also the last.
  const int n = moveAnimations--;
  PlayerData* p = PlayerData::GetInstance();
  if (n == 3) {
    if (goldCounter && p) goldCounter->SetText(std::to_string(p->Gold()));
    if (popupManager) popupManager->GoldRefresh();
    if (showParticles.size() > 0) Show(showParticles[0], true);
  } else if (n == 2) {
    if (showItemValue_0) showItemValue_0->SetText(std::to_string(CountOf(rewarditem_1)));
    if (showParticles.size() > 1) Show(showParticles[1], true);
  } else if (n == 1) {
    if (showItemValue_1) showItemValue_1->SetText(std::to_string(CountOf(rewarditem_2)));
    // Decided from the profile, so the popup works where the world map's gauge does not exist.
    Trigger(StarChestStatus::ChestDue() ? "OneMore" : "Close");
    if (showParticles.size() > 2) Show(showParticles[2], true);
  }
}

void StarChestPopup::OneMoreOpen() {
  ItemSetting();
  // If no chest was due, ItemSetting has already shown the close button and nothing plays.
  if (credited) AnimationStart();
}

void StarChestPopup::PressedBackKey() {
  // The back key works only while the close button is showing, so it cannot close the popup while
  // the rewards are still being uncovered.
  if (closeButton && closeButton->activeSelf()) OffPopupSetting();
}

void StarChestPopup::OffPopupSetting() {
  if (auto* anim = GetComponent<engine::Animator>())
    anim->SetTrigger("Close");
  else
    engine::Destroy(gameObject());
}

void StarChestPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_StarChestOpen", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<StarChestPopup>();
    // The button handlers copy this Ref and test it, so a press after the popup is destroyed does
    // nothing.
    engine::Ref<StarChestPopup> self(&pop);
    pop.getGoldList = {100, 150, 200, 300};
    const char* boosters[] = {"Boosters/HAMMER", "Boosters/CROSS", "Boosters/BOMB", "Boosters/COLOR"};
    // The picture order must follow the EUseItem values 1 to 4.
    for (int k = 1; k <= 4; ++k) pop.itemAndSprites.push_back({EUseItem(k), engine::Resources::LoadSprite(boosters[k - 1])});
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.06f, 0.2f}, {0.94f, 0.8f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.86f}, {0.9f, 0.97f}, 40, "StarChest");
    lobbyui::MakeImage("Chest", panel, "UI/Chest_Open", {0.3f, 0.5f}, {0.7f, 0.82f});
    // The three rewards as revealed over the chest: gold, first booster, second booster.
    const float xs[] = {0.12f, 0.4f, 0.68f};
    for (int i = 0; i < 3; ++i) {
      auto& image = lobbyui::MakeImage(("Reward_" + std::to_string(i)).c_str(), panel, i == 0 ? "UI/Icon_Coin" : nullptr,
                                       {xs[i], 0.36f}, {xs[i] + 0.2f, 0.5f});
      pop.rewardImages.emplace_back(&image);
      auto& text = lobbyui::MakeText(("RewardText_" + std::to_string(i)).c_str(), panel, {xs[i], 0.3f},
                                     {xs[i] + 0.2f, 0.36f}, 24, i == 0 ? "" : "+1");
      pop.rewardTexts.emplace_back(&text);
      if (i == 0) pop.rewardGoldText = &text;
    }
    // The counters the rewards fly to.
    lobbyui::MakeImage("GoldIcon", panel, "UI/Icon_Coin", {0.06f, 0.17f}, {0.18f, 0.27f});
    pop.goldCounter = &lobbyui::MakeText("GoldCounter", panel, {0.18f, 0.17f}, {0.4f, 0.27f}, 26);
    pop.showItemSprite_0 = &lobbyui::MakeImage("Item_0", panel, nullptr, {0.44f, 0.17f}, {0.56f, 0.27f});
    pop.showItemValue_0 = &lobbyui::MakeText("ItemValue_0", panel, {0.56f, 0.17f}, {0.68f, 0.27f}, 26);
    pop.showItemSprite_1 = &lobbyui::MakeImage("Item_1", panel, nullptr, {0.72f, 0.17f}, {0.84f, 0.27f});
    pop.showItemValue_1 = &lobbyui::MakeText("ItemValue_1", panel, {0.84f, 0.17f}, {0.96f, 0.27f}, 26);
    const engine::Vector2 from[] = {{-120, 40}, {0, 40}, {120, 40}};
    const engine::Vector2 to[] = {{-180, -160}, {0, -160}, {133, -160}};  // onto the three counters
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& go = lobbyui::MakeAt(("Flyer_" + std::to_string(i)).c_str(), panel, from[i], {70, 70});
      auto& flyer = go.AddComponent<StarChestMoveObject>();
      auto& image = go.AddComponent<engine::ui::Image>();
      // Keeps a flyer from catching presses meant for what lies beneath it.
      image.SetRaycastTarget(false);
      flyer.image = &image;
      flyer.starchestPopup = &pop;
      flyer.startPosition = lobbyui::U(from[i]);
      flyer.endPosition = lobbyui::U(to[i]);
      go.SetActive(false);
      pop.moveObjects.emplace_back(&flyer);
    }
    pop.openButton = &lobbyui::MakeButton("Button_Open", panel, "UI/Button_Green", {0.3f, 0.03f}, {0.7f, 0.14f}, "OPEN",
                                          [self] { if (self) { self->OnButtonClick(); self->AnimationStart(); } })
                          .gameObject();
    pop.oneMoreButton = &lobbyui::MakeButton("Button_OneMore", panel, "UI/Button_Orange", {0.08f, 0.03f},
                                             {0.48f, 0.14f}, "+1", [self] {
                                               if (self) { self->OnButtonClick(); self->OneMoreOpen(); }
                                             }).gameObject();
    pop.closeButton = &lobbyui::MakeButton("Button_Close", panel, "UI/Button_Close", {0.86f, 0.88f}, {0.98f, 0.98f},
                                           "", [self] { if (self) { self->OnButtonClick(); self->OffPopupSetting(); } })
                           .gameObject();
  });
}
