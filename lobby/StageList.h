#pragma once
// What the grid and the shelf list share: the next stage, the scroll content and its position, the highlight of the
// next stage's button, the stage and star pictures, and the scroll thumb beside the list.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class RectTransform;
}
}  // namespace engine

class StageList : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  int _LowLevel = 0, _BannerLevel = 0, MyPos = 0;
  int totalStage = 0;
  int MyLevel = 1;
  engine::Ref<engine::GameObject> _scrollBar;
  engine::Ref<engine::ui::RectTransform> _myViewPort;
  engine::Ref<engine::GameObject> _stageButton_Tint;
  std::vector<SpritePtr> StageImage, StarImage;
  bool StageOpen = false;
  float mViewPosY = 0;

  // 0 at the top of the list, 1 at its end.
  float ScrollValue() const;
  void ScrollBarValueChange(float ScrollBarValue);
  void OnClickCrossBanner();

 protected:
  float ContentY() const;
  void SetContentY(float y);
  // The thumb follows the scroll value; `show` brings a hidden bar back and restarts its hiding delay.
  void FollowBar(bool show);
  static SpritePtr At(const std::vector<SpritePtr>& list, size_t i) { return i < list.size() ? list[i] : nullptr; }
};
