#pragma once
// The play scene's effect spawner: the two effect counters the board waits on, the visuals of fired
// specials and combinations, the booster animations, and the motion tuning values of the pieces.
#include <string>
#include <vector>

#include "core/EColor.h"
#include "core/ECombine.h"
#include "core/EID.h"
#include "core/Singleton.h"
#include "effects/EffectCounter.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"

class GameBlock;
class GameTile;

class AnimationManager : public Singleton<AnimationManager> {
 public:
  static inline EffectCounter AnimCount{"AnimCount"};
  static inline EffectCounter RainbowCount{"RainbowCount"};

  float dropStartSpeed = 5;   // board units per second at which a fall starts
  float dropAcc = 11;         // fall acceleration per second
  float dropMaxSpeed = 8;
  float createBlockTime = 0.1f;
  float movingRange = 0.1f;   // squared distance below which a falling piece snaps onto its waypoint
  float swapSpeed = 0.2f;     // seconds of one swap move

  // Parent of rockets and combination effects; outside the shaken board so they stay still.
  engine::Ref<engine::Transform> notShakingObj;
  engine::Ref<engine::GameObject> hammerObj, crossObj, circleObj, rainbowObj;

  // Effects shown so far, one line each ("ShowBomb HORIZONTAL RED 4,4"), for tests and logs.
  std::vector<std::string> shownEffects;

  // The booster animations: the caller raised AnimCount; the animation's EndAnim lowers it.
  void ShowHammer(GameBlock* block);
  void ShowCross(GameBlock* block);
  void ShowCircle(GameBlock* block);
  void ShowRainbow(GameBlock* block);
  void ShowBomb(EID id, EColor color, GameTile* tile);
  void ShowBomb(ECombine combine, EColor color, GameTile* tile);
  void ShowDoubleRhombus(engine::Vector3 position);
  void ShowDoubleRainbowPop(engine::Vector3 position);
  // Stops the counters, as the editor does when its test play ends.
  void Clear();
  // A new game scene starts with quiet counters, whatever the last scene left running.
  static void ResetCounters();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Rocket {
    engine::Vector3 at;
    float angle;   // z degrees; NaN keeps the template's own
    bool diagonal;
  };
  void Record(std::string what, const GameTile* tile);
  void ShowBooster(engine::Ref<engine::GameObject>& obj, const char* what, GameBlock* block);
  // The rockets placed, in order (null where the pool had none).
  std::vector<engine::GameObject*> PlaceRockets(int colour, const std::vector<Rocket>& rockets);
  void ShowRainbowPair(GameTile* tile);
};
