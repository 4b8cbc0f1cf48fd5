#include "play/StageManager.h"

#include "core/DataContainer.h"
#include "core/StageMapData.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/PieceSound.h"
#include "board/TileManager.h"
#include "engine/core/Random.h"

void StageManager::GameStart() {
  IsSkipOn = false;
  IsSkipAble = true;
  CollectAnimCount = 0;
  ComboCount = 0;

  stageInfo = StageInfo{};
  DataContainer* data = DataContainer::GetInstance();
  DataContainer::MapPtr map = data ? data->GetMapDataOrNULL(IsEditorMode() ? -1 : StageNumber) : nullptr;
  if (map) {
    stageInfo.moveCount = map->moveCount;
    for (int code : map->basicBlocks) {
      BasicBlockCode b = BasicBlockCode::Decode(code);
      stageInfo.AddBasicBlock(BlockInfo(b.id, b.color, 1, 0), static_cast<float>(b.weight));
    }
    for (int code : map->missions) {
      if (code == MissionCode::kEmptySlot) continue;
      MissionCode m = MissionCode::Decode(code);
      stageInfo.AddMissions(MissionKind(m.id, m.color, m.count));
    }
  }

  // Without a record the thresholds are those of 0 moves, not the previous test play's.
  const int moves = stageInfo.moveCount;
  maxScore = moves * 800;
  star3Score = moves * 600;
  star2Score = moves * 400;
  star1Score = moves * 200;
  maxScoreCache = maxScore > 0 ? 1.0f / static_cast<float>(maxScore) : 0.0f;

  PreScore = 0;
  PreMoveCount = stageInfo.moveCount;
  uiMissionCounts.clear();
  for (const MissionKind& m : stageInfo.missions) uiMissionCounts.push_back(m.count);
}

std::optional<BlockInfo> StageManager::GetBlockInfo() const { return stageInfo.GetRandomBlock(engine::Random::Game()); }

void StageManager::Init() {
  CollectAnimCount = 0;
  stageInfo = StageInfo{};
  IsShowFiveCount = false;
  VictoryLogicShow = false;
  BonusBombSettingEnd = false;
  VictoryPopupShow = false;
  GameClear = false;
}

void StageManager::Move() {
  --PreMoveCount;
  if (TileManager* tm = TileManager::GetInstance()) tm->SetDropRelicCount(tm->GetDropRelicCount() + 1);
}

void StageManager::ComboEnd() {
  if (screens) screens->ShowComboPopup(ComboCount);
  ComboCount = 0;
}

bool StageManager::IsMissionClearInPreMap() const {
  if (stageInfo.missions.empty()) return true;
  TileManager* tm = TileManager::GetInstance();
  if (!tm) return false;
  const EID id = stageInfo.missions.front().ID;
  switch (id) {
    case EID::GOLD:
    case EID::RELIC_IN_INVISIBLE_BOX:
    case EID::GLASS_COLOR:
    case EID::CLAM:
    case EID::TURN_BOX:
    case EID::DOUBLE: {
      BlockManager* bm = BlockManager::GetInstance();
      if (!bm) return false;
      for (GameBlock* b : bm->GetBlocksToUseID(id))
        if (tm->IsPreViewTile(b->Tile())) return false;
      return true;
    }
    case EID::JAM: {
      int cells = tm->GetPreViewTile(ETileKind::NORMAL) + tm->GetPreViewTile(ETileKind::START) +
                  tm->GetPreViewTile(ETileKind::END);
      int jams = 0;
      if (BlockManager* bm = BlockManager::GetInstance())
        for (GameBlock* b : bm->GetBlocksToUseID(EID::JAM))
          if (tm->IsPreViewTile(b->Tile())) ++jams;
      return cells == jams;
    }
    case EID::TABLET: return !tm->IsTabletInPreViewTile();
    case EID::BIG_SIDE: return !tm->IsBigObjInPreViewTile(id);
    case EID::DROP_RELIC1:
    case EID::DROP_RELIC2:
    case EID::DROP_RELIC3: return tm->CheckRelicMultimap(id);
    default: return true;
  }
}

void StageManager::ShowFiveCountPopup() {
  if (IsShowFiveCount || IsEditorMode()) return;
  PlayClip(&SoundManager::ShowFiveCount);
  ++requests.fiveCount;
  if (screens) screens->ShowFiveCountPopup();
  IsShowFiveCount = true;
}

void StageManager::SetShufflePopup() {
  ++requests.shuffle;
  if (screens) screens->ShowShufflePopup();
}

void StageManager::ShowFailPopup() {
  ++requests.fail;
  if (screens) screens->ShowFailPopup();
}

void StageManager::ShowClearPopup() {
  ++requests.clear;
  if (screens) screens->ShowClearPopup();
}

void StageManager::ShowVictoryPopup() {
  ++requests.victory;
  if (screens) screens->ShowVictoryPopup();
}

void StageManager::ShowBonusBomb() {
  ++requests.bonusBomb;
  if (!screens || !screens->ShowBonusBomb()) BonusBombSettingEnd = true;
}

void StageManager::HideHand() {
  ++requests.hideHand;
  if (screens) screens->HideHand();
}
