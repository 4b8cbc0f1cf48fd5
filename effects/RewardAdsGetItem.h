#pragma once
// The icon that carries a start item won by a rewarded video onto the board: it swells at its start point,
// flies a curved path onto the target block, settles, and the block becomes the item.
#include <vector>

#include "core/EColor.h"
#include "core/EID.h"
#include "core/SoundManager.h"
#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class GameBlock;
namespace engine {
class SpriteRenderer;
}

class RewardAdsGetItem : public engine::Component {
 public:
  engine::Vector2 endPosition;
  float moveTime = 0.5f;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float StartScale = 1.7f;
  engine::AnimationCurve scaleCurve;
  engine::AnimationCurve scaleCurve_End;
  float startSpeed = 0.01f;
  float addSpeed_1 = 0.004f;
  float addSpeed_2 = 0.0015f;
  SoundManager::Clip endSound;
  engine::Ref<GameBlock> targetBlock;
  EID targetID = EID::NONE;
  EColor color = EColor::NONE;

  void SetProperty(GameBlock* _targetBlock, EID _targetID, EColor _color);
  void StartAnim(std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 startPosition, engine::Vector2 _endPosition,
                 float _moveTime);
  void MoveStart();
  static engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a * (1 - t) + b * t; }
  static float Lerp(float a, float b, float t) { return (1 - t) * a + t * b; }
  // A block that may still become the item: alive, shown, on a visible cell, plain and uncovered.
  static bool IsFreeTarget(const GameBlock* block);
  // True from StartAnim until the landing.
  bool IsFlying() const { return flying; }

 private:
  engine::Sequence Flight();
  void Land();
  bool flying = false;
};
