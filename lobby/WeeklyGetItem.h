#pragma once
// One flying reward icon of the weekly bonus: swings out of its day's slot into its place in the layout.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class WeeklyBonusPop;

class WeeklyGetItem : public engine::Component {
 public:
  engine::AnimationCurve Curve_X, Curve_Y;
  float MoveTime = 0.8f;
  engine::Ref<engine::ui::Image> _mImage;
  engine::Ref<engine::ui::Text> _mText;
  engine::Ref<WeeklyBonusPop> ParentPop;
  engine::Ref<engine::GameObject> getItemParticle;
  engine::TemplateRef _coinBase;
  // A gold reward tumbles coins out of the icon when it lands.
  bool coinsOnLanding = false;

  void StartMove(std::shared_ptr<const engine::Sprite> sprite, int intValue, engine::Vector2 StartLocalposition,
                 float ExceptionSize);
  void DelayClose(float time);
  void ItemClose(float Time) { DelayClose(Time); }
  void EndAnim() { gameObject().SetActive(false); }
  void CoinCreate();
  // Where the icon rests in the layout, from its parent's centre (set by the template).
  engine::Vector2 endPosition;
  // Places the icon, from its parent's centre.
  void Place(engine::Vector2 p);

 private:
  engine::Sequence MoveAnimation(engine::Vector2 start);
  engine::Sequence DelayCloseRun(float time);
};
