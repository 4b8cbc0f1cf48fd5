/*
 * Runs the weekly login reward from uncovering today's card to crediting and closing. XDailyBonus
 * picks the day and marks the other cards, then the take button starts DailyBonusAnimation, which
 * uncovers the card and sends the reward icon flying. The icon reports back through _backKeyable
 * and GetCoinButton, where the reward is credited and PopupClose is started. Three flags carry the
 * state: _isChecking means the card is uncovered, _backKeyable means closing is allowed, and
 * _isGetCoin means the reward has been taken.
 */
#include "lobby/WeeklyBonusPop.h"

#include <string>

#include "core/AdsManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/core/Templates.h"
#include "lobby/LobbyUi.h"
#include "lobby/WeeklyGetItem.h"
#include "effects/CoinMoveController.h"
#include "engine/ui/RectTransform.h"
#include "play/PopupManager.h"

namespace {
void PlayClip(SoundManager::Clip SoundManager::*clip) {
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->*clip);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void WeeklyBonusPop::Start() {
  PlayClip(&SoundManager::Popup);
  XDailyBonus();
}

// Puts one card into the state named by the trigger; a bad index or an empty slot is ignored. With
// an Animator only the trigger is set, so CheckAnimationEnd must be called separately, or
// DailyBonusAnimation keeps waiting on _isChecking.
void WeeklyBonusPop::SetCover(int index, const char* trigger) {
  if (index < 0 || index >= int(DailyBonusItem_Cover.size()) || !DailyBonusItem_Cover[index]) return;
  engine::GameObject& cover = *DailyBonusItem_Cover[index];
  if (auto* anim = cover.GetComponent<engine::Animator>()) {
    anim->SetTrigger(trigger);
    return;
  }
  // Without an animation the cover shows its state at once: "On" taken, "DDay" uncovered.
  const std::string t = trigger;
  if (auto* taken = cover.transform().Find("Taken")) taken->gameObject().SetActive(t == "On");
  if (auto* lid = cover.transform().Find("Lid")) lid->gameObject().SetActive(t == "Off");
  if (t == "DDay") CheckAnimationEnd();
}

void WeeklyBonusPop::XDailyBonus() {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return;
  const int covers = int(DailyBonusItem_Cover.size());
  // The stored day counts from 0, so with 7 cards the valid values are 0 to 6.
  int d = p->WeeklyXDay();
  if (d < 0 || d >= covers) {
    engine::Log::Warning("WeeklyBonusPop: day " + std::to_string(d) + " outside the cycle of " +
                         std::to_string(covers) + "; the cycle starts again");
    d = 0;
  }
  for (int i = 0; i < covers; ++i)
    if (i != d) SetCover(i, i < d ? "On" : "Off");
  _xDay = d;
  // The next day is stored on opening, not on claiming: day 2 stores 3, and day 6 wraps to 0. From
  // here on this popup alone holds today's reward, in _xDay.
  p->SetWeeklyXDay(d + 1 >= covers ? 0 : d + 1);
}

// The enum's numeric value is the index, so _RewardItemSpriteList must follow the order of
// EUseItem. An index outside the list gives null, which StartMove accepts.
std::shared_ptr<const engine::Sprite> WeeklyBonusPop::SpriteFor(EUseItem kind) const {
  const int i = int(kind);
  return i >= 0 && i < int(_RewardItemSpriteList.size()) ? _RewardItemSpriteList[i] : nullptr;
}

void WeeklyBonusPop::GetDailyBonus() {
  // A second start would launch the icon again, so it is refused while the first run lasts and
  // after the reward is taken.
  if (animation_.IsRunning() || _isGetCoin) return;
  animation_ = StartSequence(DailyBonusAnimation());
}

engine::Sequence WeeklyBonusPop::DailyBonusAnimation() {
  SetCover(_xDay, "DDay");
  // On a card without an Animator, SetCover has already set the flag and the wait is over at once.
  co_await engine::WaitUntil([this] { return _isChecking; });
  if (!LastDay()) {
    if (_xDay < int(_DailyBonusCount.size()) && getItem) {
      const RewardItem r = _DailyBonusCount[_xDay];
      getItem->gameObject().SetActive(true);
      PlayClip(&SoundManager::DailyBonus);
      const engine::Vector2 from = _xDay < int(_DailyTransform.size()) ? _DailyTransform[_xDay] : engine::Vector2{};
      // Gold is the reward with kind NONE; only then does the icon drop coins when it lands.
      getItem->coinsOnLanding = r.useItem == EUseItem::NONE;
      getItem->StartMove(SpriteFor(r.useItem), r.intValue, from, 1.0f);
    }
  } else {
    // The last day flies several icons together, each paired by index with its reward and its
    // starting point; the shorter of the icon and reward lists sets how many.
    for (size_t i = 0; i < LastGetItem.size() && i < LastDayRewardItem.size(); ++i) {
      if (!LastGetItem[i]) continue;
      const RewardItem q = LastDayRewardItem[i];
      LastGetItem[i]->gameObject().SetActive(true);
      PlayClip(&SoundManager::DailyBonus);
      const engine::Vector2 from = i < LastDayRewardTransform.size() ? LastDayRewardTransform[i] : engine::Vector2{};
      LastGetItem[i]->coinsOnLanding = q.useItem == EUseItem::NONE;
      LastGetItem[i]->StartMove(SpriteFor(q.useItem), q.intValue, from, q.useItem == EUseItem::COLOR ? 1.1f : 1.0f);
    }
  }
  // Holds the sequence open until the icon has landed or the player has cut the flight short, so
  // that GetDailyBonus sees it as running.
  co_await engine::WaitUntil([this] { return _backKeyable; });
  co_await engine::EndOfFrame{};
}

// The reward credited is the full r in both branches; coinAmount goes only to the coin popup. That
// is why the last day can pass 0 there and still credit its 500 gold.
void WeeklyBonusPop::CreditDay(const RewardItem& r, int coinAmount) {
  if (r.useItem == EUseItem::NONE) {
    if (getItem) getItem->gameObject().SetActive(false);
    CreditReward(r);
    if (PopupManager* host = PopupManager::Find())
      if (engine::GameObject* coin = host->GetCoin(coinAmount))
        if (auto* anim = coin->GetComponent<engine::Animator>()) anim->SetTrigger("Normal");
  } else {
    if (getItem) getItem->DelayClose(0.7f);
    CreditReward(r);
  }
}

// Collects today's reward, whether called by the button or by a landing icon, and then schedules
// the close. Calls after the first get no further than the _isGetCoin check.
void WeeklyBonusPop::GetCoinButton() {
  if (!_backKeyable) {
    // Pressed before the flight ended: the flight stops and today's cover goes clear.
    _backKeyable = true;
    if (_xDay < int(DailyBonusItem_Cover.size()) && DailyBonusItem_Cover[_xDay])
      if (auto* image = DailyBonusItem_Cover[_xDay]->GetComponent<engine::ui::Image>())
        image->SetColor({0, 0, 0, 0});
    // The stopped flight can no longer call back here. This has to come before the crediting
    // below, because DelayClose and PopupClose start new sequences that a later stop would cancel.
    if (getItem) getItem->StopAllSequences();
    StopAllSequences();
  }
  if (_isGetCoin) return;
  // Set before anything is credited, since on the last day each landing icon calls this method and
  // only the first call may pay out.
  _isGetCoin = true;
  PlayerData* p = PlayerData::GetInstance();
  if (LastDay()) {
    if (p) {
      for (const RewardItem& r : LastDayRewardItem) {
        // Only kinds 0 to 4 are credited, the same range that kRewardSprites has pictures for.
        if (int(r.useItem) < 0 || int(r.useItem) > 4) continue;
        if (r.useItem == EUseItem::NONE) {
          CreditDay(r, 0);
        } else {
          CreditReward(r);
        }
      }
      // All the last day's icons close together, 0.7 s from now and so ahead of the popup itself,
      // which follows at 1.3 s.
      for (auto& icon : LastGetItem)
        if (icon) icon->DelayClose(0.7f);
    }
  } else if (p && _xDay < int(_DailyBonusCount.size())) {
    CreditDay(_DailyBonusCount[_xDay], _DailyBonusCount[_xDay].intValue);
  }
  engine::Log::Info("weekly bonus day " + std::to_string(_xDay) + " credited");
  Show(ConfirmButton, false);
  StartSequence(PopupClose());
}

void WeeklyBonusPop::AnimationEnd() {
  // Set first, so that GetCoinButton treats this as a finished flight and does not go through its
  // early-press branch.
  _backKeyable = true;
  GetCoinButton();
}

engine::Sequence WeeklyBonusPop::PopupClose() {
  // Leaves time for the icons' 0.7 s delayed close before the popup goes. OffPopupSetting would
  // refuse to close without _backKeyable, which GetCoinButton has made true by now.
  co_await engine::WaitSeconds{1.3f};
  OffPopupSetting();
  co_await engine::EndOfFrame{};
}

void WeeklyBonusPop::OnRewardClick() {
  AdsManager* ads = AdsManager::GetInstance();
  if (!ads) return;
  // The video can outlast the popup, so the callback holds a Ref and tests it before use.
  engine::Ref<WeeklyBonusPop> self(this);
  ads->ShowNewRewardVideo([self](bool earned) { if (earned && self) self->GetReward(); }, ERewardType::MAIN, this);
}

// Unlocks closing and swaps the ad button for the confirm button; nothing is credited yet.
void WeeklyBonusPop::GetReward() {
  _backKeyable = true;
  Show(AdsButton, false);
  Show(ConfirmButton, true);
}

void WeeklyBonusPop::OnClickAdsButton() {
  AdsManager* ads = AdsManager::GetInstance();
  // One doubling per opening: a second press while the first video runs asks for nothing.
  if (!ads || videoAsked_) return;
  // Stays set after an earned video; only an unearned one clears it, so the player can try again.
  videoAsked_ = true;
  engine::Ref<WeeklyBonusPop> self(this);
  ads->ShowNewRewardVideo(
      [self](bool earned) {
        if (!self) return;
        if (earned)
          self->DoubleReward();
        else
          self->videoAsked_ = false;
      },
      ERewardType::MAIN, this);
}

void WeeklyBonusPop::DoubleReward() {
  Show(AdsButton, false);
  // Pays the normal reward first if it has not been taken yet; the extra one is added below. On
  // the third day that makes 200 + 200 = 400 gold.
  GetCoinButton();
  if (PopupManager* host = PopupManager::Find())
    if (engine::GameObject* coin = host->GetCoin(0))
      if (auto* anim = coin->GetComponent<engine::Animator>()) anim->SetTrigger("Normal");
  if (_xDay < int(_DailyBonusCount.size())) CreditReward(_DailyBonusCount[_xDay]);
  engine::Log::Info("weekly bonus day " + std::to_string(_xDay) + " doubled");
}

void WeeklyBonusPop::OffPopupSetting() {
  // Blocks the back key and the close button until the reward has landed, been collected or been
  // unlocked by GetReward.
  if (!_backKeyable) return;
  PlayClip(&SoundManager::Popup);
  CloseWithAnimation();
  // GetReward allows closing before anything was collected. The stored day has already moved on,
  // so the reward is credited here or it would be lost.
  if (!_isGetCoin) {
    _isGetCoin = true;
    if (PlayerData::GetInstance() && _xDay < int(_DailyBonusCount.size()))
      CreditDay(_DailyBonusCount[_xDay], _DailyBonusCount[_xDay].intValue);
  }
}

namespace {
// Indexed by the numeric value of EUseItem, with the coin standing for NONE; a new kind needs its
// picture at the matching place.
const char* kRewardSprites[] = {"UI/Icon_Coin", "Boosters/HAMMER", "Boosters/CROSS", "Boosters/BOMB", "Boosters/COLOR"};

// Builds one reward icon, wired to its popup and left inactive until DailyBonusAnimation needs it.
// Its coins come from the "WeeklyCoin" template, looked up by that name.
engine::Ref<WeeklyGetItem> MakeIcon(engine::GameObject& panel, const char* name, engine::Vector2 end,
                                    WeeklyBonusPop& pop) {
  engine::GameObject& go = lobbyui::MakeAt(name, panel, end, {110, 110});
  auto& icon = go.AddComponent<WeeklyGetItem>();
  auto& picture = lobbyui::MakeAt("Image", go, {0, 0}, {90, 90}).AddComponent<engine::ui::Image>();
  picture.SetRaycastTarget(false);
  icon._mImage = &picture;
  icon._mText = &lobbyui::MakeText("Value", go, {0, -0.3f}, {1, 0.1f}, 30);
  icon.ParentPop = &pop;
  icon._coinBase = {"WeeklyCoin"};
  icon.endPosition = lobbyui::U(end);
  go.SetActive(false);
  return engine::Ref<WeeklyGetItem>(&icon);
}
}  // namespace

void WeeklyBonusPop::RegisterTemplate() {
  engine::Templates::Register("WeeklyCoin", [](engine::GameObject& root) {
    auto* rt = root.GetComponent<engine::ui::RectTransform>();
    if (!rt) rt = &root.AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({44, 44});
    root.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Icon_Coin"));
    root.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    root.AddComponent<CoinMoveController>();
  });
  engine::Templates::Register("Popup_WeeklyBonus", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<WeeklyBonusPop>();
    engine::Ref<WeeklyBonusPop> self(&pop);
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.04f, 0.18f}, {0.96f, 0.82f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.86f}, {0.9f, 0.97f}, 40, "WeeklyBonus");
    for (const char* s : kRewardSprites) pop._RewardItemSpriteList.push_back(engine::Resources::LoadSprite(s));
    pop._DailyBonusCount = {{EUseItem::NONE, 100}, {EUseItem::HAMMER, 1}, {EUseItem::NONE, 200}, {EUseItem::CROSS, 1},
                            {EUseItem::NONE, 300}, {EUseItem::BOMB, 1}, {EUseItem::NONE, 500}};
    pop.LastDayRewardItem = {{EUseItem::NONE, 500}, {EUseItem::COLOR, 1}, {EUseItem::HAMMER, 1}};
    // Cards are 100 wide and 110 apart. The last one is 210 wide at x = 110, so it spans 5 to 215,
    // exactly the third and fourth columns of the row above.
    const engine::Vector2 cells[] = {{-165, 150}, {-55, 150}, {55, 150}, {165, 150}, {-165, 0}, {-55, 0}, {110, 0}};
    for (int day = 0; day < 7; ++day) {
      const bool last = day == 6;
      const std::string name = "Day_" + std::to_string(day + 1);
      engine::GameObject& cover = lobbyui::MakeAt(name.c_str(), panel, cells[day], last ? engine::Vector2{210, 140}
                                                                                      : engine::Vector2{100, 140});
      cover.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/DailyBonus_Card"));
      const RewardItem& r = pop._DailyBonusCount[day];
      lobbyui::MakeImage("Icon", cover, kRewardSprites[int(last ? EUseItem::COLOR : r.useItem)], {0.2f, 0.3f},
                         {0.8f, 0.75f});
      lobbyui::MakeText("Value", cover, {0, 0.05f}, {1, 0.3f}, 22, last ? "x3" : std::to_string(r.intValue))
          .SetColor({0.45f, 0.25f, 0.08f, 1});
      lobbyui::MakeImage("Lid", cover, "UI/DailyBonus_Cover", {0, 0}, {1, 1});
      lobbyui::MakeText("Day", cover, {0, 0.78f}, {1, 1}, 20, "Day " + std::to_string(day + 1));
      lobbyui::MakeImage("Taken", cover, "UI/CheckMark", {0.2f, 0.2f}, {0.8f, 0.8f}).gameObject().SetActive(false);
      // The number of cards defines the cycle: LastDay and the wrap in XDailyBonus both use this
      // list's size, so it must match the seven rewards.
      pop.DailyBonusItem_Cover.emplace_back(&cover);
      pop._DailyTransform.push_back(lobbyui::U(cells[day]));
    }
    pop.getItem = MakeIcon(panel, "GetItem", {0, -130}, pop);
    const engine::Vector2 lastEnds[] = {{-120, -130}, {0, -130}, {120, -130}};
    for (int i = 0; i < 3; ++i) {
      pop.LastGetItem.push_back(MakeIcon(panel, ("LastGetItem_" + std::to_string(i)).c_str(), lastEnds[i], pop));
      // All three last-day icons start from the same seventh card and fan out to their own end
      // positions.
      pop.LastDayRewardTransform.push_back(lobbyui::U(cells[6]));
    }
    // The first press uncovers the card; once it is uncovered, another press collects at once
    // without waiting for the flight.
    auto take = [self] {
      if (!self) return;
      self->OnButtonClick();
      if (self->_isChecking)
        self->GetCoinButton();
      else
        self->GetDailyBonus();
    };
    pop.ConfirmButton = &lobbyui::MakeButton("Button_Take", panel, "UI/Button_Green", {0.1f, 0.04f}, {0.48f, 0.16f},
                                             "OK", take)
                             .gameObject();
    pop.AdsButton = &lobbyui::MakeButton("Button_AdsDouble", panel, "UI/Button_Blue", {0.52f, 0.04f}, {0.9f, 0.16f},
                                         "x2", [self] { if (self) { self->OnButtonClick(); self->OnClickAdsButton(); } })
                         .gameObject();
    pop.X_Button = &lobbyui::MakeButton("Button_Close", panel, "UI/Button_Close", {0.86f, 0.88f}, {0.98f, 0.98f}, "",
                                        [self] { if (self) self->OffPopupSetting(); })
                        .gameObject();
  });
}
