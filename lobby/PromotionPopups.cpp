/*
 * Three small question popups: rate the game, try another game, and quit. They share one layout
 * made by the Build template, which differs by text term, confirm label and the method the confirm
 * button runs. The close button goes to the popup's own OffPopupSetting, where each does its
 * particular clean-up besides playing the closing animation. Sounds, ads and profile are looked up
 * when needed and skipped when absent.
 */
#include "lobby/PromotionPopups.h"

#include "core/AdsManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyUi.h"
#include "play/MissionClearPopup.h"
#include "play/PopupManager.h"

namespace {
// Takes a pointer to member, so callers can name a clip without having a SoundManager; the clip is
// read from the instance at play time.
void Clip(SoundManager::Clip SoundManager::*clip) {
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->*clip);
}
PopupManager* Host(engine::Component& c) {
  // Popups normally sit directly under their host, so the parent is tried first, and the search
  // through Find is the fallback.
  engine::Transform* parent = c.transform().parent();
  if (auto* host = parent ? parent->GetComponent<PopupManager>() : nullptr) return host;
  return PopupManager::Find();
}

// Panel with a message, a confirm and a close button; `confirm` runs on the confirm button.
template <class P>
void Build(engine::GameObject& root, const char* term, const char* confirmLabel, void (P::*confirm)()) {
  // Must be made before the builders run and live until the end, as they read the factor when
  // called.
  lobbyui::PopupUnits units;
  lobbyui::MakeRoot(root);
  auto& pop = root.template AddComponent<P>();
  engine::Ref<P> self(&pop);
  auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_PanelSmall", {0.08f, 0.36f}, {0.92f, 0.64f}).gameObject();
  lobbyui::MakeTerm("Text", panel, {0.05f, 0.4f}, {0.95f, 0.92f}, 28, term).SetWrap(true);
  lobbyui::MakeButton("Button_Confirm", panel, "UI/Button_Green", {0.1f, 0.06f}, {0.46f, 0.32f}, confirmLabel,
                      [self, confirm] {
                        // The handler holds a Ref, so a press arriving after the popup is gone
                        // does nothing.
                        if (!self) return;
                        self->OnButtonClick();
                        ((*self).*confirm)();
                      });
  lobbyui::MakeButton("Button_Close", panel, "UI/Button_Grey", {0.54f, 0.06f}, {0.9f, 0.32f}, "X", [self] {
    if (self) self->OffPopupSetting();
  });
}
}  // namespace

void RateUsPopup::OnPopupSetting() { Clip(&SoundManager::DailyBonus); }

void RateUsPopup::OffPopupSetting() {
  // The popup is still used after this call: its parent is needed below to find the host.
  CloseWithAnimation();
  Clip(&SoundManager::Popup);
  // A result popup waiting for the question goes on, whichever way the question closed.
  if (PopupManager* host = Host(*this))
    for (engine::GameObject* child : host->gameObject().children())
      if (auto* clear = child->GetComponent<MissionClearPopup>()) clear->_isRateUsProcess = false;
}

void RateUsPopup::OnClickReview() {
  engine::sdk::Application::OpenURL(LobbyLinks::kStoreReview);
  // The player is marked as having rated once the store page is requested; whether a review was
  // written is not known here.
  if (PlayerData* p = PlayerData::GetInstance()) p->SetIsRateUs(true);
  // Closing through the common path also releases a waiting result popup.
  OffPopupSetting();
}

void RateUsPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_Rate_Us",
                              [](engine::GameObject& root) { Build(root, "RateUs_Text", "★★★★★", &RateUsPopup::OnClickReview); });
}

void MoreGamePopup::OnPopupSetting() { Clip(&SoundManager::Popup); }

void MoreGamePopup::OffPopupSetting() {
  CloseWithAnimation();
  Clip(&SoundManager::Popup);
  OnButtonClick();
}

void MoreGamePopup::OnClickKelvarro() {
  // The popup stays open after this, so the player finds it again on coming back and closes it
  // with the other button.
  engine::sdk::Application::OpenURL(LobbyLinks::kCrossPromotion);
  OnButtonClick();
}

void MoreGamePopup::RegisterTemplate() {
  engine::Templates::Register("Popup_MoreGame",
                              [](engine::GameObject& root) { Build(root, "MoreGame_Text", "OK", &MoreGamePopup::OnClickKelvarro); });
}

void GameExitPopup::OnPopupSetting() { Clip(&SoundManager::Popup); }

void GameExitPopup::OffPopupSetting() {
  CloseWithAnimation();
  Clip(&SoundManager::Popup);
  // The banner goes with the question when the player decides to stay.
  EndBannerExit();
}

void GameExitPopup::EndBannerExit() {
  if (AdsManager* ads = AdsManager::GetInstance()) ads->HideEndBanner();
}

void GameExitPopup::OnClickGameExit() {
  // The phone's quit helper has no desktop counterpart: the application ends after this frame.
  engine::Log::Info("quit helper: AN_Exit");
  engine::sdk::Application::Quit();
}

void GameExitPopup::OnClickMoreGame() {
  // The host is looked up before closing, while the popup is still in its place in the tree.
  if (PopupManager* host = Host(*this)) host->OnClickMoreGame();
  OffPopupSetting();
}

void GameExitPopup::RegisterTemplate() {
  engine::Templates::Register("Pop_GameExit",
                              [](engine::GameObject& root) { Build(root, "GameExit_Text", "OK", &GameExitPopup::OnClickGameExit); });
}
