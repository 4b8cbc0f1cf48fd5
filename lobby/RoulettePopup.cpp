/*
 * Runs a weighted prize wheel. A spin draws a slot, credits its prize, turns the wheel to an angle
 * inside that slot, then shows the prize and waits for it to be collected. isSpining stays true
 * from the start of SpiningRoulette until GetItemAnimaion_Off_End, and while it is set, closing
 * and the free spin are refused. A second spin comes through OnClickAdsOneMore, which plays a
 * video, or loads one first and tries again. PickSlot, CreditPrize, PrizeLabel and the wheel's
 * labels share one numbering from 1.
 */
#include "lobby/RoulettePopup.h"

#include <string>

#include "core/AdsManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "effects/AnimationListener.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include <cmath>
#include "engine/io/Log.h"
#include "lobby/LobbyUi.h"
#include "lobby/Network.h"
#include "lobby/NotRewardedAdsPopup.h"
#include "play/PopupManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void PlayCode(engine::GameObject& go, int code) {
  if (auto* listener = go.GetComponent<AnimationListener>()) listener->Play(code);
}
}  // namespace

int RoulettePopup::PickSlot(const std::vector<float>& weights, float r) {
  int lastPositive = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0) lastPositive = int(i) + 1;
    r -= weights[i];
    // With the template's weights, r = 32 goes to 22, 2 and then -3, so slot 3. A weight of 0
    // leaves r as it was, so that slot is passed over.
    if (r < 0) return int(i) + 1;
  }
  return lastPositive;
}

bool RoulettePopup::CreditPrize(int slot) {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return false;
  switch (slot) {
    case 1: p->SetItemHammer(p->ItemHammer() + 1); return true;
    case 2: p->SetGold(p->Gold() + 100); return true;
    case 3: p->SetItemColor(p->ItemColor() + 1); return true;
    case 4: p->SetGold(p->Gold() + 150); return true;
    case 5: p->SetItemBomb(p->ItemBomb() + 1); return true;
    case 6: p->SetGold(p->Gold() + 50); return true;
    case 7: p->SetItemCross(p->ItemCross() + 1); return true;
    case 8: p->SetGold(p->Gold() + 200); return true;
    default: return false;
  }
}

const char* RoulettePopup::PrizeLabel(int slot) {
  // The blank entry at 0 lets a slot index the table directly. The texts must match the amounts in
  // CreditPrize, which are written separately.
  static const char* kLabels[] = {"", "Hammer 1", "100", "Color 1", "150", "Bomb 1", "50", "Cross 1", "200"};
  return slot >= 1 && slot <= 8 ? kLabels[slot] : "";
}

void RoulettePopup::OnPopupSetting() {
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->Popup);
  // SpiningRoulette uses deg, so this must run before a spin. Eight slots give 45; the empty test
  // avoids dividing by zero.
  deg = ItemList.empty() ? 0.0f : float(360 / int(ItemList.size()));
}

void RoulettePopup::OnButtonClick() {
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->Popup);
}

void RoulettePopup::CheckProgress(bool _isDailyRoulette) {
  if (!_isDailyRoulette) return;
  Show(SpinButton, false);
  // The spin buttons share one place on the panel, so SpinButton is hidden first and one of these
  // two takes over.
  Show(IsOnline() ? MoreAdsButton : MoreNoAdsButton, true);
}

void RoulettePopup::OnClickButtonSpin() {
  if (isSpining) return;
  float total = 0;
  for (float w : ItemList) total += w;
  if (total <= 0) {
    // Nothing could be drawn: keep the day's spin.
    engine::Log::Once("RoulettePopup.noWeights", engine::LogLevel::Warning, "RoulettePopup: no slot has a weight; no spin");
    return;
  }
  Show(SpinButton, false);
  StartSpin();
  if (PlayerData* p = PlayerData::GetInstance()) p->SetIsDailyRoulette(true);
}

void RoulettePopup::StartSpin() { StartSequence(SpiningRoulette()); }

