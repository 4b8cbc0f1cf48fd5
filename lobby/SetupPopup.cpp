/*
 * Shows the stored settings in the settings popup and carries each change back to the sound
 * sources and PlayerData. RegisterTemplate builds the object tree, fills the popup's Refs and
 * binds the presses; Start then runs OnPopupSetting to show the current values. After that a
 * switch reports to ChangeToggle, while the other presses go to the PopupManager on the parent
 * object or to the game-service managers. The sign-in buttons are the exception: Update sets them
 * from the live state.
 */
#include "lobby/SetupPopup.h"

#include <string>

#include "core/GpgsManager.h"
#include "core/GpgsSaveManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/SavedGames.h"
#include "lobby/LobbyUi.h"
#include "lobby/Network.h"
#include "play/PopupManager.h"

namespace {
// Looks at the direct parent only, so the popup must sit right under the object that carries the
// PopupManager. The result is null for a popup with no parent or a different one, and callers have
// to test it.
PopupManager* Host(engine::Component& c) {
  engine::Transform* parent = c.transform().parent();
  return parent ? parent->GetComponent<PopupManager>() : nullptr;
}
void Icon(engine::Ref<engine::ui::Image>& image, const SetupPopup::Icons& icons, bool on) {
  if (image) image->SetSprite(icons[on ? 0 : 1]);
}
}  // namespace

void SetupPopup::OnPopupSetting() {
  if (PlayerData* p = PlayerData::GetInstance()) {
    // Set without notifying, because a notification would run ChangeToggle and write the values
    // just read back into PlayerData. The icons are therefore set separately below.
    if (_soundBGM) _soundBGM->SetIsOnWithoutNotify(p->IsPlayBGM());
    if (_soundSFX) _soundSFX->SetIsOnWithoutNotify(p->IsPlaySFX());
    if (_push) _push->SetIsOnWithoutNotify(p->IsPush());
    Icon(_soundBGMImageobj, _bgmImage, p->IsPlayBGM());
    Icon(_soundSFXImageobj, _sfxImage, p->IsPlaySFX());
    Icon(_pushImageobj, _pushImage, p->IsPush());
    // Starts from the stored login flag; the next Update replaces it with what GameServices
    // reports.
    ShowSignedIn(p->IsGpgsLogin());
    engine::Log::Info(std::string("settings: music ") + (p->IsPlayBGM() ? "on" : "off") + ", effects " +
                      (p->IsPlaySFX() ? "on" : "off") + ", push " + (p->IsPush() ? "on" : "off"));
  }
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->Popup);
  if (versionText) versionText->SetText("v" + engine::sdk::Application::version());
}

// Keeps exactly one of the two buttons active. The template gives both the same rectangle, so
// showing them together would stack one on the other.
void SetupPopup::ShowSignedIn(bool signedIn) {
  if (LoginButton) LoginButton->SetActive(!signedIn);
  if (LogoutButton) LogoutButton->SetActive(signedIn);
}

// Signing in and out is started without a callback to this popup, so asking every frame is how the
// buttons follow the result. Without PlayerData they stay as they are.
void SetupPopup::Update() {
  if (PlayerData::GetInstance()) ShowSignedIn(engine::sdk::GameServices::IsAuthenticated());
}

void SetupPopup::OffPopupSetting() {
  CloseWithAnimation();
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->Popup);
}

