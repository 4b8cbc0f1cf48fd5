// How hits spread over cells: a pop acts on a cell, and the cell picks the piece that takes it.
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "core/DataContainer.h"
#include "core/Singleton.h"
#include "blocks/PieceSound.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"

namespace {
// Both side spreads below walk this list, so neighbours are hit in a fixed order: below, left,
// right, then above.
constexpr EDirection kSpreadOrder[] = {EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT, EDirection::UP};
}

// One piece decides for the whole cell: a piece that takes neither kind of pop, or one still
// moving, makes the cell refuse. An empty cell answers yes.
bool GameTile::IsPopAble() const {
  for (const auto& r : blocks) {
    GameBlock* b = r.get();
    if (!b) continue;
    const auto& p = b->Property().popProperty;
    if (!p.AnotherPop && !p.ColorPop) return false;
    if (b->IsMoving() || b->IsDropMoving()) return false;
  }
  return true;
}

bool GameTile::IsFreeJam() const {
  bool jam = false;
  for (const auto& r : blocks) {
    GameBlock* b = r.get();
    if (!b) continue;
    // Finding jam does not end the loop, because a jam hater further along the list must still
    // turn the answer to no.
    if (b->ID() == EID::JAM) jam = true;
    if (BlockManager::IsJamHater(b->ID())) return false;
  }
  return jam;
}

bool GameTile::IsJamHateBlock() const {
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && BlockManager::IsJamHater(b->ID())) return true;
  return false;
}

bool GameTile::IsAntiBomb() const {
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && b->Property().popProperty.AntiBomb) return true;
  return false;
}

// The direction handed on is the one the hit travels in, so the left neighbour receives LEFT. A
// side without a neighbour is skipped.
void GameTile::RegisterSidePop(EColor color) {
  for (EDirection d : kSpreadOrder)
    if (GameTile* n = GetConnectTileOrNull(d)) n->SidePop(color, d);
}

void GameTile::SidePop(EColor color, EDirection direction) {
  // A cell already marked as damaged takes no further side hit; otherwise the hit goes to its
  // uppermost piece alone.
  if (IsDamagedThisTurn) return;
  if (GameBlock* top = GetUppermostBlockOrNull()) top->SidePop(color, direction);
}

void GameTile::RegisterBombSidePop() {
  for (EDirection d : kSpreadOrder)
    if (GameTile* n = GetConnectTileOrNull(d)) n->BombSidePop();
}

void GameTile::BombSidePop() {
  if (IsDamagedThisTurn) return;
  if (GameBlock* top = GetUppermostBlockOrNull()) top->BombSidePop();
}

// Goes past the uppermost piece and the damage mark, straight to the floor layer. With several
// breakable floor pieces the last one in the list takes the hit.
void GameTile::RegisterFloorPop() {
  GameBlock* floor = nullptr;
  for (const auto& r : blocks)
    if (GameBlock* b = r.get(); b && b->Property().depth == EDepth::FLOOR && b->Property().popProperty.Break) floor = b;
  if (floor) floor->BombPop();
}

void GameTile::BombPop() {
  if (IsDamagedThisTurn) return;
  // Cleared only after the damage check, so a refused hit leaves the flag as it was.
  IsDoubleRainbow = false;
  if (GameBlock* top = GetUppermostBlockOrNull()) {
    top->BombPop();
    return;
  }
  // Reached only when the cell holds no piece to hit: the blast is still heard.
  PlayClip(&SoundManager::BlockDestroy);
}

void GameTile::RegisterJamPop() {
  if (TileKind() == ETileKind::VOID || TileKind() == ETileKind::LADDER) return;
  BlockManager* bm = Singleton<BlockManager>::GetInstance();
  DataContainer* data = Singleton<DataContainer>::GetInstance();
  std::shared_ptr<const BlockProperty> record = data ? data->GetObstacleDataOrNULL(EID::JAM) : nullptr;
  if (!record) {
    engine::Log::Once("jam-record", engine::LogLevel::Warning, "GameTile: no JAM record in the block data; jam does not spread");
    return;
  }
  const EDepth jamDepth = record->depth;
  for (const auto& r : blocks) {
    GameBlock* b = r.get();
    if (!b) continue;
    if (b->ID() == EID::JAM || BlockManager::IsJamHater(b->ID())) return;
    // Jam would push the piece of its own layer out of the stack, leaving it unreachable for good.
    if (b->Property().depth == jamDepth) return;
  }
  // A jam block is asked for only after the cell has passed the refusals above, so a refused
  // spread takes none from the manager.
  GameBlock* jam = bm ? bm->GetGameBlockOrNull(EID::JAM) : nullptr;
  if (!jam) return;
  jam->Init();
  jam->Setting(EColor::NONE, EID::JAM, 1, 0);
  jam->SetProperty(record.get());
  jam->ApplySprite();
  jam->SetTile(this);
  jam->SetPosition(this);
  if (StageManager* st = Singleton<StageManager>::GetInstance()) st->CollectMission(EID::JAM, EColor::NONE, &transform(), 0);
  PlayClip(&SoundManager::Jam);
}
