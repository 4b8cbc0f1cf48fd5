// Combinations of two swapped pieces, and the colour bomb's choice of colour and targets.
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/EItem.h"

namespace {
// The four rainbow pairs answer false and take the colour bomb's own branch in ActiveCombine;
// every other value falls to the default and is handled as a blast on the first piece's cell.
bool IsBlastCombine(ECombine c) {
  switch (c) {
    case ECombine::RAINBOW_NORMAL:
    case ECombine::RAINBOW_DIRECTION:
    case ECombine::RAINBOW_RHOMBUS:
    case ECombine::RAINBOW_X: return false;
    default: return true;
  }
}
bool InWindow(const GameTile* t) {
  TileManager* tm = TileManager::GetInstance();
  return t && tm && tm->IsPreViewTile(t);
}
}  // namespace

// Looks the pair up by the sum of the two item codes, so the swap order does not matter: codes 2
// and 5 give key 7 either way round. On success the result is kept in combine for ActiveCombine;
// on failure combine keeps its earlier value.
bool BlockManager::IsCombineBlocks() {
  GameBlock* a = firstBlock.get();
  GameBlock* b = secondBlock.get();
  if (!a || !b || !HasItemCode(a->ID()) || !HasItemCode(b->ID())) return false;
  int key = static_cast<int>(ItemCodeOf(a->ID())) + static_cast<int>(ItemCodeOf(b->ID()));
  auto it = combines.find(key);
  if (it == combines.end()) return false;
  combine = it->second;
  return true;
}

void BlockManager::ActiveCombine() {
  GameBlock* first = firstBlock.get();
  GameBlock* second = secondBlock.get();
  if (!first || !second) return;
  first->IsCombine = true;
  second->IsCombine = true;
  GameTile* a = first->Tile();
  GameTile* b = second->Tile();
  // One jam cell is enough to mark the whole combination, and both cells then register a jam pop,
  // including the one without jam.
  if ((a && a->IsFreeJam()) || (b && b->IsFreeJam())) {
    hasJamInCombine = true;
    if (a) a->RegisterJamPop();
    if (b) b->RegisterJamPop();
  }
  if (!IsBlastCombine(combine)) {
    // The colour bomb may be either of the swapped pieces. The strike starts from its cell and
    // uses the other piece's colour.
    GameBlock* bomb = first->ID() == EID::COLOR_BOMB ? first : second;
    GameBlock* other = bomb == first ? second : first;
    if (GameTile* t = bomb->Tile()) t->RegisterCombinePop(combine, other->Color());
    hasJamInCombine = false;   // read by the call above; never left for a later blast
    return;
  }
  // The colour has to be read before RemoveBlock below takes the piece off the cell.
  EColor color = EColor::NONE;
  if (a)
    if (GameBlock* n = a->NormalBlock()) color = n->Color();
  if (a) a->RemoveBlock(first);
  if (b) b->RemoveBlock(second);
  if (a) a->RegisterCombinePop(combine, color);
  first->Clear();
  second->Clear();
  hasJamInCombine = false;
}

void BlockManager::MoneyItemJamApply(GameTile* tile) {
  if (tile && tile->IsFreeJam()) hasJamInCombine = true;
}

// Gives either no entries or exactly two; an entry is null when its piece stands on no cell.
std::vector<GameTile*> BlockManager::GetCombineTiles() const {
  GameBlock* a = firstBlock.get();
  GameBlock* b = secondBlock.get();
  if (!a || !b) return {};
  return {a->Tile(), b->Tile()};
}

void BlockManager::RegisterRainbow(EColor color, EID targetID, GameBlock* block, bool isJam) {
  if (!block) return;
  if (color == EColor::NONE) {
    color = GetMostColor();
    targetID = EID::NORMAL;
  }
  block->StartRainbow(GetBlocksToUsingColor(color), targetID, isJam);
}

// Counts the pieces of each colour inside the visible window. The strict comparison gives a tie to
// the lower colour index: counts of 3, 5, 5 pick index 1. With nothing to count it returns NONE,
// for which GetBlocksToUsingColor gives an empty list.
EColor BlockManager::GetMostColor() const {
  int counts[6] = {};
  for (const auto& r : blockList) {
    GameBlock* b = r.get();
    int c = b ? static_cast<int>(b->Color()) : -1;
    if (c >= 0 && c < 6 && InWindow(b->Tile())) ++counts[c];
  }
  EColor best = EColor::NONE;
  int bestCount = 0;
  for (int c = 0; c < 6; ++c)
    if (counts[c] > bestCount) {
      bestCount = counts[c];
      best = static_cast<EColor>(c);
    }
  return best;
}

std::vector<GameBlock*> BlockManager::GetBlocksToUsingColor(EColor color) const {
  std::vector<GameBlock*> out;
  // A colourless strike has no targets (it would otherwise take the other colour bombs).
  if (color == EColor::NONE) return out;
  for (const auto& r : blockList) {
    GameBlock* b = r.get();
    if (!b || b->Color() != color || !b->Property().popProperty.ColorPop) continue;
    GameTile* t = b->Tile();
    // InWindow turns down a null cell first, so IsPopAble is reached only with a real one.
    if (InWindow(t) && t->IsPopAble()) out.push_back(b);
  }
  return out;
}
