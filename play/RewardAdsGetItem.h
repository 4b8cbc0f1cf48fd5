#pragma once
// The start item a rewarded video grants during a stage: flies onto a random plain block, which becomes it.
#include <memory>

#include "core/EColor.h"
#include "core/EID.h"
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
  engine::AnimationCurve scaleCurve = engine::AnimationCurve::EaseInOut(0, 1.0f, 0.3f, 1.7f);
  engine::AnimationCurve scaleCurve_End = engine::AnimationCurve::EaseInOut(0, 1.2f, 0.2f, 1.0f);
  float startSpeed = 0.01f;
  float addSpeed_1 = 0.004f;
  float addSpeed_2 = 0.0015f;
  engine::Ref<GameBlock> targetBlock;
  EID targetID = EID::NONE;
  EColor color = EColor::NONE;

  void SetProperty(GameBlock* block, EID id, EColor c);
  void StartAnim(std::shared_ptr<const engine::Sprite> sprite, engine::Vector2 startPosition,
                 engine::Vector2 endPosition, float moveTime);
  void MoveStart() { StartSequence(Flight()); }

  // The identity start item `ranNum` (0..3) gives: vertical, horizontal, rhombus or colour bomb.
  static EID StartItemId(int ranNum);
  // A block that may still become the item: alive, shown, on a visible cell, plain and uncovered.
  static bool IsFreeTarget(const GameBlock* block);
  // Picks a target and starts the flight of start item `ranNum`; false (logged) when no block can take it.
  static bool AddStartItem(int ranNum);

 private:
  engine::Sequence Flight();
  void Land();
};
