/*
 * Builds the bonus popup as a template and pays its gold. Both buttons and the back key end in
 * Take, which triggers the coin animation, adds the gold and closes the popup; GetTouch, cleared
 * in Start, keeps this to a single payment.
 */
#include "lobby/DailyBonusPopup.h"

#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "lobby/LobbyUi.h"

void DailyBonusPopup::Start() {
  GetTouch = false;
  OnPopupSetting();
}

void DailyBonusPopup::OnPopupSetting() {
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->DailyBonus);
}

void DailyBonusPopup::Take(const char* trigger, int gold) {
  // A second press, or the back key after a button, must not pay again, so the first call to get
  // here wins.
  if (GetTouch) return;
  if (CoinAnimator) CoinAnimator->SetTrigger(trigger);
  // The gold does not wait for the sound: a silent game still gets its bonus.
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->GetCoin);
  if (PlayerData* p = PlayerData::GetInstance()) p->SetGold(p->Gold() + gold);
  // Set before closing starts, so a press during the closing finds the latch already down.
  GetTouch = true;
  OffPopupSetting();
}

void DailyBonusPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_DailyBonus", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<DailyBonusPopup>();
    // The button handlers test this Ref before using the popup, so a press after it is gone does
    // nothing.
    engine::Ref<DailyBonusPopup> self(&pop);
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_PanelSmall", {0.1f, 0.35f}, {0.9f, 0.65f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.75f}, {0.9f, 0.95f}, 38, "DailyBonus");
    lobbyui::MakeImage("Coins", panel, "UI/Icon_CoinBonus", {0.38f, 0.38f}, {0.62f, 0.72f});
    lobbyui::MakeText("Amount", panel, {0.3f, 0.28f}, {0.7f, 0.4f}, 30, "200");
    lobbyui::MakeButton("Button_Take", panel, "UI/Button_Green", {0.1f, 0.05f}, {0.48f, 0.25f}, "OK", [self] {
      if (self) { self->OnButtonClick(); self->OnClickDailyBonus(); }
    });
    lobbyui::MakeButton("Button_Twice", panel, "UI/Button_Blue", {0.52f, 0.05f}, {0.9f, 0.25f}, "x2", [self] {
      if (self) { self->OnButtonClick(); self->OnCilckRewardDailyBonus(); }
    });
  });
}
