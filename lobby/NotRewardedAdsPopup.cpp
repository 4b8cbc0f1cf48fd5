/*
 * Runs the popup that covers the wait for a rewarded video. While it is up, swapping on a board
 * below is blocked, and the earlier setting comes back on closing. It starts with just the cancel
 * button; a failed wait changes the texts and brings up the OK button. CloseAll and FailAll reach
 * the open popups through the host's children, so the code that ends the wait needs no pointer to
 * them.
 */
#include "lobby/NotRewardedAdsPopup.h"

#include <vector>

#include "blocks/BlockManager.h"
#include "engine/core/Templates.h"
#include "lobby/LobbyUi.h"
#include "lobby/RewardAdsButton.h"
#include "lobby/RoulettePopup.h"
#include "play/PopupManager.h"

void NotRewardedAdsPopup::Start() {
  // Hidden until LoadFail: while the wait lasts, cancelling is the way out offered to the player.
  if (CloseButton) CloseButton->SetActive(false);
  OnPopupSetting();
}

void NotRewardedAdsPopup::OnPopupSetting() {
  if (BlockManager* blocks = BlockManager::GetInstance()) {
    // Another popup under this one may have blocked swapping itself; closing this one gives back what was.
    hadBoard_ = true;
    // If a popup below had already set this to false, false is what comes back, and that popup's
    // block stays in force.
    swapBefore_ = blocks->IsSwapAble;
    blocks->IsSwapAble = false;
  }
}

void NotRewardedAdsPopup::OffPopupSetting() {
  if (hadBoard_)
    if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = swapBefore_;
  // A second call then leaves the board alone, even if its setting has changed since.
  hadBoard_ = false;
  if (requestAdsButton) requestAdsButton->CloseRewardPopup();
  engine::Destroy(gameObject());
}

void NotRewardedAdsPopup::SetRequestAdsButton(RewardAdsButton* button) {
  if (button) requestAdsButton = button;
}

void NotRewardedAdsPopup::SetRequestAdsButton(RoulettePopup* roulette) {
  if (roulette) requestRouletteButton = roulette;
}

void NotRewardedAdsPopup::PressedBackKey() {
  // The back key does nothing during the wait and closes the popup once LoadFail has run.
  if (isLoaded) OffPopupSetting();
}

void NotRewardedAdsPopup::CancelShowReward() {
  // Whoever asked is told of the cancel first, while the popup still stands; closing then informs
  // the ads button as well.
  if (requestAdsButton) requestAdsButton->CancelReward();
  if (requestRouletteButton) requestRouletteButton->CancelReward();
  OffPopupSetting();
}

void NotRewardedAdsPopup::LoadFail() {
  isLoaded = true;
  if (CloseButton) CloseButton->SetActive(true);
  if (localize_0) localize_0->SetTerm("NoReward_0");
  if (localize_1) localize_1->SetTerm("NoReward_1");
}

namespace {
// Collects the popups into a list of their own, so closing them cannot disturb the walk over the
// host's children. Ones already being destroyed are left out.
std::vector<NotRewardedAdsPopup*> Waiting() {
  std::vector<NotRewardedAdsPopup*> out;
  if (PopupManager* host = PopupManager::Find())
    for (engine::GameObject* child : host->gameObject().children())
      if (auto* pop = child->GetComponent<NotRewardedAdsPopup>(); pop && !child->isPendingDestroy()) out.push_back(pop);
  return out;
}
}  // namespace

void NotRewardedAdsPopup::CloseAll() {
  for (NotRewardedAdsPopup* pop : Waiting()) pop->OffPopupSetting();
}

void NotRewardedAdsPopup::FailAll() {
  for (NotRewardedAdsPopup* pop : Waiting()) pop->LoadFail();
}

void NotRewardedAdsPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_NotRewardedAds", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<NotRewardedAdsPopup>();
    engine::Ref<NotRewardedAdsPopup> self(&pop);
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_PanelSmall", {0.1f, 0.38f}, {0.9f, 0.62f}).gameObject();
    lobbyui::MakeImage("Spinner", panel, "UI/Spinner", {0.42f, 0.62f}, {0.58f, 0.92f});
    // The first text is set directly; the LocalizedText gets its term only in LoadFail.
    pop.localize_0 = lobbyui::MakeText("Line_0", panel, {0.05f, 0.42f}, {0.95f, 0.6f}, 26, "Loading…")
                         .gameObject().AddComponent<engine::LocalizedText>();
    pop.localize_1 = lobbyui::MakeText("Line_1", panel, {0.05f, 0.28f}, {0.95f, 0.42f}, 24)
                         .gameObject().AddComponent<engine::LocalizedText>();
    lobbyui::MakeButton("Button_Cancel", panel, "UI/Button_Grey", {0.1f, 0.04f}, {0.46f, 0.24f}, "X", [self] {
      // The handler holds a Ref, which turns empty when the popup is gone, rather than a bare
      // pointer.
      if (self) { self->OnButtonClick(); self->CancelShowReward(); }
    });
    pop.CloseButton = &lobbyui::MakeButton("Button_Close", panel, "UI/Button_Green", {0.54f, 0.04f}, {0.9f, 0.24f},
                                           "OK", [self] { if (self) { self->OnButtonClick(); self->OffPopupSetting(); } })
                           .gameObject();
  });
}
