#pragma once
// "WAITUSERINPUT": the board at rest. Entry decides how the stage goes on (won, bonus phase, next sub-map,
// move warning, hint or reshuffle); while current it waits for the player's swap, shows the hint after a
// pause and the gravity arrows after a longer one.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "blocks/HintInfo.h"
#include "core/EDirection.h"
#include "engine/core/Ref.h"
#include "play/LogicState.h"

namespace engine {
class GameObject;
}
class GameBlock;

namespace LogicStates {
class WaitUserInputLogic : public LogicState {
 public:
  static constexpr float kHintTime = 3.0f;
  static constexpr float kGravityTime = 7.0f;

  // The board's gravity arrows; none while the scene has no such hook.
  static inline std::function<void()> showGravity;

  bool isShuffle = true;
  bool isVictoryWait = false;
  bool isFailWait = false;
  bool isHintShow = false;
  bool autoMoved = false;  // the automatic mode's move of this rest is made
  std::vector<engine::Ref<engine::GameObject>> _hintParticles;
  std::unique_ptr<HintInfo> hintInfo;
  float gravityTime = 0;
  // Sides that got an outline piece the first time the hint was shown, in the order made.
  std::vector<std::pair<engine::Ref<GameBlock>, EDirection>> hintOutline;

  void Enter() override;
  void Update() override;
  void Exit() override;

  // Where the outline of a hint goes: (block, side) pairs, sides UP, LEFT, RIGHT, DOWN per block.
  static std::vector<std::pair<GameBlock*, EDirection>> HintOutline(const HintInfo& hint);

 private:
  void ShowHint();
  void AllowSwaps(bool allow);
};
}  // namespace LogicStates
