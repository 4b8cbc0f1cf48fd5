// The stage-start recolouring and a plain-swap move finder. The move-finder rules replace the finder
// with its full form.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "play/StageManager.h"

using engine::Ref;
using engine::Vector2Int;

namespace {
// A block that can take part in a plain match: coloured, one of the plain or line kinds, on a poppable cell.
bool Matchable(const GameTile* t) {
  if (!t || !t->IsPopAble()) return false;
  GameBlock* b = t->NormalBlock();
  if (!b || b->Color() == EColor::NONE) return false;
  int id = static_cast<int>(b->ID());
  return id >= 0 && id <= 4;
}

EColor ColorAt(const TileManager& tm, Vector2Int m, bool wholeBoard) {
  GameTile* t = tm.GetTileOrNull(m);
  if (!Matchable(t) || (!wholeBoard && !tm.IsPreViewTile(t))) return EColor::NONE;
  return t->NormalBlock()->Color();
}

// Length of the same-colour run through m along one axis, with m taking the colour c.
int RunThrough(const TileManager& tm, Vector2Int m, Vector2Int axis, EColor c, Vector2Int skip) {
  int n = 1;
  for (int sign : {-1, 1}) {
    Vector2Int p = m + Vector2Int{axis.x * sign, axis.y * sign};
    while (p != skip && ColorAt(tm, p, false) == c) {
      ++n;
      p = p + Vector2Int{axis.x * sign, axis.y * sign};
    }
  }
  return n;
}
}  // namespace

void BlockManager::ChangeColorToMapSetting(const std::vector<Vector2Int>& etc) {
  StageManager* st = StageManager::GetInstance();
  for (auto& group : popList) {
    for (auto& ref : group) {
      GameBlock* x = ref.get();
      if (!x || !st) continue;
      std::optional<BlockInfo> drawn = st->GetBlockInfo();
      EColor k = drawn ? drawn->color : EColor::NONE;
      if (k == EColor::NONE || k == x->Color()) continue;
      GameTile* t = x->Tile();
      if (t && std::find(etc.begin(), etc.end(), t->Matrix()) != etc.end()) continue;
      x->Setting(k, x->ID(), x->HP(), x->ETC());
      x->ApplySprite();
    }
  }
  popList.clear();
}

std::unique_ptr<HintInfo> BlockManager::HintCheck() const {
  TileManager* tm = TileManager::GetInstance();
  if (!tm) return nullptr;
  for (const auto& ref : blockList) {
    GameBlock* b = ref.get();
    GameTile* t = b ? b->Tile() : nullptr;
    if (!t || t->NormalBlock() != b || !Matchable(t) || !tm->IsPreViewTile(t)) continue;
    for (EDirection d : {EDirection::RIGHT, EDirection::DOWN}) {
      GameTile* n = t->GetConnectTileOrNull(d);
      if (!Matchable(n) || !tm->IsPreViewTile(n) || !t->IsSwapAble(d) || !n->IsSwapAble(ReverseOf(d))) continue;
      if (tm->CheckBarricade(t->Matrix(), d)) continue;
      EColor a = b->Color(), c = n->NormalBlock()->Color();
      if (a == c) continue;
      // Each block judged at the other's cell, never counting the cell it came from.
      bool match = false;
      for (Vector2Int axis : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
        match |= RunThrough(*tm, n->Matrix(), axis, a, t->Matrix()) >= 3;
        match |= RunThrough(*tm, t->Matrix(), axis, c, n->Matrix()) >= 3;
      }
      if (!match) continue;
      auto hint = std::make_unique<HintInfo>();
      hint->eItem = EItem::NONE;
      hint->centerBlock = Ref<GameBlock>(n->NormalBlock());
      hint->centerBlockDirection = ReverseOf(d);
      hint->moveBlock = Ref<GameBlock>(b);
      hint->moveBlockDirection = d;
      hint->blocks = {hint->centerBlock, hint->moveBlock};
      return hint;
    }
  }
  return nullptr;
}