// One handler serves all three switches and tells them apart by address, so a toggle that is not
// one of the members changes nothing. The new state is read from the toggle itself. Sound and
// PlayerData are tested separately: a missing one does not keep the other from being updated.
void SetupPopup::ChangeToggle(engine::ui::Toggle& toggle) {
  PlayerData* p = PlayerData::GetInstance();
  SoundManager* sound = SoundManager::GetInstance();
  const bool on = toggle.isOn();
  if (&toggle == _soundBGM.get()) {
    Icon(_soundBGMImageobj, _bgmImage, on);
    // Music is muted through its volume and not stopped here. Switched on it returns to
    // kMusicVolume, 0.8, whereas effects return to the full 1.0.
    if (sound && sound->BGMSource) sound->BGMSource->SetVolume(on ? kMusicVolume : 0.0f);
    if (p) p->SetIsPlayBGM(on);
    engine::Log::Info(std::string("music ") + (on ? "on" : "off"));
  } else if (&toggle == _soundSFX.get()) {
    Icon(_soundSFXImageobj, _sfxImage, on);
    if (sound)
      for (auto& source : sound->SFXSource)
        if (source) source->SetVolume(on ? 1.0f : 0.0f);
    if (p) p->SetIsPlaySFX(on);
    engine::Log::Info(std::string("effects ") + (on ? "on" : "off"));
  } else if (&toggle == _push.get()) {
    Icon(_pushImageobj, _pushImage, on);
    if (p) p->SetIsPush(on);
    engine::Log::Info(std::string("push ") + (on ? "on" : "off"));
  }
}

void SetupPopup::OnClickLanguage() {
  if (PopupManager* host = Host(*this)) host->OnClickLanguage();
}
void SetupPopup::OnClickTutorial() {
  if (PopupManager* host = Host(*this)) host->OnClickTutorial();
}
void SetupPopup::OnClickServiceCenter() {
  if (PopupManager* host = Host(*this)) host->OnClickServiceCenter();
}
void SetupPopup::OnClickPrivacyPoilicy() {
  if (PopupManager* host = Host(*this)) host->OnClickPrivacyPolicy();
}
void SetupPopup::OnClickLogin() {
  if (GpgsManager* gs = GpgsManager::GetInstance()) gs->LoginGPGS();
}
void SetupPopup::OnClickLogout() {
  if (GpgsManager* gs = GpgsManager::GetInstance()) gs->LogoutGPGS();
}

// The connection is checked first, so an offline press ends with a text notice and never raises
// the loading popup. A missing host only costs the messages; the save itself is still requested.
void SetupPopup::OnClickSave() {
  PopupManager* host = Host(*this);
  if (!IsOnline()) {
    if (host) host->CallTextLog(5);
    return;
  }
  if (host) host->CallLoadingPop();
  if (GpgsSaveManager* cloud = GpgsSaveManager::GetInstance()) cloud->SaveToCloud("SaveData");
}

// Unlike saving, this needs the host, since every outcome is something the host shows. Nothing is
// loaded here: the last branch only opens the host's question. Being offline is tested before
// being signed out, so a player who is both gets notice 5, not 3.
void SetupPopup::OnClickLoad() {
  PopupManager* host = Host(*this);
  if (!host) return;
  if (!IsOnline()) {
    host->CallTextLog(5);
  } else if (!engine::sdk::GameServices::IsAuthenticated() || !engine::sdk::SavedGames::HasClient()) {
    host->CallTextLog(3);
  } else {
    host->OnClickLoadQuestion();
  }
}

void SetupPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_Setup_AOS", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<SetupPopup>();
    // The press handlers capture this Ref and test it before use, so they do not rely on the popup
    // still being there.
    engine::Ref<SetupPopup> self(&pop);
    auto sprite = [](const char* name) { return engine::Resources::LoadSprite(name); };
    pop._bgmImage = {sprite("UI/Icon_MusicOn"), sprite("UI/Icon_MusicOff")};
    pop._sfxImage = {sprite("UI/Icon_SfxOn"), sprite("UI/Icon_SfxOff")};
    pop._pushImage = {sprite("UI/Icon_PushOn"), sprite("UI/Icon_PushOff")};
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.05f, 0.14f}, {0.95f, 0.86f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.9f}, {0.9f, 0.98f}, 40, "Settings");
    // Pointers to members let one loop build the three rows and still store each toggle and icon
    // in its own field.
    struct Row {
      const char* name;
      const char* term;
      engine::Ref<engine::ui::Toggle> SetupPopup::*toggle;
      engine::Ref<engine::ui::Image> SetupPopup::*icon;
    } rows[] = {{"Toggle_BGM", "Music", &SetupPopup::_soundBGM, &SetupPopup::_soundBGMImageobj},
                {"Toggle_SFX", "Effects", &SetupPopup::_soundSFX, &SetupPopup::_soundSFXImageobj},
                {"Toggle_Push", "Push", &SetupPopup::_push, &SetupPopup::_pushImageobj}};
    // Rows start at 0.78, 0.68 and 0.58 of the panel height. Each is 0.08 high, which leaves a gap
    // of 0.02 to the next.
    float y = 0.78f;
    for (const Row& row : rows) {
      // The icon is made without a sprite; OnPopupSetting picks the on or off picture once the
      // stored value is known.
      pop.*row.icon = &lobbyui::MakeImage("Icon", panel, nullptr, {0.08f, y}, {0.2f, y + 0.08f});
      lobbyui::MakeTerm("Label", panel, {0.22f, y}, {0.62f, y + 0.08f}, 30, row.term);
      auto& toggle = lobbyui::MakeToggle(row.name, panel, {0.66f, y + 0.01f}, {0.9f, y + 0.07f}, nullptr);
      engine::Ref<engine::ui::Toggle> t(&toggle);
      // The bool is ignored because ChangeToggle needs the toggle itself, both to identify it and
      // to read its state.
      toggle.onValueChanged.Add(pop, [self, t](bool) {
        if (self && t) self->ChangeToggle(*t);
      });
      pop.*row.toggle = t;
      y -= 0.1f;
    }
    // Makes a button that runs OnButtonClick and then the given member function. The button's own
    // text stays empty, as the caption is a separate term stretched over it. The object is
    // returned so that callers can keep those they switch on and off later.
    auto button = [&](const char* name, const char* sprite, engine::Vector2 lo, engine::Vector2 hi, const char* term,
                      void (SetupPopup::*fn)()) -> engine::GameObject& {
      auto& b = lobbyui::MakeButton(name, panel, sprite, lo, hi, "", [self, fn] {
        if (!self) return;
        self->OnButtonClick();
        ((*self).*fn)();
      });
      lobbyui::MakeTerm("Label", b.gameObject(), {0, 0}, {1, 1}, 26, term);
      return b.gameObject();
    };
    button("Button_Language", "UI/Button_Blue", {0.08f, 0.36f}, {0.48f, 0.45f}, "Language", &SetupPopup::OnClickLanguage);
    button("Button_Tutorial", "UI/Button_Blue", {0.52f, 0.36f}, {0.92f, 0.45f}, "HowToPlay", &SetupPopup::OnClickTutorial);
    pop.SaveButton = &button("Button_Save", "UI/Button_Green", {0.08f, 0.25f}, {0.48f, 0.34f}, "CloudSave",
                             &SetupPopup::OnClickSave);
    pop.LoadButton = &button("Button_Load", "UI/Button_Green", {0.52f, 0.25f}, {0.92f, 0.34f}, "CloudLoad",
                             &SetupPopup::OnClickLoad);
    pop.LoginButton = &button("Button_Login", "UI/Button_Orange", {0.08f, 0.14f}, {0.48f, 0.23f}, "SignIn",
                              &SetupPopup::OnClickLogin);
    pop.LogoutButton = &button("Button_Logout", "UI/Button_Grey", {0.08f, 0.14f}, {0.48f, 0.23f}, "SignOut",
                               &SetupPopup::OnClickLogout);
    button("Button_Support", "UI/Button_Blue", {0.52f, 0.14f}, {0.92f, 0.23f}, "Support",
           &SetupPopup::OnClickServiceCenter);
    button("Button_Privacy", "UI/Button_Grey", {0.3f, 0.04f}, {0.7f, 0.12f}, "Privacy",
           &SetupPopup::OnClickPrivacyPoilicy);
    pop.versionText = &lobbyui::MakeText("Version", panel, {0.72f, 0.01f}, {0.98f, 0.05f}, 18);
    lobbyui::MakeButton("Button_Close", panel, "UI/Button_Close", {0.86f, 0.9f}, {0.98f, 0.98f}, "", [self] {
      if (self) { self->OnButtonClick(); self->OffPopupSetting(); }
    });
  });
}
