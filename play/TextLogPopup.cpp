/*
 * Shows one message out of a fixed list in a popup that is destroyed when closed. RegisterTemplate
 * stores a builder under "Popup_TextLog", and has to run before a popup is made by that name. The
 * builder also sets _localization, through which SetString puts the chosen message on screen.
 */
#include "play/TextLogPopup.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// The position is the number callers pass, 4 being "LoadDataSelect", so new terms belong at the
// end.
constexpr std::array<std::string_view, 6> kTerms = {"SuccessSave", "SuccessLoad", "Failed Save",
                                                     "Failed Load", "LoadDataSelect", "NotConnectNetwork"};
}

std::string_view TextLogPopup::TermFor(int num) {
  // A number outside the list, such as -1 or 6, gives an empty term, and SetString then leaves the
  // text as it was.
  if (num < 0 || num >= int(kTerms.size())) return {};
  return kTerms[num];
}

void TextLogPopup::SetString(int num) {
  std::string_view term = TermFor(num);
  if (term.empty() || !_localization) return;
  _localization->SetTerm(std::string(term));
}

void TextLogPopup::OffPopupSetting() { engine::Destroy(gameObject()); }

void TextLogPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_TextLog", [](engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    root.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Dimmer"));
    auto& popup = root.AddComponent<TextLogPopup>();

    auto& panel = engine::CreateObject("Panel", &root.transform());
    // Anchors are shares of the parent: the panel spans 10 to 90 percent of the width and 40 to 60
    // percent of the height.
    panel.AddComponent<engine::ui::RectTransform>().SetAnchors({0.1f, 0.4f}, {0.9f, 0.6f});
    panel.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Popup_PanelSmall"));

    auto& message = engine::CreateObject("Text", &panel.transform());
    message.AddComponent<engine::ui::RectTransform>().SetAnchors({0.05f, 0.35f}, {0.95f, 0.95f});
    message.AddComponent<engine::ui::Text>();
    popup._localization = &message.AddComponent<engine::LocalizedText>();

    auto& close = engine::CreateObject("Button_Close", &panel.transform());
    close.AddComponent<engine::ui::RectTransform>().SetAnchors({0.35f, 0.05f}, {0.65f, 0.3f});
    close.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Button_Green"));
    auto& button = close.AddComponent<engine::ui::Button>();
    engine::Ref<TextLogPopup> self(&popup);
    button.onClick.Add(popup, [self] {
      if (!self) return;
      // This comes before OffPopupSetting, which destroys the object the popup lives on.
      self->OnButtonClick();
      self->OffPopupSetting();
    });
  });
}
