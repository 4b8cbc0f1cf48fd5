#pragma once
// The least of the turn states a move passes through ("WAITUSERINPUT", "POP", "ITEM_CREATE", "DROP"), in
// their order of calls, one update per frame, for tests and benchmarks. The turn machine itself comes with
// the stage play.
#include <string>
#include <utility>
#include <vector>

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "play/StageManager.h"
#include "BoardText.h"

class TurnPhases {
 public:
  TurnPhases(BoardText& board, StageManager& stage) : board_(board), stage_(stage) {}

  std::string state = "WAITUSERINPUT";
  std::vector<std::pair<std::string, std::string>> exits;   // each state left, with the board as it was

  void Frame() {
    engine::App::RunFrame();
    Update();
  }
  // Starts a pop phase on a board that has matches of its own (no swap needed).
  void StartPop() { Change("POP"); }
  // Frames until the turn is back waiting for the player; false when it is not within the limit.
  bool RunToRest(int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
      Frame();
      if (state == "WAITUSERINPUT" && !exits.empty() && exits.back().first != "WAITUSERINPUT") return true;
    }
    return false;
  }
  bool recordBoards = true;

 private:
  void Change(const std::string& next) {
    Exit();
    exits.emplace_back(state, recordBoards ? board_.Print() : std::string());
    state = next;
    Enter();
  }

  void Enter() {
    BlockManager& bm = board_.blocks();
    TileManager& tm = board_.tiles();
    if (state == "POP") {
      goDrop_ = goWait_ = false;
      bm.ClearPopCondition();
      if (bm.PopCheck(false)) {
        ++stage_.ComboCount;
        bm.Pop();
      } else {
        bm.ClearPopCondition();
        if (tm.DropCheck() || tm.IsAbleToCreateBlock() || bm.IsDropMoving()) goDrop_ = true;
        else goWait_ = true;
      }
    } else if (state == "ITEM_CREATE") {
      bm.CreateSpecialBlock();
    } else if (state == "DROP") {
      bm.CreateSpecialBlock();
      if (tm.DropCheck() || tm.IsAbleToCreateBlock()) tm.Drop();
    } else if (state == "WAITUSERINPUT") {
      tm.TileBombEnd();
      bm.IsSwapAble = true;
    }
  }

  void Update() {
    BlockManager& bm = board_.blocks();
    TileManager& tm = board_.tiles();
    if (state == "WAITUSERINPUT") {
      if (!bm.IsSwapEnd()) return;
      bm.IsSwapAble = false;
      if (bm.PopCheck(false)) {
        bm.ClearPopCondition();
        --stage_.PreMoveCount;
        Change("POP");
      } else {
        bm.ClearPopCondition();
        bm.ReverseSwap();
        bm.IsSwapAble = true;
      }
    } else if (state == "POP") {
      bm.CreateSpecialBlock();
      if (tm.IsBombing()) return;
      if (goDrop_) return Change("DROP");
      if (!goWait_) return Change("ITEM_CREATE");
      if (AnimationManager::RainbowCount > 0 || AnimationManager::AnimCount > 0) return Change("ITEM_CREATE");
      if (tm.DropCheck() || tm.IsAbleToCreateBlock()) return Change("DROP");
      bm.ClearPopCondition();
      bool again = bm.IsDropMoving() || !bm.IsMovingEnd() || tm.IsAbleToCreateBlock() || bm.PopCheck(false);
      bm.ClearPopCondition();
      Change(again ? "POP" : "WAITUSERINPUT");   // no obstacles on this board: their turn is left out
    } else if (state == "ITEM_CREATE") {
      if (bm.IsMovingEnd()) Change("DROP");
    } else if (state == "DROP") {
      createTime_ += engine::Time::deltaTime();
      if (createTime_ > 0.1f) {
        createTime_ = 0;
        tm.CreateBlock();
      }
      Change("POP");
    }
  }

  void Exit() {
    BlockManager& bm = board_.blocks();
    TileManager& tm = board_.tiles();
    if (state == "POP") {
      tm.TileBombEnd();
      bm.BombEnd();
      bm.SetNotMasterBlock();
      bm.ClearPopCondition();
    } else if (state == "ITEM_CREATE") {
      bm.ClearSwapBlock();
    } else if (state == "DROP") {
      bm.EndDrop();
    }
  }

  BoardText& board_;
  StageManager& stage_;
  bool goDrop_ = false, goWait_ = false;
  float createTime_ = 0;
};

