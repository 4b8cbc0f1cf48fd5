#pragma once
// One entry of the theme list: the theme's picture, its stage range, its lock and its stars out of 600.
#include <memory>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class DynamicWorldMap;

class WorldMapNavigator : public engine::Component {
 public:
  static constexpr int kThemeStages = 200;
  static constexpr int kThemeStars = 600;

  engine::Ref<DynamicWorldMap> dynamicWorldMap;
  engine::Ref<engine::ui::Image> worldMapThemeImage;
  engine::Color worldMapRockColor{1, 1, 1, 1};
  engine::Ref<engine::ui::Text> stageListText, themeStarCountText;
  engine::Ref<engine::ui::Image> starBarGauge;
  engine::Ref<engine::GameObject> RockImage;
  int worldThemeNumber = 0;

  void SetWorldThemeNumber(int num, std::shared_ptr<const engine::Sprite> WorldMapSprite);
  void MoveWorldMap();
};
