/*
 * Shows the saving box's coins as a number, a picture, a state text and a gauge. CheckSavingCoin
 * reads the profile, limits the amount and redraws them; CheckCoroutine calls it again when the
 * profile's amount differs from the copy in savingCoin. Opening turns the host's notch highlight
 * on and closing turns it off.
 */
#include "lobby/SavingPopup.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "lobby/LobbyUi.h"
#include "lobby/SavingInfomation.h"
#include "play/PopupManager.h"

namespace {
constexpr int kLeast = 8000;
// Looks for the manager on the direct parent, so a popup placed deeper gets null and the highlight
// calls are skipped.
PopupManager* Host(engine::Component& c) {
  engine::Transform* parent = c.transform().parent();
  return parent ? parent->GetComponent<PopupManager>() : nullptr;
}
}  // namespace

// With the capacity at 12000, 7999 is empty, 8000 and 11999 are least, and 12000 is full.
std::string_view SavingPopup::StateTerm(int coins) {
  if (coins < kLeast) return "SavingBox_Empty";
  if (coins < SavingInfomation::isTotalSavingCoin) return "SavingBox_Least";
  return "SavingBox_Full";
}

void SavingPopup::OnPopupSetting() {
  if (PopupManager* host = Host(*this)) host->SetNotchHighlight(true);
  // Drawn once before polling starts: a profile holding 0 equals the initial savingCoin, so
  // CheckCoroutine alone would not draw it.
  CheckSavingCoin();
  StartSequence(CheckCoroutine());
}

void SavingPopup::CheckSavingCoin() {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return;
  savingCoin = std::min(p->SavingCoin(), SavingInfomation::isTotalSavingCoin);
  // The limited amount is written back so that both sides agree; with 15000 left in the profile,
  // CheckCoroutine would see a difference on each frame.
  p->SetSavingCoin(savingCoin);
  if (mySavingGoldText) mySavingGoldText->SetText(std::to_string(savingCoin));
  // Must split at the same amounts as StateTerm, or picture and text disagree.
  const int index = savingCoin < kLeast ? 0 : savingCoin < SavingInfomation::isTotalSavingCoin ? 1 : 2;
  if (mainImage && index < int(mainSprites.size())) mainImage->SetSprite(mainSprites[index]);
  if (savingBoxInfo) savingBoxInfo->SetTerm(std::string(StateTerm(savingCoin)));
  // 9000 of 12000 fills 0.75 of the gauge.
  if (savingGauge_Front) savingGauge_Front->SetFillAmount(float(savingCoin) / float(SavingInfomation::isTotalSavingCoin));
}

engine::Sequence SavingPopup::CheckCoroutine() {
  while (true) {
    PlayerData* p = PlayerData::GetInstance();
    if (p && savingCoin != p->SavingCoin()) CheckSavingCoin();
    co_await engine::NextFrame{};
  }
}

void SavingPopup::OffPopupSetting() {
  if (PopupManager* host = Host(*this)) host->SetNotchHighlight(false);
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->PopupShop);
  CloseWithAnimation();
}

void SavingPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_SavingBox", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<SavingPopup>();
    engine::Ref<SavingPopup> self(&pop);
    // The order is the index CheckSavingCoin computes: empty, least, full.
    for (const char* s : {"UI/SavingBox_Empty", "UI/SavingBox_Least", "UI/SavingBox_Full"})
      pop.mainSprites.push_back(engine::Resources::LoadSprite(s));
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.08f, 0.25f}, {0.92f, 0.75f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.85f}, {0.9f, 0.97f}, 40, "SavingBox");
    pop.mainImage = &lobbyui::MakeImage("Box", panel, "UI/SavingBox_Empty", {0.3f, 0.45f}, {0.7f, 0.82f});
    pop.mySavingGoldText = &lobbyui::MakeText("Coins", panel, {0.2f, 0.36f}, {0.8f, 0.45f}, 36, "0");
    lobbyui::MakeImage("GaugeBack", panel, "UI/LoadingBar_Frame", {0.1f, 0.28f}, {0.9f, 0.35f});
    auto& front = lobbyui::MakeImage("Gauge", panel, "UI/LoadingBar_Fill", {0.1f, 0.28f}, {0.9f, 0.35f});
    front.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    pop.savingGauge_Front = &front;
    pop.savingBoxInfo = lobbyui::MakeText("State", panel, {0.05f, 0.15f}, {0.95f, 0.27f}, 26)
                            .gameObject().AddComponent<engine::LocalizedText>();
    lobbyui::MakeButton("Button_Close", panel, "UI/Button_Close", {0.86f, 0.88f}, {0.98f, 0.98f}, "", [self] {
      if (self) { self->OnButtonClick(); self->OffPopupSetting(); }
    });
  });
}
