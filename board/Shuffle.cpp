/*
 * Deals plain blocks among their cells on paper first and shows only the final deal. Each pass
 * assigns tiles at random and asks BlockManager whether the board now offers a move and holds no
 * ready match. When the passes end, the blocks are put back on their first cells, travel visibly
 * to the dealt ones and are assigned there once movement has stopped.
 */
#include "board/Shuffle.h"

#include <map>
#include <memory>
#include <vector>

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"

using engine::Ref;

bool Shuffle::TakesPart(const GameTile& t) {
  TileManager* tm = TileManager::GetInstance();
  GameBlock* b = t.NormalBlock();
  return tm && tm->IsPreViewTile(&t) && t.IsSwapAble(EDirection::NONE) && t.IsPopAble() && b && b->ID() == EID::NORMAL;
}

namespace {
// ShuffleOn drops when the sequence ends, also when it is stopped on the way.
struct ShuffleGuard {
  Ref<TileManager> tm;
  ~ShuffleGuard() {
    if (TileManager* t = tm.get()) t->ShuffleOn = false;
  }
};
}  // namespace

engine::Sequence Shuffle::Run(TileManager& board) {
  Ref<TileManager> tm(&board);
  ShuffleGuard guard{tm};
  board.ShuffleOn = true;
  co_await engine::WaitSeconds{0.6f};
  // The board may have gone during the wait, so it is checked again before use.
  if (!tm) co_return;
  // Collected with a slightly wider test than TakesPart, which also asks IsPopAble, so the blocks
  // of the first deal have their way back recorded.
  std::vector<std::pair<BlockHandle, Ref<GameTile>>> initPosition;
  for (auto& [m, ref] : tm->tileDictionary) {
    GameTile* t = ref.get();
    GameBlock* b = t ? t->NormalBlock() : nullptr;
    if (b && tm->IsPreViewTile(t) && t->IsSwapAble(EDirection::NONE) && b->ID() == EID::NORMAL)
      initPosition.emplace_back(BlockHandle(b), Ref<GameTile>(t));
  }
  std::vector<std::pair<BlockHandle, Ref<GameTile>>> destination;
  BlockManager* bm = BlockManager::GetInstance();
  bool loop = true;
  int passes = 0;
  while (loop) {
    destination.clear();
    std::vector<Ref<GameTile>> tiles;
    std::vector<BlockHandle> blocks;
    for (auto& [m, ref] : tm->tileDictionary)
      if (GameTile* t = ref.get(); t && TakesPart(*t)) {
        blocks.emplace_back(t->NormalBlock());
        tiles.push_back(ref);
      }
    // Each drawn cell is erased, so no two blocks get the same one. Both lists start equally long:
    // with three blocks the draws are from 3, 2 and 1 cells.
    for (const BlockHandle& h : blocks) {
      int i = engine::Random::Range(0, static_cast<int>(tiles.size()));
      GameTile* cell = tiles[i].get();
      if (GameBlock* b = h.get(); b && cell) {
        b->SetTile(cell);
        destination.emplace_back(h, tiles[i]);
      }
      tiles.erase(tiles.begin() + i);
    }
    bool passed = bm && bm->HintCheck() != nullptr && !bm->PopCheck(false);
    if (passed) loop = false;
    // Cleared after passed and failed deals alike, so what one trial found does not leak into the
    // next check.
    if (bm) bm->ClearPopCondition();
    ++passes;
    if (passes >= maxPasses && loop) {
      // Only a last pass that also failed loses the stage.
      engine::Log::Warning("Shuffle: no playable deal after " + std::to_string(passes) + " passes");
      if (StageManager* st = StageManager::GetInstance()) st->GameOver();
      loop = false;
      co_await engine::NextFrame{};
    }
  }
  lastPasses = passes;
  // The trial deals changed tile assignments only for checking. They are undone here so that the
  // visible move starts from the original cells.
  for (auto& [h, t] : initPosition)
    if (GameBlock* b = h.get(); b && t) b->SetTile(t.get());
  co_await engine::WaitSeconds{0.3f};
  for (auto& [h, t] : destination)
    if (GameBlock* b = h.get(); b && t) b->MoveShuffle(t.get());
  // A missing BlockManager also ends the wait, otherwise the sequence would hang with ShuffleOn
  // still set.
  co_await engine::WaitUntil([] {
    BlockManager* m = BlockManager::GetInstance();
    return !m || m->IsMovingEnd();
  });
  for (auto& [h, t] : destination)
    if (GameBlock* b = h.get(); b && t) b->SetTile(t.get());
}
