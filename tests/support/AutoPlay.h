#pragma once
// Plays a shipped stage through the real stage scene, making the move finder's move at every rest until the
// stage is won or out of moves. Shared by the automatic-play benchmark and the replay tests.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/EColor.h"
#include "core/EID.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "play/GameScene.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"

namespace autoplay {

// Every cell in board order, each piece as id/colour/hp; one line per row of the stage's cells.
inline std::string BoardText(const TileManager& tm) {
  std::string out;
  int row = INT32_MIN;
  for (const auto& [m, ref] : tm.tileDictionary) {
    const GameTile* t = ref.get();
    if (m.y != row) {
      if (row != INT32_MIN) out += '\n';
      row = m.y;
    } else {
      out += ' ';
    }
    out += std::to_string(m.x) + ':';
    if (!t) continue;
    bool first = true;
    for (const auto& r : t->blocks) {
      const GameBlock* b = r.get();
      if (!b) continue;
      if (!first) out += '+';
      first = false;
      out += std::string(EIDName(b->ID())) + '/' + std::string(EColorName(b->Color())) + '/' + std::to_string(b->HP());
    }
  }
  return out + '\n';
}

struct Result {
  int moves = 0;
  int frames = 0;
  bool won = false;
  bool stuck = false;  // a turn that never came back to rest
};

struct Options {
  int maxMoves = 200;
  int restLimitFrames = 64 * 60;  // a turn longer than a minute of game time counts as stuck
  std::function<void()> beforeFrame;
  std::function<void()> afterFrame;
  std::function<void(int move, const std::string& board)> onRest;  // the board at every rest and the move made on it
};

// Loads stage `stage` in the stage scene (the scene must be registered) with every random stream seeded with
// `seed`, and plays it out. Leaves the scene loaded; the caller resets.
inline Result Play(int stage, uint64_t seed, const Options& o = {}) {
  Result r;
  engine::App::Reset();
  engine::Random::SeedAll(seed);
  StageManager::StageNumber = stage;
  engine::SceneManager::LoadSceneImmediate(kGameScene);
  auto frame = [&] {
    if (o.beforeFrame) o.beforeFrame();
    engine::App::RunFrame();
    if (o.afterFrame) o.afterFrame();
    ++r.frames;
  };
  // The state's own name, read in place: these checks run every frame.
  auto stateIs = [](LogicManager& lm, std::string_view name) {
    const LogicState* state = lm.stateMachine().GetCurrentState();
    return state && state->GetStateName() == name;
  };
  auto atRest = [&] {
    LogicManager* lm = LogicManager::GetInstance();
    BlockManager* bm = BlockManager::GetInstance();
    TileManager* tm = TileManager::GetInstance();
    return lm && bm && tm && stateIs(*lm, "WAITUSERINPUT") && bm->IsSwapAble && bm->SwapOkay() &&
           !tm->ShuffleOn && bm->SwapCount() == 0 && !bm->IsSwapEnd();
  };
  auto ended = [&] {
    StageManager* sm = StageManager::GetInstance();
    LogicManager* lm = LogicManager::GetInstance();
    if (!sm || !lm) return false;
    if (sm->IsStageClear() || stateIs(*lm, "VICTORY_BOMB") || stateIs(*lm, "BONUS_BOMB")) {
      r.won = true;
      return true;
    }
    return atRest() && sm->PreMoveCount <= 0;
  };
  auto waitForRest = [&] {
    for (int f = 0; f < o.restLimitFrames; ++f) {
      if (ended() || atRest()) return true;
      frame();
    }
    return false;
  };
  frame();
  while (r.moves < o.maxMoves) {
    if (!waitForRest()) {
      r.stuck = true;
      break;
    }
    if (ended()) break;
    BlockManager* bm = BlockManager::GetInstance();
    TileManager* tm = TileManager::GetInstance();
    auto hint = bm->HintCheck();
    const bool noMove = !hint || !hint->moveBlock || !hint->moveBlock->Tile();
    if (o.onRest) {
      std::string text = BoardText(*tm);
      if (!noMove) {
        const engine::Vector2Int at = hint->moveBlock->Tile()->Matrix();
        text += "swap " + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                std::to_string(static_cast<int>(hint->moveBlockDirection)) + "\n";
      }
      o.onRest(r.moves, text);
    }
    if (noMove) {
      r.stuck = true;  // at rest with no move: the board would have been shuffled
      break;
    }
    hint->moveBlock->Tile()->Swap(hint->moveBlockDirection);
    ++r.moves;
    frame();
  }
  return r;
}

}  // namespace autoplay
