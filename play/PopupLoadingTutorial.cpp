/*
 * Covers the screen during a scene change and reports through _isSceneChange when its fade has
 * ended. PopupManager picks the picture, calls SetTrigger and waits for that flag, which comes
 * from the Animator's clip or from the Fade sequence here.
 */
#include "play/PopupLoadingTutorial.h"

#include "blocks/BlockManager.h"
#include "core/LoadingImageManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"

PopupLoadingTutorial::PopupLoadingTutorial() { BindEvent("SceneChange", &PopupLoadingTutorial::SceneChange); }

void PopupLoadingTutorial::Awake() {
  // Swaps stay closed from here until PopupManager::FinishFadeOut opens them again.
  if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = false;
}

void PopupLoadingTutorial::SetTrigger(const std::string& trigger) {
  lastTrigger_ = trigger;
  if (auto* anim = GetComponent<engine::Animator>()) {
    anim->SetTrigger(trigger);
    return;
  }
  // A trigger other than the two "In" names fades out.
  StartSequence(Fade(trigger == "ImageIn" || trigger == "BlackIn"));
}

engine::Sequence PopupLoadingTutorial::Fade(bool in) {
  const float length = LoadingImageManager::SceneTransTime;
  float t = 0;
  // With a length of 2 and t at 0.5, alpha is 0.25 fading in and 0.75 fading out. Unscaled time
  // keeps the fade going while the game's time is stopped.
  while (t < length) {
    if (fadeGroup) fadeGroup->SetAlpha(in ? t / length : 1 - t / length);
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
  }
  // The last step overshoots the length, so the end value is set exactly; a length of 0 comes
  // straight here.
  if (fadeGroup) fadeGroup->SetAlpha(in ? 1 : 0);
  SceneChange();
}

void PopupLoadingTutorial::OffPopupSetting() { engine::Destroy(gameObject()); }

void PopupLoadingTutorial::RegisterTemplate() {
  engine::Templates::Register("Popup_LoadingTutorial", [](engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    root.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Dimmer"));
    auto& screen = root.AddComponent<PopupLoadingTutorial>();
    screen.fadeGroup = &group;
    for (int i = 0; i < 10; ++i)
      screen.LoadingImageList.push_back(engine::Resources::LoadSprite("UI/Loading_" + std::to_string(i)));
    auto& picture = engine::CreateObject("TutorialImage", &root.transform());
    picture.AddComponent<engine::ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    screen.TutorialImage = &picture.AddComponent<engine::ui::Image>();
    // Hidden until PopupManager has a picture for it; a black fade shows the dimmer alone.
    picture.SetActive(false);
  });
}
