#include "play/StageInfo.h"

#include <algorithm>

#include "core/EBlockKind.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"

std::vector<EColor> StageInfo::GetColors() const {
  std::vector<EColor> colors;
  for (const auto& e : basicBlocks)
    if (e.info.ID == EID::NORMAL && std::find(colors.begin(), colors.end(), e.info.color) == colors.end())
      colors.push_back(e.info.color);
  return colors;
}

int StageInfo::TimeBombTurns(int m) {
  int f = (m >= 5 && m <= 9) ? 14 - m : (50 - m) / 10;
  return 16 - f;
}

std::optional<BlockInfo> StageInfo::GetRandomNormalBlock(engine::RandomStream& random) const {
  StageInfo normals;
  normals.moveCount = moveCount;
  for (const auto& e : basicBlocks)
    if (e.info.ID == EID::NORMAL) normals.basicBlocks.push_back(e);
  float sum = 0;
  for (const auto& e : normals.basicBlocks) sum += std::max(e.weight, 0.0f);
  if (sum <= 0) return std::nullopt;
  return normals.GetRandomBlock(random);
}

std::optional<BlockInfo> StageInfo::GetRandomBlock(engine::RandomStream& random) const {
  float sum = 0;
  for (const auto& e : basicBlocks) sum += std::max(e.weight, 0.0f);
  if (sum <= 0) {
    engine::Log::Once("StageInfo.emptyMix", engine::LogLevel::Warning, "block mix is empty; no block is made");
    return std::nullopt;
  }
  // The first entry whose running total passes r; r == sum (the range is inclusive) takes the last weighed entry.
  const float r = random.Range(0.0f, sum);
  const BasicBlockEntry* pick = nullptr;
  float running = 0;
  for (const auto& e : basicBlocks) {
    if (e.weight <= 0) continue;
    pick = &e;
    running += e.weight;
    if (running > r) break;
  }
  BlockInfo block = pick->info;
  if (IsRecolouredKind(block.ID)) {
    auto colors = GetColors();
    if (!colors.empty()) block.color = colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))];
  }
  if (block.ID == EID::TIMEBOMB_ICE || block.ID == EID::TIMEBOMB_LAVA) block.ETC = TimeBombTurns(moveCount);
  return block;
}
