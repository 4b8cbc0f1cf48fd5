#pragma once
// One reward of the star chest flying from the chest to its counter.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class StarChestPopup;

class StarChestMoveObject : public engine::Component {
 public:
  engine::Ref<StarChestPopup> starchestPopup;
  engine::Ref<engine::ui::Image> image;
  engine::Vector2 startPosition, endPosition;  // from the panel's centre
  engine::AnimationCurve scaleCurve_0 = engine::AnimationCurve::EaseInOut(0, 1, 0.5f, 0.6f);
  engine::AnimationCurve xPositionCurved_0, yPositionCurved_0;
  float moveTime = 0.5f;

  void StartMove(std::shared_ptr<const engine::Sprite> sprite, int type);

 private:
  engine::Sequence MoveCoroutine();
  void Place(engine::Vector2 p);
};
