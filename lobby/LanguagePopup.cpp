/*
 * Draws the sixteen language switches and turns the chosen one into a language number. That number
 * ties the parts together: it is the table position plus one, the switch's place in the frame plus
 * one, and the value kept in the profile. Opening marks the current switch silently, so only a
 * later change reaches LanguageSave, which applies the language at once.
 */
#include "lobby/LanguagePopup.h"

#include <string>

#include "core/LanguageManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/sdk/Application.h"
#include "engine/ui/ToggleGroup.h"
#include "lobby/LobbyUi.h"

namespace {
// The position here is the language number minus one, and the strings double as object names
// compared with the device's language. Reordering would give a number already stored in a profile
// another meaning.
constexpr const char* kPlatform[] = {"English", "French",  "German",           "Spanish",           "Italian",
                                     "Russian", "Portuguese", "Turkish",       "Korean",            "Japanese",
                                     "ChineseSimplified", "ChineseTraditional", "Indonesian", "Malay", "Thai",
                                     "Arabic"};
// Runs parallel to kPlatform: entry 8 is "Korean" there and 한국어 here, both for number 9.
constexpr const char* kNative[] = {"English", "Français", "Deutsch", "Español", "Italiano", "Русский",
                                   "Português", "Türkçe", "한국어", "日本語", "简体中文", "繁體中文",
                                   "Bahasa Indonesia", "Bahasa Melayu", "ไทย", "العربية"};

engine::ui::Toggle* ToggleOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<engine::ui::Toggle>() : nullptr;
}
}  // namespace

const char* LanguagePopup::PlatformName(int number) {
  return number >= 1 && number <= 16 ? kPlatform[number - 1] : nullptr;
}
const char* LanguagePopup::NativeName(int number) { return number >= 1 && number <= 16 ? kNative[number - 1] : nullptr; }

void LanguagePopup::OnPopupSetting() {
  PlayerData* p = PlayerData::GetInstance();
  const int stored = p ? p->NumLanguage() : 0;
  if (p && stored != 0) {
    // A stored 9 selects entry 8. A number out of range is not corrected in the profile; only the
    // display falls back.
    int index = stored - 1;
    if (index < 0 || index >= int(_language.size())) {
      engine::Log::Warning("LanguagePopup: language " + std::to_string(stored) + " has no entry; the first is shown");
      index = 0;
    }
    if (auto* t = index < int(_language.size()) ? ToggleOf(_language[index]) : nullptr) t->SetIsOnWithoutNotify(true);
  } else if (!_language.empty()) {
    const std::string device = engine::sdk::Application::systemLanguage();
    // With no match the index stays 0, so language 1 is marked and stored. The choice is written
    // to the profile but not applied through LanguageManager here.
    int index = 0;
    for (int i = 0; i < int(_language.size()); ++i)
      if (_language[i] && _language[i]->name() == device) index = i;
    if (auto* t = ToggleOf(_language[index])) t->SetIsOnWithoutNotify(true);
    if (p) p->SetNumLanguage(index + 1);
  }
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->Popup);
}

void LanguagePopup::LanguageSave(engine::ui::Toggle& toggle) {
  // The listener also hears a switch going off, as when the group releases the previous one; only
  // the one now on may set the language.
  if (!toggle.isOn()) return;
  LanguageManager* language = LanguageManager::GetInstance();
  if (!language) return;
  // Relies on the frame holding nothing but switches, in number order: the third child has index 2
  // and sets language 3.
  const int number = toggle.transform().siblingIndex() + 1;
  language->SetLanguage(number);
  engine::Log::Info(std::string("language ") + (PlatformName(number) ? PlatformName(number) : "?"));
}

void LanguagePopup::OffPopupSetting() {
  CloseWithAnimation();
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->Popup);
}

void LanguagePopup::RegisterTemplate() {
  engine::Templates::Register("Popup_Language", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<LanguagePopup>();
    engine::Ref<LanguagePopup> self(&pop);
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.05f, 0.12f}, {0.95f, 0.88f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.9f}, {0.9f, 0.98f}, 40, "Language");
    auto& frame = lobbyui::MakeRect("LanguageFrame", panel, {0.04f, 0.04f}, {0.96f, 0.88f});
    pop.languageFrame = &frame;
    auto& group = frame.AddComponent<engine::ui::ToggleGroup>();
    for (int n = 1; n <= 16; ++n) {
      // Two columns and eight rows from the top: n = 4 gives col 1, row 1, so x = 0.5 and y =
      // 0.75, and n = 16 ends at y = 0.
      const int col = (n - 1) % 2, row = (n - 1) / 2;
      const float x = col * 0.5f, y = 1.0f - (row + 1) * 0.125f;
      auto& go = lobbyui::MakeRect(kPlatform[n - 1], frame, {x + 0.02f, y + 0.01f}, {x + 0.48f, y + 0.115f});
      go.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Button_Grey"));
      auto& on = lobbyui::MakeImage("Selected", go, "UI/Button_Green", {0, 0}, {1, 1});
      lobbyui::MakeText("Label", go, {0, 0}, {1, 1}, 26, kNative[n - 1]);
      auto& toggle = go.AddComponent<engine::ui::Toggle>();
      toggle.SetGraphic(&on);
      toggle.SetGroup(&group);
      engine::Ref<engine::ui::Toggle> t(&toggle);
      toggle.onValueChanged.Add(pop, [self, t](bool) {
        if (self && t) self->LanguageSave(*t);
      });
      pop._language.emplace_back(&go);
    }
    lobbyui::MakeButton("Button_Close", panel, "UI/Button_Close", {0.86f, 0.9f}, {0.98f, 0.98f}, "", [self] {
      if (self) { self->OnButtonClick(); self->OffPopupSetting(); }
    });
  });
}
