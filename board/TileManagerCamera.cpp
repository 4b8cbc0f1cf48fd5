// The visible 9x9 window, the camera over it, and the moves between SubMaps.
#include <algorithm>

#include "blocks/BigObject.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/Tablet.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "play/CameraWork.h"

using engine::Vector2;
using engine::Vector2Int;

// Tells what lies in the visible window and moves the camera over it. The window is one shared
// cell, preViewMap_leftTopTile_matrix: GoNextMap and the four step methods change it and then call
// SetCameraPosition, which glides the camera to match. MultiCameraWork drives the camera alone
// along multimapOrder and leaves the window where it was.
int TileManager::GetPreViewTile(ETileKind tileKind) const {
  int n = 0;
  for (const auto& [m, ref] : tileDictionary)
    if (GameTile* t = ref.get(); t && t->TileKind() == tileKind && IsPreViewTile(t)) ++n;
  return n;
}

namespace {
// Both ends count: from lt.x = 9 the window spans columns 9 to 17.
bool InWindow(Vector2Int m, Vector2Int lt) { return m.x >= lt.x && m.x <= lt.x + 8 && m.y >= lt.y && m.y <= lt.y + 8; }
}  // namespace

bool TileManager::IsTabletInPreViewTile() const {
  for (const auto& t : tablets)
    if (t && InWindow(t->LeftTopPosition(), preViewMap_leftTopTile_matrix)) return true;
  return false;
}

// Only the big object's left-top cell is tested, so one that merely reaches in from above or the
// left does not count.
bool TileManager::IsBigObjInPreViewTile(EID bigID) const {
  for (const auto& [big, pieces] : bigObjectDictionary) {
    if (!big || !InWindow(big->LeftTopPosition(), preViewMap_leftTopTile_matrix)) continue;
    for (const auto& p : pieces)
      if (p && p->ID() == bigID) return true;
  }
  return false;
}

// Column lt.x + 4 is the middle of nine. Rows grow downwards but world y upwards, hence the minus:
// lt (9, 9) aims 13 tiles right and 11 down, plus the fixed 1.25.
Vector2 TileManager::CameraTarget(Vector2Int lt) const {
  return tileStartPosition + Vector2{tileSize.x * (lt.x + 4), tileSize.y * (-lt.y - 2) - 1.25f};
}

void TileManager::SetCameraPosition() {
  if (CameraWork* cam = mainCamera.get()) cam->Move(CameraTarget(preViewMap_leftTopTile_matrix), 1.f);
}

void TileManager::GoNextMap() {
  if (!IsMultiMap() || preMapNumber + 1 >= static_cast<int>(multimapOrder.size())) return;
  ++preMapNumber;
  preViewMap_leftTopTile_matrix = SubMapLeftTop(multimapOrder[static_cast<size_t>(preMapNumber)]);
  SetCameraPosition();
}

void TileManager::StartMultiCameraWork() {
  isMultiCameraWorkEnd = false;
  StartSequence(MultiCameraWork());
}

engine::Sequence TileManager::MultiCameraWork() {
  if (CameraWork* cam = mainCamera.get(); cam && !multimapOrder.empty())
    cam->SetPosition(CameraTarget(SubMapLeftTop(multimapOrder.back())));
  for (int k = static_cast<int>(multimapOrder.size()) - 1; k >= 0; --k) {
    // Fetched anew for each leg, since the camera may go during a wait; the end flag is set even
    // then.
    CameraWork* cam = mainCamera.get();
    if (!cam) break;
    cam->Move(CameraTarget(SubMapLeftTop(multimapOrder[static_cast<size_t>(k)])), 1.f);
    co_await engine::WaitWhile([] { return CameraWork::IsMoving; });
  }
  isMultiCameraWorkEnd = true;
}

// True means the window has reached or passed the next SubMap; the camera and preMapNumber are
// then left alone. A shorter shift moves the camera and gives false.
bool TileManager::CheckRelicMultimap(EID relicID) {
  if (relicID != EID::DROP_RELIC1 && relicID != EID::DROP_RELIC2 && relicID != EID::DROP_RELIC3) return false;
  if (preMapNumber + 1 >= static_cast<int>(multimapOrder.size())) return false;
  Vector2Int next = SubMapLeftTop(multimapOrder[static_cast<size_t>(preMapNumber + 1)]);
  Vector2Int& lt = preViewMap_leftTopTile_matrix;
  std::vector<Vector2Int> seen;
  if (BlockManager* bm = BlockManager::GetInstance())
    for (GameBlock* b : bm->GetBlocksToUseID(relicID))
      if (GameTile* t = b->Tile(); t && IsPreViewTile(t)) seen.push_back(t->Matrix());
  auto extreme = [&](bool largest, bool rows) {
    int v = -1;
    for (Vector2Int m : seen) {
      int c = rows ? m.y : m.x;
      if (v == -1 || (largest ? c > v : c < v)) v = c;
    }
    return v;
  };

  if (next.y != lt.y) {
    if (next.y < lt.y) {
      int d = extreme(true, true);
      if (d < lt.y + 4) {
        lt.y = d - 6;
        if (lt.y <= next.y) return true;
        SetCameraPosition();
        return false;
      }
    } else {
      int d = extreme(false, true);
      // With lt.y = 0 and next.y = 9, a topmost relic in row 6 shifts the window to row 4, which
      // leaves the relic in its third row. A later one in row 11 gives 9 and so true.
      if (d > lt.y + 5) {
        lt.y = d - 2;
        if (lt.y >= next.y) return true;
        SetCameraPosition();
        return false;
      }
    }
  }
  if (next.x == lt.x) return false;
  if (next.x < lt.x) {
    int c = extreme(true, false);
    if (c < lt.x + 4) {
      lt.x = c - 6;
      if (lt.x <= next.x) return true;
      SetCameraPosition();
    }
    return false;
  }
  int c = extreme(false, false);
  if (c > lt.x + 5) {
    lt.x = c - 2;
    if (lt.x >= next.x) return true;
    SetCameraPosition();
  }
  return false;
}

void TileManager::Up() {
  preViewMap_leftTopTile_matrix.y -= 9;
  SetCameraPosition();
}
void TileManager::Down() {
  preViewMap_leftTopTile_matrix.y += 9;
  SetCameraPosition();
}
void TileManager::Left() {
  preViewMap_leftTopTile_matrix.x -= 9;
  SetCameraPosition();
}
void TileManager::Right() {
  preViewMap_leftTopTile_matrix.x += 9;
  SetCameraPosition();
}
