/*
 * Answers the basic questions about single cells and edges, and takes removed objects off the
 * board-wide lists. Lookups by position go through GetTileOrNull, and a missing cell comes back as
 * null, or as zero for a position. Walls are stored under the cell whose top or left edge they
 * stand on, so CheckBarricade shifts the key for the other two sides.
 */
#include "board/TileManager.h"

#include <algorithm>

#include "blocks/BigObject.h"
#include "blocks/GameBlock.h"
#include "blocks/Tablet.h"
#include "board/Directions.h"
#include "board/GameTile.h"

using engine::Ref;
using engine::Vector2Int;
using engine::Vector3;

void TileManager::GameStart() {
  isMultiCameraWorkEnd = true;
  ShuffleOn = false;
  IsRailEnd = true;
  preMapNumber = 0;
  // A restarted test play must not inherit the last run's relic weighting.
  _dropReclicCount = 0;
}

GameTile* TileManager::GetTileOrNull(Vector2Int tilePosition) const {
  auto it = tileDictionary.find(tilePosition);
  return it == tileDictionary.end() ? nullptr : it->second.get();
}

Vector3 TileManager::GetTilePosition(Vector2Int matrix) const {
  GameTile* t = GetTileOrNull(matrix);
  return t ? t->GetPosition() : Vector3::zero();
}

GameTile* TileManager::GetConnectedTileOrNull(Vector2Int matrix, EDirection direction) const {
  // Without this test a position just outside the board would still find the edge cell beside it.
  if (!GetTileOrNull(matrix)) return nullptr;
  return GetTileOrNull(matrix + DirectionOffset(direction));
}

void TileManager::TabletClear(Tablet* tablet) {
  auto it = std::find(tablets.begin(), tablets.end(), Ref<Tablet>(tablet));
  if (it != tablets.end()) tablets.erase(it);
}

void TileManager::BigClear(BigObject* bigObj) {
  auto it = bigObjectDictionary.find(Ref<BigObject>(bigObj));
  if (!bigObj || it == bigObjectDictionary.end()) return;
  // Works on a copy of the part list, so the loop does not lean on the dictionary entry while
  // blocks are being cleared; the entry goes after the loop.
  std::vector<Ref<GameBlock>> parts = it->second;
  for (auto& r : parts) {
    GameBlock* b = r.get();
    if (!b) continue;
    if (GameTile* t = b->Tile()) t->RemoveBlock(b);
    b->Clear();
  }
  bigObjectDictionary.erase(Ref<BigObject>(bigObj));
  engine::Destroy(bigObj->gameObject());
}

bool TileManager::IsPreViewTile(const GameTile* tile) const {
  if (!tile) return false;
  Vector2Int m = tile->Matrix(), lt = preViewMap_leftTopTile_matrix;
  // Both ends count: with lt.x = 9 the window holds columns 9 to 17.
  return m.x >= lt.x && m.x <= lt.x + 8 && m.y >= lt.y && m.y <= lt.y + 8;
}

bool TileManager::CheckBarricade(Vector2Int matrix, EDirection direction) const {
  switch (direction) {
    case EDirection::UP: return barricadesHorizontalObjs.count(matrix) > 0;
    // The bottom edge of (3, 4) is the top edge of (3, 5), so that is the key looked up.
    case EDirection::DOWN: return barricadesHorizontalObjs.count(matrix + Vector2Int{0, 1}) > 0;
    case EDirection::RIGHT: return barricadesVerticalObjs.count(matrix + Vector2Int{1, 0}) > 0;
    case EDirection::LEFT: return barricadesVerticalObjs.count(matrix) > 0;
    default: return false;
  }
}

GameTile* TileManager::GetNextTileOrNull(const GameTile* tile) const {
  // Chains added by hand (tests, tools) are stamped when first asked for.
  if (endToStartTiles.size() != indexedChains_) IndexChains();
  if (!tile || chainBuild_ == 0 || tile->chainBuild != chainBuild_) return nullptr;
  return tile->chainNext.get();
}
