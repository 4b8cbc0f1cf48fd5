#pragma once
// The play scene's effect spawner: the two effect counters the board waits on and the motion tuning
// values of the pieces. Effects are shown by the effects module; until then each call is recorded and
// ends at once, so every counter it would raise is lowered again straight away.
#include <string>
#include <vector>

#include "core/EColor.h"
#include "core/ECombine.h"
#include "core/EID.h"
#include "core/Singleton.h"
#include "effects/EffectCounter.h"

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

  // Effects shown so far, one line each ("ShowBomb HORIZONTAL RED 4,4"), for tests and logs.
  std::vector<std::string> shownEffects;

  void ShowHammer(GameBlock* block);
  void ShowCross(GameBlock* block);
  void ShowCircle(GameBlock* block);
  void ShowRainbow(GameBlock* block);
  void ShowBomb(EID id, EColor color, GameTile* tile);
  void ShowBomb(ECombine combine, EColor color, GameTile* tile);
  // Stops the counters, as the editor does when its test play ends.
  void Clear();
  // A new game scene starts with quiet counters, whatever the last scene left running.
  static void ResetCounters();

 protected:
  void Awake() override;

 private:
  void Record(std::string what, const GameTile* tile);
};
