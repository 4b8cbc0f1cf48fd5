#pragma once
// Move count, block mix and missions of the stage being played.
#include <optional>
#include <vector>

#include "core/BlockInfo.h"
#include "play/MissionKind.h"

namespace engine {
class RandomStream;
}

struct BasicBlockEntry {
  BlockInfo info;
  float weight = 0;
};

class StageInfo {
 public:
  int moveCount = 0;
  std::vector<BasicBlockEntry> basicBlocks;  // in the order added
  std::vector<MissionKind> missions;         // in stage-record order

  void AddBasicBlock(const BlockInfo& info, float weight) { basicBlocks.push_back({info, weight}); }
  void AddMissions(const MissionKind& mission) { missions.push_back(mission); }
  const std::vector<BasicBlockEntry>& GetBlocks() const { return basicBlocks; }
  std::vector<MissionKind>& GetMissions() { return missions; }
  void ClearBasicBlock() { basicBlocks.clear(); }

  // The distinct colours of the NORMAL entries, in order of first appearance.
  std::vector<EColor> GetColors() const;
  int GetColorCount() const { return static_cast<int>(GetColors().size()); }

  // A new block drawn by weight. Kinds that take the stage's colours get one of them uniformly (their own colour
  // when the stage has none); time bombs get their turns from the move count. Nothing when the mix is empty or
  // weighs nothing.
  std::optional<BlockInfo> GetRandomBlock(engine::RandomStream& random) const;
  // The same draw over the NORMAL entries alone (the board's first fill); nothing when they weigh nothing.
  std::optional<BlockInfo> GetRandomNormalBlock(engine::RandomStream& random) const;

  // Turns before a time bomb goes off on a stage of m moves.
  static int TimeBombTurns(int m);

 private:
  // Gives a drawn block of a recoloured kind one of the stage's colours (GetColors), drawn uniformly.
  void RecolourDrawn(BlockInfo& block, engine::RandomStream& random) const;
};