engine::Sequence RoulettePopup::SpiningRoulette() {
  isSpining = true;
  Show(X_Button, false);
  float total = 0;
  for (float w : ItemList) total += w;
  myItem = PickSlot(ItemList, engine::Random::Range(0.0f, total));
  const int turns = engine::Random::Range(2, 4);
  // Stays 5° clear of both slot borders: with 45° slots the offset lies between 5 and 40.
  const float into = engine::Random::Range(5.0f, deg - 5);
  // Slot 3 with an offset of 20 and 2 turns gives 20 + 135 + 720 = 875, which leaves 155° after
  // whole turns, inside slot 3's 135 to 180. Slot 8 adds a full 360 and so lands in 0 to 45.
  const float target = into + deg * float(myItem) + 360.0f * float(turns);
  engine::Keyframe first = SpinSpeedController.keys.empty() ? engine::Keyframe{} : SpinSpeedController.keys.front();
  const float endTime = SpinSpeedController.keys.size() > 1 ? SpinSpeedController.keys[1].time : 4.0f;
  // Keeps the first key and the duration and replaces the end value. The zero tangents of the last
  // key bring the wheel to rest, and a second spin finds the same duration in keys[1].
  SpinSpeedController = engine::AnimationCurve({first, {endTime, target, 0, 0}});
  if (CreditPrize(myItem)) engine::Log::Info("roulette prize slot " + std::to_string(myItem) + " credited");
  float elapsed = 0;
  PlayCode(gameObject(), 64);
  while (elapsed < endTime) {
    elapsed += engine::Time::deltaTime();
    if (RouletteBase) RouletteBase->SetLocalEulerAngles({0, 0, SpinSpeedController.Evaluate(elapsed)});
    co_await engine::EndOfFrame{};
  }
  // The last step of the loop can go past endTime, so the final angle is set at exactly endTime.
  if (RouletteBase) RouletteBase->SetLocalEulerAngles({0, 0, SpinSpeedController.Evaluate(endTime)});
  if (prizeText) prizeText->SetText(PrizeLabel(myItem));
  Show(animationGetItem, true);
  PlayCode(gameObject(), 65);
  // The display's opening has no animation here: its end shows the collect button at once.
  if (!animationGetItem || !animationGetItem->GetComponent<engine::Animator>()) GetItemAnimationEnd();
  // Released by GetItemAnimaion_Off_End after the collect button is pressed; until then
  // OffPopupSetting does nothing.
  co_await engine::WaitWhile([this] { return isSpining; });
  // _ShowAdsSpin is set once the rewarded spin was earned, so after that spin, or offline, the
  // popup closes. isSpining is false by now, which OffPopupSetting requires.
  if (!_ShowAdsSpin && IsOnline()) {
    Show(GetItemButton, false);
    Show(MoreAdsButton, true);
  } else {
    OffPopupSetting();
  }
  co_await engine::EndOfFrame{};
}

void RoulettePopup::GetItemAnimationEnd() { Show(GetItemButton, true); }

void RoulettePopup::GetItemAnimaion_Off_End() {
  isSpining = false;
  Show(animationGetItem, false);
}

void RoulettePopup::OnClickGetItem() {
  Show(GetItemButton, false);
  Show(X_Button, true);
  // CreditPrize changed the profile when the spin began without telling the host, so the host is
  // asked to refresh now.
  if (engine::Transform* parent = transform().parent())
    if (auto* host = parent->GetComponent<PopupManager>()) host->GoldRefresh();
  if (getItemParticle) getItemParticle->SetActive(true);
  PlayCode(gameObject(), 1);
  // Without an Animator no clip can report its end, so the end handler is called directly;
  // otherwise isSpining would stay true and SpiningRoulette would go on waiting.
  auto* anim = animationGetItem ? animationGetItem->GetComponent<engine::Animator>() : nullptr;
  if (anim)
    anim->SetTrigger("Off");
  else
    GetItemAnimaion_Off_End();
}

void RoulettePopup::OnClickAdsOneMore() {
  AdsManager* ads = AdsManager::GetInstance();
  PopupManager* host = PopupManager::Find();
  if (ads && ads->IsNewVideoLoaded(ERewardType::ROULETTE)) {
    engine::Ref<RoulettePopup> self(this);
    ads->ShowNewRewardVideo(
        [self](bool earned) {
          if (!earned || !self) return;
          engine::Log::Info("isDone True");
          // Set before StartSpin, as the end of that spin reads it to choose between another offer
          // and closing.
          self->_ShowAdsSpin = true;
          Show(self->MoreAdsButton, false);
          self->StartSpin();
          if (PlayerData* p = PlayerData::GetInstance()) p->SetIsAdsRoulette(true);
        },
        ERewardType::ROULETTE, this);
    return;
  }
  if (!IsOnline()) {
    if (host) host->CallTextLog(5);
    return;
  }
  if (ads) ads->LoadRewardAds();
  if (host) host->CallRewardLoadingPop(this);
  StartSequence(LoadReardAds());
}

