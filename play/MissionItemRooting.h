#pragma once
// A collected piece's icon flying from the board to its mission slot; the slot's count drops when it lands.
#include <memory>

#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
}
class AnimationListener;

class MissionItemRooting : public engine::Component {
 public:
  MissionItemRooting();
  engine::Ref<engine::ui::Image> _mImage;
  engine::AnimationCurve _ItemRootingPosition_X, _ItemRootingPosition_Y;
  engine::AnimationCurve _ItemRootingScale;
  engine::Vector2 _StartPosition, _EndPosition;
  engine::Ref<AnimationListener> _listener;
  float _moveTime = 0.8f;
  bool _playSound = false;
  int _index = 0;

  // Positions are in the display's space (screen pixels). Type 0 plain ("Normal", at least 1 s), 1 relics
  // ("Oscillate"), 2 pictures ("Picture").
  void StartAnim(std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 StartPosition, engine::Vector2 EndPosition,
                 int index, int Type, bool Sound, float MoveTime);
  // Animation events: the intro's end starts the flight; the end clip's end lands the icon.
  void MovingStart();
  void MovingEnd();

 private:
  engine::Sequence Fly();
  bool landed_ = false;
};

// The state hook that plays the relic sound when its state is left.
void RegisterDropRelicSoundPlay();

namespace engine {
class Transform;
}
// The icon flight in the stage scene: the "MissionItemRootingOb" template in the pool (copies under the display
// `displayRoot`) and the scene's MissionCollectContainer with the board's mission pictures.
void BuildMissionFlight(engine::Transform& displayRoot);
