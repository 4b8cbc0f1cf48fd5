/*
 * Holds the measurements and counters that the layout and recycling steps share, and hands
 * sprites, the marker and pooled reward boxes to the shelves, which get a reference back to this
 * list.
 */
#pragma once
// A column of shelves over every stage; whole shelves leapfrog as the list scrolls, and a two-piece wallpaper
// behind it moves at a tenth of the scrolling speed.
#include <memory>
#include <vector>

#include "core/DataContainer.h"
#include "engine/Math.h"
#include "lobby/StageList.h"

namespace engine {
class Sprite;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine
class ScrollMoveParent;
class SpriteContainer;

class DynamicScrollList_Pebblin : public StageList {
 public:
  // One more than the number of shelves needed for all stages; it sets the content height and
  // where recycling stops.
  int _HighLevel = 1;
  MissionTable missionInfo;
  // A pool in which an inactive box is free.
  std::vector<engine::Ref<engine::GameObject>> rewardBoxs;
  engine::Ref<engine::ui::RectTransform> bannerParent, tobeContinueParent, tobeContinueTopSpriteObj;
  std::vector<SpritePtr> DecoImage;
  std::vector<engine::Ref<ScrollMoveParent>> MoveParents;
  engine::Ref<engine::ui::RectTransform> wallBackground;
  std::vector<engine::Ref<engine::ui::RectTransform>> wallPaper;
  // Slots of one full round of shelves; at zero PopulateList gives up, since its loops would not
  // end.
  int SaveToTotalButtonCount = 0;
  // The content's y at the previous CheckRecycle, its resting y, and its full height.
  float BeforeYPosition = 0, defaultViewPortPositionY = 0, viewPortSizeY = 0;
  engine::Ref<SpriteContainer> container;
  engine::Vector2 wallDefaultPosition{0, 0};
  // Offset between the lower edges of this rect and its parent's, used to shift the wallpaper
  // limits.
  float WallSpasing = 0;
  engine::Vector2 MoveParentSize{0, 0};
  float wallPaperSize = 0;
  engine::Ref<engine::ui::ScrollRect> scrollRect;

  void PopulateList();
  void CheckRecycle();
  void RecycleBtn();
  void ResettingButton();
  SpritePtr GetStageSprites(int num) const;
  SpritePtr GetDecoImage(int num) const;
  SpritePtr GetStarSprites(int num) const;
  engine::GameObject* GetTintObj() const { return _stageButton_Tint.get(); }
  engine::GameObject* GetRewardBox() const;
  void returnRewardBox(engine::GameObject* obj);
  SpritePtr GetMissionSprite(int StageNumber) const;

 protected:
  void Start() override;

 private:
  int ShelfInView() const;
  std::vector<engine::GameObject*> ShelfChildren() const;
};