// Polls for about 5 s of game time, then tests once more, because the loop ends both on success
// and on timeout. A loaded video sends it back to OnClickAdsOneMore, which now takes its show
// branch.
engine::Sequence RoulettePopup::LoadReardAds() {
  float waited = 0;
  co_await engine::EndOfFrame{};
  auto loaded = [] {
    AdsManager* ads = AdsManager::GetInstance();
    return ads && ads->IsNewVideoLoaded(ERewardType::ROULETTE);
  };
  while (waited < 5) {
    waited += engine::Time::deltaTime();
    if (loaded()) {
      NotRewardedAdsPopup::CloseAll();
      break;
    }
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  if (loaded())
    OnClickAdsOneMore();
  else
    NotRewardedAdsPopup::FailAll();
  co_await engine::EndOfFrame{};
}

void RoulettePopup::OffPopupSetting() {
  if (isSpining) return;
  CloseWithAnimation();
}

void RoulettePopup::RegisterTemplate() {
  engine::Templates::Register("Popup_Roulette", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    root.AddComponent<AnimationListener>();
    auto& pop = root.AddComponent<RoulettePopup>();
    engine::Ref<RoulettePopup> self(&pop);
    // The weights add up to 100, so each is a chance in percent: slot 6 (50 gold) has 25, slots 3
    // and 8 have 5 each.
    pop.ItemList = {10, 20, 5, 15, 10, 25, 10, 5};
    pop.SpinSpeedController = engine::AnimationCurve({{0, 0, 0, 900}, {4, 1440, 0, 0}});
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.04f, 0.16f}, {0.96f, 0.84f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.88f}, {0.9f, 0.98f}, 40, "Roulette");
    engine::GameObject& wheel = lobbyui::MakeAt("RouletteBase", panel, {0, 60}, {400, 400});
    wheel.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Roulette_Wheel"));
    pop.RouletteBase = &wheel.transform();
    for (int k = 1; k <= 8; ++k) {
      // Turning the wheel by k × 45° + o brings slot k under the pointer at the top: its label sits that far
      // the other way round, in the middle of its 45°.
      const float a = -(float(k) * 45 + 22.5f) * engine::Mathf::Deg2Rad;
      const std::string name = "Slot_" + std::to_string(k);
      // For slot 1, a is -67.5°, which puts the label at about (120, 50), to the right of the top;
      // a turn of 67.5° brings it under the pointer.
      engine::GameObject& label = lobbyui::MakeAt(name.c_str(), wheel, {-std::sin(a) * 130, std::cos(a) * 130}, {110, 40});
      auto& text = label.AddComponent<engine::ui::Text>();
      text.SetFontSize(int(22 * lobbyui::Unit()));
      text.SetAlignment(engine::TextAnchor::MiddleCenter);
      text.SetText(PrizeLabel(k));
      text.SetRaycastTarget(false);
    }
    lobbyui::MakeImage("Pointer", panel, "UI/Roulette_Pointer", {0.45f, 0.78f}, {0.55f, 0.88f});
    // Wraps a handler so that a press is ignored once the popup is gone, and OnButtonClick's sound
    // comes before the action.
    auto clicked = [self](void (RoulettePopup::*fn)()) {
      return [self, fn] {
        if (!self) return;
        self->OnButtonClick();
        ((*self).*fn)();
      };
    };
    pop.SpinButton = &lobbyui::MakeButton("Button_Spin", panel, "UI/Button_Green", {0.25f, 0.04f}, {0.75f, 0.15f},
                                          "SPIN", clicked(&RoulettePopup::OnClickButtonSpin)).gameObject();
    pop.MoreAdsButton = &lobbyui::MakeButton("Button_AdsSpin", panel, "UI/Button_Blue", {0.25f, 0.04f},
                                             {0.75f, 0.15f}, "SPIN +", clicked(&RoulettePopup::OnClickAdsOneMore))
                             .gameObject();
    pop.MoreNoAdsButton = &lobbyui::MakeButton("Button_NoAdsSpin", panel, "UI/Button_Grey", {0.25f, 0.04f},
                                               {0.75f, 0.15f}, "SPIN +", nullptr).gameObject();
    pop.GetItemButton = &lobbyui::MakeButton("Button_Collect", panel, "UI/Button_Orange", {0.25f, 0.04f},
                                             {0.75f, 0.15f}, "OK", clicked(&RoulettePopup::OnClickGetItem))
                             .gameObject();
    pop.X_Button = &lobbyui::MakeButton("Button_Close", panel, "UI/Button_Close", {0.86f, 0.9f}, {0.98f, 0.99f}, "",
                                        [self] { if (self) self->OffPopupSetting(); }).gameObject();
    auto& prize = lobbyui::MakeImage("GetItem", panel, "UI/Popup_Inner", {0.2f, 0.35f}, {0.8f, 0.6f});
    pop.prizeText = &lobbyui::MakeText("Value", prize.gameObject(), {0, 0}, {1, 1}, 40);
    pop.prizeText->SetColor({0.45f, 0.25f, 0.08f, 1});
    pop.animationGetItem = &prize.gameObject();
    // Leaves SpinButton as the one visible in the shared place; CheckProgress swaps it when the
    // free spin is used.
    for (auto* hidden : {pop.MoreAdsButton.get(), pop.MoreNoAdsButton.get(), pop.GetItemButton.get(),
                         pop.animationGetItem.get()})
      hidden->SetActive(false);
  });
}
