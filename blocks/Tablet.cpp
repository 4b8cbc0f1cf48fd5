/*
 * Looks on each update for floor pieces still lying on the tablet's footprint and, once none is
 * left, clears the tablet and reports it to the mission.
 */
#include "blocks/Tablet.h"

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "play/StageManager.h"

int Tablet::KindValue(int area) {
  switch (area) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 6: return 3;
    case 9: return 4;
    default: return area;
  }
}

void Tablet::Update() {
  BlockManager* bm = BlockManager::GetInstance();
  if (!bm || cleared) return;
  for (GameBlock* b : bm->GetBlocksToUseID(EID::TABLET_FLOOR)) {
    GameTile* t = b->Tile();
    if (!t) continue;
    // A 2 by 2 tablet at (3, 4) covers offsets 0 and 1, so a floor piece at (4, 5) gives (1, 1)
    // and keeps it covered.
    engine::Vector2Int r = t->Matrix() - matrix;
    if (r.x >= 0 && r.y >= 0 && r.x < size.x && r.y < size.y) return;
  }
  Clear();
}

void Tablet::Clear() {
  if (cleared) return;
  // Set before the calls below, so a nested Clear returns at once.
  cleared = true;
  TileManager* tm = TileManager::GetInstance();
  if (tm) tm->TabletClear(this);
  if (StageManager* st = StageManager::GetInstance())
    st->CollectMission(EID::TABLET, EColor::NONE, &transform(), KindValue(size.x * size.y));
  if (tm) tm->BigClear(this);
}
