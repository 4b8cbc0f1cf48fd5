/*
 * Declares the map component, whose scene references, sprites and page counters are public fields.
 * Start and LoadData lead to the same set-up, MoveWorldMap jumps to a theme, and RecycleWorldMap
 * brings the pictures in line with the scroll offset. All of them end in LoadMap, which gets the
 * picture as an argument but the page from fields.
 */
#pragma once
// The lobby's world map: pages of 20 stages stacked upward in a scroll view. Two page pictures leapfrog as the
// player scrolls and are refilled from the layout records through three pools that only grow.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class Sprite;
class Animator;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine
class SpriteContainer;
class StageButton;
class WorldMapPlayer;
class WorldMapNavigatorManager;

class DynamicWorldMap : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  static constexpr int kStagesPerPage = 20;

  engine::Ref<WorldMapNavigatorManager> worldMapNavigatorManager;
  // The counts multiply to the number of pages, 5 * 10 = 50 by default, and with kStagesPerPage to
  // 1000 stage places.
  int WorldMapThemeCount = 5;
  int WorldMapNumberCount = 10;
  engine::Ref<engine::ui::ScrollRect> rect;
  engine::Ref<engine::GameObject> WorldMapImage_0, WorldMapImage_1;
  engine::TemplateRef worldMapDecoObject, worldMapStageObject, worldMapCloudobject;
  // One object shared by all buttons; it is re-parented to the button of the next stage.
  engine::Ref<engine::GameObject> stageButton_Tint;
  engine::Ref<engine::GameObject> secretCloud;
  engine::Ref<WorldMapPlayer> Player;
  std::vector<SpritePtr> starSprites, stageSprites, worldMapThemeSprites;
  std::vector<engine::Ref<engine::Animator>> butterflyMoveAnimator, butterflyColorAnimator;
  engine::Ref<engine::ui::RectTransform> viewPort;
  // Passed to SetInteractable for locked stages, so true makes them pressable.
  bool stageOpen = false;
  // iTheme and iNumber name the page at the view's offset, LoadMapTheme and LoadMapNumber the page
  // LoadMap fills next. beforeNumber is the running page index, theme * WorldMapNumberCount +
  // number, at the last placement.
  int iTheme = 0, iNumber = 0, LoadMapTheme = 0, LoadMapNumber = 0, beforeNumber = 0;
  std::vector<engine::Ref<engine::GameObject>> DynamicMapDecoObject, DynamicMapStageObject, DynamicCloudObject;
  engine::Ref<SpriteContainer> spriteContainer;

  void LoadData();
  void RecycleWorldMap();
  void MoveWorldMap(int Theme);
  void LoadMap(engine::GameObject& page, bool isFirst, int StartStage);
  void PlayerDataCheck();
  int GetWorldMapThemeCount() const { return WorldMapThemeCount; }
  engine::GameObject* GetWorldMapDecoObject();
  engine::GameObject* GetWorldMapStageObject();
  engine::GameObject* GetCloudObject();
  SpritePtr GetWorldMapThemeSprite(int num) const;
  SpritePtr GetStageSprites(int num) const;
  SpritePtr GetStarSprites(int num) const;
  engine::GameObject* GetTintObj() const { return stageButton_Tint.get(); }

  // Page picture height P and the visible height V.
  float PageHeight() const;
  float ViewHeight() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetUp();
  void AdvanceLoadPage();
  void FreePages();
  engine::GameObject* TakeFree(std::vector<engine::Ref<engine::GameObject>>& pool, const engine::TemplateRef& templ);
  void SetLocked(StageButton& button, int s);
  void SetCurrent(StageButton& button, int s, int n, bool isFirst, int yPosition);
  void SetCleared(StageButton& button, int s);
  void SetViewY(float y);
};
