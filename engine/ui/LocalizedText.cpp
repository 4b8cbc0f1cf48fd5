/*
 * Writes the translation of the stored term into the Text on the same object when enabled, when
 * the term is set and when the language changes; the listener is held only while enabled.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/Localization.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void LocalizedText::SetTerm(std::string term) {
  term_ = std::move(term);
  Refresh();
}

void LocalizedText::Refresh() {
  // An empty term leaves the Text showing what it already has.
  if (term_.empty()) return;
  if (Text* t = gameObject().GetComponent<Text>()) t->SetText(sdk::Localization::Get(term_));
}

void LocalizedText::OnEnable() {
  if (!listener_) {
    Ref<LocalizedText> self(this);
    listener_ = sdk::Localization::onLanguageChanged.Add([self] {
      if (LocalizedText* t = self.get()) t->Refresh();
    });
  }
  Refresh();
}

void LocalizedText::OnDisable() {
  if (listener_) sdk::Localization::onLanguageChanged.Remove(listener_);
  listener_ = 0;
}

void LocalizedText::OnDestroy() { OnDisable(); }

}  // namespace engine::ui
