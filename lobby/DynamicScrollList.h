#pragma once
// A four-column grid of 32 recycled stage buttons over every stage, with a banner at the next stage's row and a
// closing tile under the last row. Rows of four leapfrog between the top and the bottom as the list scrolls.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/Templates.h"
#include "lobby/StageList.h"

namespace engine {
class Sprite;
namespace ui {
class RectTransform;
class GridLayoutGroup;
}  // namespace ui
}  // namespace engine
class StageButton;

class DynamicScrollList : public StageList {
 public:
  static constexpr int kColumns = 4, kButtons = 32, kRenumberRows = 8;

  float mSpacingX = 0, mPaddingX = 0;
  engine::TemplateRef _stageButton;
  engine::Ref<engine::ui::RectTransform> _imageFrame, _tobeContinue;
  engine::Vector2 StageButtonRect{0, 0};
  engine::Ref<engine::ui::GridLayoutGroup> Layout;
  int StarCnt = 1;
  float BannerRectYSpacing = 0;

  void PopulateList();
  void ChangeBtnNum(StageButton& Btn);
  void CheckRecycle();
  void RecycleBtn();
  void ResettingButton();

 protected:
  void Start() override;

 private:
  engine::Sequence SceneStart();
  float RowHeight() const;
  int RowInView() const;
  std::vector<engine::GameObject*> ButtonChildren() const;
  engine::Vector2 spacing_, banner_;
  float cellHeight_ = 0, top_ = 0;
};
