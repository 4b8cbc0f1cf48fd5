#pragma once
// The scene-change screen: fades in before a scene load and out again in the next scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "play/PopupSetting.h"

class PopupLoadingTutorial : public PopupSetting {
 public:
  PopupLoadingTutorial();

  std::vector<std::shared_ptr<const engine::Sprite>> LoadingImageList;
  engine::Ref<engine::ui::Image> TutorialImage;
  engine::Ref<engine::ui::CanvasGroup> fadeGroup;
  engine::Ref<engine::GameObject> _missionGuid;
  bool _isSceneChange = false;

  // "ImageIn", "BlackIn", "ImageOut", "BlackOut". With an Animator the clip raises SceneChange; without one the
  // screen fades its group over LoadingImageManager::SceneTransTime and raises it itself.
  void SetTrigger(const std::string& trigger);
  const std::string& lastTrigger() const { return lastTrigger_; }
  // Animation event at the end of each fade.
  void SceneChange() { _isSceneChange = true; }

  void PressedBackKey() override {}
  void OnPopupSetting() override {}
  void OffPopupSetting() override;
  void OnButtonClick() override {}

  // Registers the "Popup_LoadingTutorial" template with the ten loading pictures.
  static void RegisterTemplate();

 protected:
  void Awake() override;

 private:
  engine::Sequence Fade(bool in);
  std::string lastTrigger_;
};
