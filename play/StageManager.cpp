#include "play/StageManager.h"

#include "core/DataContainer.h"
#include "core/StageMapData.h"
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
