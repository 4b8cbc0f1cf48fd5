#pragma once
// The language chooser: one switch per language table; switching one on applies that language at once.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "play/PopupSetting.h"

class LanguagePopup : public PopupSetting {
 public:
  std::vector<engine::Ref<engine::GameObject>> _language;  // language numbers 1..16, named after the platform's names
  engine::Ref<engine::GameObject> languageFrame;

  void LanguageSave(engine::ui::Toggle& toggle);

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;

  // The platform's name of language number 1..16 (the entry names); the language's own name for its label.
  static const char* PlatformName(int number);
  static const char* NativeName(int number);
  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }
};
