#pragma once
// A four-column grid of 32 recycled stage buttons over every stage, with a banner at the next stage's row and a
// closing tile under the last row. Rows of four leapfrog between the top and the bottom as the list scrolls.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Templates.h"

namespace engine {
class Sprite;
namespace ui {
class RectTransform;
class GridLayoutGroup;
}  // namespace ui
}  // namespace engine
class StageButton;

class DynamicScrollList : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  static constexpr int kColumns = 4, kButtons = 32, kRenumberRows = 8;

  int _LowLevel = 0, _BannerLevel = 0, MyPos = 0;
  float mSpacingX = 0, mPaddingX = 0;
  int totalStage = 0;
  int MyLevel = 1;
  engine::Ref<engine::GameObject> _scrollBar;
  engine::TemplateRef _stageButton;
  engine::Ref<engine::ui::RectTransform> _myViewPort;
  engine::Ref<engine::GameObject> _stageButton_Tint;
  engine::Ref<engine::ui::RectTransform> _imageFrame, _tobeContinue;
  std::vector<SpritePtr> StageImage, StarImage;
  bool StageOpen = false;
  engine::Vector2 StageButtonRect{0, 0};
  engine::Ref<engine::ui::GridLayoutGroup> Layout;
  int StarCnt = 1;
  float mViewPosY = 0;
  float BannerRectYSpacing = 0;

  void PopulateList();
  void ChangeBtnNum(StageButton& Btn);
  void CheckRecycle();
  void RecycleBtn();
  void ScrollBarValueChange(float ScrollBarValue);
  void ResettingButton();
  void OnClickCrossBanner();
  float ScrollValue() const;

 protected:
  void Start() override;

 private:
  engine::Sequence SceneStart();
  float RowHeight() const;
  float ContentY() const;
  void SetContentY(float y);
  int RowInView() const;
  std::vector<engine::GameObject*> ButtonChildren() const;
  void FollowBar(bool show);
  SpritePtr Sprite(const std::vector<SpritePtr>& list, size_t i) const;
  engine::Vector2 spacing_, banner_;
  float cellHeight_ = 0, top_ = 0;
};
