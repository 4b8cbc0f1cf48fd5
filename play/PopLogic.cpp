/*
 * Finds matches and pops them when the state is entered, then decides on each update where the
 * turn goes next. Enter leaves its finding in two flags: drop, wait for input, or neither after a
 * pop. Update waits for bombs to finish, follows the flags, and hands over to the obstacles only
 * when nothing moves, matches or animates. Exit ends the bombs and clears the marks for the next
 * state.
 */
#include "play/PopLogic.h"

#include "blocks/BlockManager.h"
#include "blocks/PieceSound.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "play/DropLogic.h"
#include "play/ItemCreateLogic.h"
#include "play/LogicManager.h"
#include "play/ObstacleLogic.h"
#include "play/SkipGuard.h"
#include "play/StageManager.h"

namespace LogicStates {
namespace {
// Returns void so that Update can leave with "return Go<...>()"; nothing of this state should run
// after the change.
template <class T>
void Go() {
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<T>();
}
}  // namespace

void PopLogic::Enter() {
  if (SkipToWaitUserInput()) return;
  STATE_NAME = "POP";
  StateTime = 0;
  BlockManager* bm = BlockManager::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  if (!bm || !tm) return;
  // Each PopCheck here and in Update starts from cleared conditions, so an earlier check's result
  // is not mixed in.
  bm->ClearPopCondition();
  if (bm->PopCheck(false)) {
    if (StageManager* sm = StageManager::GetInstance()) {
      ++sm->ComboCount;
      // A count of 2 becomes 3 on this pop and is the first to play the clip.
      if (sm->ComboCount >= 3) PlayClip(&SoundManager::ComboMatch);
    }
    bm->Pop();
  } else {
    bm->ClearPopCondition();
    // Nothing matched: gaps to fill, blocks to create or blocks still falling send the turn to the
    // drop, otherwise it may end.
    if (tm->DropCheck() || tm->IsAbleToCreateBlock() || bm->IsDropMoving()) isGoDropLogic = true;
    else isGoWaitUserInputLogic = true;
  }
}

void PopLogic::Update() {
  if (SkipToWaitUserInput()) return;
  BlockManager* bm = BlockManager::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  if (!bm || !tm) return;
  bm->CreateGiftBlock();
  bm->CreateSpecialBlock();
  if (tm->IsBombing()) return;
  if (isGoDropLogic) return Go<DropLogic>();
  // Neither flag is set, which means Enter popped something.
  if (!isGoWaitUserInputLogic) return Go<ItemCreateLogic>();
  // Effects still running may yet change the board, so the turn does not end under them.
  if (AnimationManager::RainbowCount > 0 || AnimationManager::AnimCount > 0) return Go<ItemCreateLogic>();
  if (tm->DropCheck() || tm->IsAbleToCreateBlock()) return Go<DropLogic>();
  // A big object still showing its damage holds the turn back from the obstacles.
  if (!tm->CheckEndBigAnim()) return Go<DropLogic>();
  bm->ClearPopCondition();
  // Last look before the turn passes on. A match found here is not popped on the spot: the state
  // is entered anew, and Enter counts the combo and pops.
  if (bm->IsDropMoving() || !bm->IsMovingEnd() || tm->IsAbleToCreateBlock() || bm->PopCheck(false)) {
    bm->ClearPopCondition();
    return Go<PopLogic>();
  }
  bm->ClearPopCondition();
  Go<ObstacleLogic>();
}

void PopLogic::Exit() {
  if (TileManager* tm = TileManager::GetInstance()) tm->TileBombEnd();
  BlockManager* bm = BlockManager::GetInstance();
  if (bm) {
    bm->BombEnd();
    bm->SetNotMasterBlock();
  }
  StateTime = 0;
  if (bm) bm->ClearPopCondition();
  if (TileManager* tm = TileManager::GetInstance()) tm->ClearBombCondition();
}
}  // namespace LogicStates
