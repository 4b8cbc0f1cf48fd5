// Plain three-in-a-row detection. The match rules replace it with their full form.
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

bool BlockManager::PopCheck(bool isFirstSetting) {
  popList.clear();
  TileManager* tm = TileManager::GetInstance();
  if (!tm) return false;
  for (Vector2Int axis : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
    for (auto& [m, ref] : tm->tileDictionary) {
      EColor c = ColorAt(*tm, m, isFirstSetting);
      if (c == EColor::NONE || ColorAt(*tm, m - axis, isFirstSetting) == c) continue;   // not a run's first cell
      std::vector<Ref<GameBlock>> run;
      for (Vector2Int p = m; ColorAt(*tm, p, isFirstSetting) == c; p = p + axis)
        run.emplace_back(tm->GetTileOrNull(p)->NormalBlock());
      if (run.size() >= 3) popList.push_back(std::move(run));
    }
  }
  return !popList.empty();
}

void BlockManager::ClearPopCondition() { popList.clear(); }
