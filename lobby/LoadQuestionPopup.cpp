/*
 * Asks before a cloud load and closes itself whichever answer is given. Confirming while online
 * puts up the host's loading popup and starts the load; offline, the host is asked for a text log
 * instead. The popup is destroyed without waiting for the load's outcome.
 */
#include "lobby/LoadQuestionPopup.h"

#include "core/GpgsSaveManager.h"
#include "engine/core/Templates.h"
#include "lobby/LobbyUi.h"
#include "lobby/Network.h"
#include "play/PopupManager.h"

void LoadQuestionPopup::OnClickLoadButton() {
  engine::Transform* parent = transform().parent();
  // Looks on the direct parent alone, so the popup must be placed right under the host's object.
  // Without a host an online load still starts, just with no loading popup.
  PopupManager* host = parent ? parent->GetComponent<PopupManager>() : nullptr;
  if (IsOnline()) {
    if (host) host->CallLoadingPop();
    if (GpgsSaveManager* cloud = GpgsSaveManager::GetInstance()) cloud->LoadFromCloud("SaveData");
  } else if (host) {
    host->CallTextLog(5);
  }
  OffPopupSetting();
}

void LoadQuestionPopup::OffPopupSetting() { engine::Destroy(gameObject()); }

void LoadQuestionPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_LoadQuestion", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<LoadQuestionPopup>();
    engine::Ref<LoadQuestionPopup> self(&pop);
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_PanelSmall", {0.08f, 0.36f}, {0.92f, 0.64f}).gameObject();
    auto& text = lobbyui::MakeTerm("Text", panel, {0.05f, 0.35f}, {0.95f, 0.95f}, 26, "LoadDataSelect");
    text.SetWrap(true);
    lobbyui::MakeButton("Button_LoadConfirm", panel, "UI/Button_Green", {0.1f, 0.06f}, {0.46f, 0.3f}, "OK", [self] {
      if (self) { self->OnButtonClick(); self->OnClickLoadButton(); }
    });
    lobbyui::MakeButton("Button_Cancel", panel, "UI/Button_Grey", {0.54f, 0.06f}, {0.9f, 0.3f}, "X", [self] {
      if (self) { self->OnButtonClick(); self->OffPopupSetting(); }
    });
  });
}
