/*
 * Runs the waiting popup as a coroutine that turns the spinner in steps and destroys the popup
 * when its time is up.
 */
#include "play/LoadingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void LoadingPopup::OnPopupSetting() {
  // The flag is set once and not cleared here, so calling this again, besides the call from Start,
  // adds no second Spin.
  if (spinning_) return;
  spinning_ = true;
  StartSequence(Spin());
}

void LoadingPopup::OffPopupSetting() { engine::Destroy(gameObject()); }

engine::Sequence LoadingPopup::Spin() {
  float elapsed = 0;
  while (true) {
    if (!gameObject().activeInHierarchy()) {
      co_await engine::NextFrame{};
      co_return;
    }
    // A step of 45 degrees makes a full circle in eight laps.
    if (LoadingImage) LoadingImage->Rotate({0, 0, 45.0f});
    // Each lap counts one frame plus the 0.2 s wait. With frames of 0.016 s the sum is 4.984 on
    // lap 24 and 5.2 on lap 25, which closes the popup.
    elapsed += engine::Time::deltaTime();
    if (elapsed > kGiveUpSeconds) {
      OffPopupSetting();
      co_return;
    }
    co_await engine::WaitSeconds{0.2f};
    elapsed += 0.2f;
  }
}

void LoadingPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_Loading", [](engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    root.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Dimmer"));
    auto& popup = root.AddComponent<LoadingPopup>();
    auto& spinner = engine::CreateObject("Spinner", &root.transform());
    // The anchors keep the spinner in the middle fifth of the width and tenth of the height.
    spinner.AddComponent<engine::ui::RectTransform>().SetAnchors({0.4f, 0.45f}, {0.6f, 0.55f});
    spinner.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Spinner"));
    popup.LoadingImage = &spinner.transform();
  });
}
