#pragma once
// The chameleon: takes a new colour every obstacle turn; once made a special it acts as that special.
// It is drawn as a base with a coloured overlay; a change fades the old colour out over the new one.
#include <memory>

#include "blocks/ObstacleBlock.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Sprite;
}

class ChameleonBlock : public ObstacleBlock {
 public:
  bool isFirst = true;
  std::shared_ptr<const engine::Sprite> chameleonBaseSprite;
  engine::Ref<engine::SpriteRenderer> baseRenderer;
  engine::Ref<engine::SpriteRenderer> ChangeColorSprite;
  engine::Ref<engine::SpriteRenderer> nextColorSprite;
  engine::Ref<engine::Animator> chameleonAnimator;

  void Setting(EColor _color, EID _id, int _hp, int _etc) override;
  void ApplySprite() override;
  void SetHighlight(bool value) override;
  void Pop(bool isShowParticle) override;
  void BombPop() override;
  void Clear() override;
  void ActiveAbility() override;
  void ChameleonAnimInit();  // a state of its animator was entered
  void ChameleonAnimEnd();   // its colour-change state was left

 protected:
  void Awake() override;

 private:
  void PopSpecial();
  std::shared_ptr<const engine::Sprite> ColourSprite(EColor c) const;
  bool holding = false;
};
