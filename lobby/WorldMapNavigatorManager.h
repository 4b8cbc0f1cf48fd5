#pragma once
// The fold-out theme list beside the world map: one entry per theme, opened and closed by one button.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Templates.h"

namespace engine {
class Sprite;
class Animator;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine
class DynamicWorldMap;

class WorldMapNavigatorManager : public engine::Component {
 public:
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RectTransform> viewPort;
  engine::Ref<DynamicWorldMap> dynamicWorldMap;
  engine::TemplateRef worldMapNavigatorMaster;
  engine::Ref<engine::Animator> animator;
  int YSpasing = 0;
  int YPadding_Bottom = 0;
  std::vector<std::shared_ptr<const engine::Sprite>> worldMapThemeSprites;
  float ClickDelay = 0;

  void Init();
  std::shared_ptr<const engine::Sprite> GetWorldMapThemeSprite(int num) const;
  void AnimatorValueChange();

 private:
  engine::Sequence AnimatorValueDelay();
};
