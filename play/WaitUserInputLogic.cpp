/*
 * Decides on entry how the stage goes on and, while the board rests, watches each frame for what
 * ends the rest. Enter tests the outcomes in order of priority and either changes state, leaves a
 * flag for Update to act on, or opens the board with a hint ready. Update waits out running
 * animations, then settles the flagged victory, failure or reshuffle, or judges a finished swap.
 * Exit takes the hint down and closes the board to swaps.
 */
#include "play/WaitUserInputLogic.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/ETutorialCondition.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "play/BonusBombLogic.h"
#include "play/CameraWork.h"
#include "play/EditorAutoMode.h"
#include "play/CombineBombLogic.h"
#include "play/LogicManager.h"
#include "play/ObstacleLogic.h"
#include "play/PopLogic.h"
#include "play/StageManager.h"
#include "play/VictoryLogic.h"

namespace LogicStates {
namespace {
template <class T>
void Go() {
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<T>();
}

bool HasNextSubMap(const TileManager& tm) {
  // With 3 sub-maps in the order, numbers 0 and 1 have a next one and 2 does not.
  return tm.IsMultiMap() && tm.preMapNumber + 1 < static_cast<int>(tm.multimapOrder.size());
}

constexpr EDirection kSides[] = {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN};
}  // namespace

void WaitUserInputLogic::AllowSwaps(bool allow) {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->IsSwapAble = allow;
}

void WaitUserInputLogic::Enter() {
  STATE_NAME = "WAITUSERINPUT";
  StateTime = 0;
  BlockManager* bm = BlockManager::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  StageManager* sm = StageManager::GetInstance();
  if (bm) bm->SetBlockPosition();
  if (tm) tm->TileBombEnd();
  if (!sm || !bm || !tm) return;

  // Once the result shows the machine rests here; nothing would start the bonus or the victory again.
  if (sm->GameClear) return;
  if (sm->VictoryPopupShow) {
    // While a bomb is still active the bonus state runs; only a rest without one shows the clear
    // popup and sets GameClear, which then stops both Enter and Update.
    if (bm->IsActiveBomb()) {
      Go<BonusBombLogic>();
    } else {
      sm->ShowClearPopup();
      sm->GameClear = true;
    }
    return;
  }
  // VictoryLogic sets this flag on entry. It is tested before IsStageClear, since a stage that
  // still counts as clear would otherwise enter the victory a second time.
  if (sm->VictoryLogicShow) return Go<BonusBombLogic>();
  if (sm->IsStageClear()) {
    // Collect animations still running hold the victory back; Update makes the change when their
    // count reaches 0.
    if (StageManager::CollectAnimCount > 0) isVictoryWait = true;
    else Go<VictoryLogic>();
    return;
  }
  // On the last sub-map there is nowhere to go: the turn carries on here instead of waiting for a camera
  // move that never comes.
  if (sm->IsMissionClearInPreMap() && HasNextSubMap(*tm)) {
    bm->DestroyInvisibleBox();
    tm->GoNextMap();
    // isShuffle is left as it is. While it is true, as it starts out, Update opens the board and
    // looks for a hint once the camera has stopped.
    return;
  }
  if (sm->PreMoveCount <= 5) sm->ShowFiveCountPopup();
  hintInfo = bm->HintCheck();
  if (hintInfo) {
    isShuffle = false;
    // Out of moves: the board is not opened, and Update shows the fail popup once the collect
    // animations are done.
    if (sm->PreMoveCount <= 0) {
      isFailWait = true;
      return;
    }
    // Reported at the rest after a swap has played out, so a tutorial chapter changes on a settled
    // board.
    sm->TutorialConditionClear(ETutorialCondition::SWAP);
    sm->ComboEnd();
    AllowSwaps(true);
  } else {
    // No move is possible, so the tiles are shuffled; swaps stay closed until Update sees
    // ShuffleOn go off.
    isShuffle = true;
    tm->SetShuffleTile();
    sm->SetShufflePopup();
    AllowSwaps(false);
  }
}

void WaitUserInputLogic::Update() {
  BlockManager* bm = BlockManager::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  StageManager* sm = StageManager::GetInstance();
  if (!bm || !tm || !sm) return;
  // Returning here also holds the hint and gravity clocks, so time spent on animations does not
  // count as the player's pause.
  if (CameraWork::IsMoving || sm->GameClear || AnimationManager::AnimCount > 0 ||
      AnimationManager::RainbowCount > 0 || tm->IsBombing())
    return;
  const float dt = engine::Time::deltaTime();

  if (isVictoryWait) {
    if (StageManager::CollectAnimCount == 0) {
      isVictoryWait = false;
      Go<VictoryLogic>();
    }
  } else if (isFailWait) {
    if (StageManager::CollectAnimCount == 0) {
      isFailWait = false;
      sm->ShowFailPopup();
    }
  } else {
    gravityTime += dt;
    if (gravityTime > kGravityTime) {
      gravityTime = 0;
      if (!sm->IsTutorialActive() && showGravity) showGravity();
    }
    if (isShuffle && !tm->ShuffleOn) {
      AllowSwaps(true);
      hintInfo = bm->HintCheck();
      isShuffle = false;
      // The shuffle itself may have made a match. It pops without sm->Move(), unlike a match made
      // by a swap.
      if (bm->PopCheck(false)) {
        bm->ClearPopCondition();
        // The pop changes the board this hint was worked out for; with it gone, Exit has no hint
        // blocks to animate.
        hintInfo.reset();
        Go<PopLogic>();
      } else {
        bm->ClearPopCondition();
        if (sm->PreMoveCount <= 0 && !sm->IsStageClear()) sm->ShowFailPopup();
      }
    } else if (EditorAutoModeControll::_isAutoMode && hintInfo && !autoMoved && bm->IsSwapAble) {
      // The automatic mode plays the hinted move at once. A running tutorial would refuse it (or wait for a
      // touch nobody makes), so it ends first, as by the back key.
      autoMoved = true;
      if (sm->IsTutorialActive()) {
        engine::Log::Info("auto mode: the tutorial ends");
        sm->TutorialEnd();
      }
      GameBlock* mover = hintInfo->moveBlock.get();
      if (GameTile* from = mover ? mover->Tile() : nullptr) from->Swap(hintInfo->moveBlockDirection);
    } else if (bm->IsSwapEnd()) {
      // Combining is tested before matching, so a swap that does both goes to the combine state.
      // Move is called only for a swap that counts; one that does neither is reversed without it.
      if (bm->IsCombineBlocks()) {
        ObstacleLogic::ObstacleActive = false;
        sm->Move();
        Go<CombineBombLogic>();
      } else if (bm->PopCheck(false)) {
        ObstacleLogic::ObstacleActive = false;
        sm->Move();
        bm->ClearPopCondition();
        Go<PopLogic>();
      } else {
        bm->ClearPopCondition();
        bm->ReverseSwap();
      }
    }
  }

  // The clock restarts after each showing, so the hint comes back about every 3 seconds. During a
  // tutorial it restarts too, but nothing is shown.
  if (StateTime > kHintTime && hintInfo) {
    if (!sm->IsTutorialActive()) ShowHint();
    StateTime = 0;
  }
  StateTime += dt;
}

void WaitUserInputLogic::Exit() {
  if (StageManager* sm = StageManager::GetInstance()) sm->HideHand();
  StateTime = 0;
  if (hintInfo) {
    for (const auto& r : hintInfo->blocks)
      if (GameBlock* b = r.get(); b && b->Tile()) b->SetAnimTrigger("Move");
    if (ParticleManager* pm = ParticleManager::GetInstance())
      for (const auto& r : _hintParticles)
        if (engine::GameObject* go = r.get()) pm->DestroyParticle(go);
  }
  _hintParticles.clear();
  AllowSwaps(false);
}

void WaitUserInputLogic::ShowHint() {
  for (const auto& r : hintInfo->blocks)
    if (GameBlock* b = r.get(); b && b->Tile()) b->SetAnimTrigger("Hint");
  // The blocks' animation is triggered at each showing, but the outline is built only at the
  // first, as its pieces stay until Exit destroys them.
  if (isHintShow) return;
  isHintShow = true;
  ParticleManager* pm = ParticleManager::GetInstance();
  for (auto [block, side] : HintOutline(*hintInfo)) {
    hintOutline.emplace_back(block, side);
    if (pm)
      if (engine::GameObject* piece = pm->CreateParticles(block->transform(), side)) _hintParticles.emplace_back(piece);
  }
}

// Draws a border round the cells of the hinted move. For a match the centre's cell takes the place
// of the mover's. Example: A and B in a row, centre C right of B, mover M below C, direction DOWN.
// A gets UP, LEFT, DOWN; B gets UP, DOWN; C gets UP, RIGHT, DOWN: eight sides round the three
// cells where the match will lie.
std::vector<std::pair<GameBlock*, EDirection>> WaitUserInputLogic::HintOutline(const HintInfo& hint) {
  std::vector<std::pair<GameBlock*, EDirection>> out;
  auto isHintBlock = [&](const GameBlock* b) {
    return b && std::any_of(hint.blocks.begin(), hint.blocks.end(), [&](const auto& r) { return r.get() == b; });
  };
  // The neighbour cell of a block's cell; null when the block has no cell or there is none that way.
  auto neighbour = [](GameBlock* b, EDirection side) -> GameTile* {
    GameTile* t = b->Tile();
    return t ? t->GetConnectTileOrNull(side) : nullptr;
  };
  GameBlock* center = hint.centerBlock.get();
  GameBlock* mover = hint.moveBlock.get();
  for (const auto& r : hint.blocks) {
    GameBlock* b = r.get();
    if (!b || !b->Tile()) continue;
    // Blocks to be combined are outlined where they stand, the mover included, leaving out the
    // sides they share.
    if (hint.combine != ECombine::NONE) {
      for (EDirection side : kSides) {
        GameTile* n = neighbour(b, side);
        if (!n || !isHintBlock(n->NormalBlock())) out.emplace_back(b, side);
      }
      continue;
    }
    if (b == mover) continue;
    for (EDirection side : kSides) {
      if (b == center && side == hint.centerBlockDirection) continue;
      GameTile* n = neighbour(b, side);
      if (!n) {
        out.emplace_back(b, side);
        continue;
      }
      GameBlock* nb = n->NormalBlock();
      // Sides toward another hint block or the centre lie inside the border.
      if (isHintBlock(nb) || nb == center) continue;
      out.emplace_back(b, side);
    }
  }
  if (hint.combine == ECombine::NONE && center && center->Tile()) {
    for (EDirection side : kSides) {
      GameTile* n = neighbour(center, side);
      // The side at centerBlockDirection gets a piece even when a hint block lies there; in the
      // example that is M, which is outside the border.
      if (!n || !isHintBlock(n->NormalBlock()) || side == hint.centerBlockDirection) out.emplace_back(center, side);
    }
  }
  return out;
}
}  // namespace LogicStates
