/*
 * Asks for consent to the terms and the privacy policy. The agree button and the back key both
 * lead to PrivacyCheck, which does nothing until the switches are all on, then closes the popup
 * and stores the consent in the profile.
 */
#include "lobby/PrivacyPolicyPopup.h"

#include "core/PlayerData.h"
#include "engine/core/Templates.h"
#include "engine/sdk/Application.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyUi.h"

void PrivacyPolicyPopup::PrivacyCheck() {
  for (auto& toggle : _toggleList)
    if (!toggle || !toggle->isOn()) return;
  OffPopupSetting();
  if (PlayerData* p = PlayerData::GetInstance()) {
    // The language number picks the flag: 9 stores the KR consent, any other number the EU one.
    if (p->NumLanguage() == 9)
      p->SetIsTermsOfUse_KR(true);
    else
      p->SetIsTermsOfUse_EU(true);
  }
}

void PrivacyPolicyPopup::PrivacyPolicyOpenRUL() { engine::sdk::Application::OpenURL(LobbyLinks::kPrivacyPage); }

// Closes without looking at the switches or storing anything; that is left to PrivacyCheck.
void PrivacyPolicyPopup::OffPopupSetting() { engine::Destroy(gameObject()); }

void PrivacyPolicyPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_PrivacyPolicy_KR", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<PrivacyPolicyPopup>();
    engine::Ref<PrivacyPolicyPopup> self(&pop);
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.06f, 0.25f}, {0.94f, 0.75f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.85f}, {0.9f, 0.97f}, 36, "Privacy");
    const char* rows[] = {"Consent_Terms", "Consent_Privacy"};
    // Each row starts 0.18 lower, at 0.6 and then 0.42. The switch is inset by 0.02, so it sits
    // level with its label: 0.62 to 0.7 inside 0.6 to 0.72.
    float y = 0.6f;
    for (const char* name : rows) {
      // Comparing pointers is enough here, as name is copied from the same array.
      lobbyui::MakeText("Label", panel, {0.08f, y}, {0.68f, y + 0.12f}, 26, name == rows[0] ? "Terms of use" : "Privacy policy");
      pop._toggleList.emplace_back(&lobbyui::MakeToggle(name, panel, {0.72f, y + 0.02f}, {0.92f, y + 0.1f}, nullptr));
      y -= 0.18f;
    }
    lobbyui::MakeButton("Button_PrivacyPage", panel, "UI/Button_Grey", {0.1f, 0.06f}, {0.46f, 0.2f}, "", [self] {
      if (self) self->PrivacyPolicyOpenRUL();
    });
    lobbyui::MakeButton("Button_Agree", panel, "UI/Button_Green", {0.54f, 0.06f}, {0.9f, 0.2f}, "OK", [self] {
      if (self) self->PrivacyCheck();
    });
  });
}
