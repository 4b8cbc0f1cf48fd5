// Board-wide bomb and shuffle entries.
#include "board/GameTile.h"
#include "board/Shuffle.h"
#include "board/TileManager.h"

void TileManager::SetShuffleTile() { StartSequence(Shuffle::Run(*this)); }
void TileManager::ShuffleTest() { SetShuffleTile(); }

bool TileManager::IsBombing() const {
  if (decltype(GameTile::bomingCount)::Set() == 0) return false;
  for (const auto& [m, ref] : tileDictionary)
    if (GameTile* t = ref.get(); t && t->IsBombing()) return true;
  return false;
}

// Leaving the pop state: the flood marks go with the other bomb conditions, so a later flood of two
// colour bombs reaches every cell again.
void TileManager::ClearBombCondition() {
  if (decltype(GameTile::IsBombActive)::Set() == 0 && decltype(GameTile::IsDoubleRainbow)::Set() == 0) return;
  for (const auto& [m, ref] : tileDictionary)
    if (GameTile* t = ref.get()) {
      t->IsBombActive = false;
      t->IsDoubleRainbow = false;
    }
}
