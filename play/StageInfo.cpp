#include "play/StageInfo.h"

#include <algorithm>

#include "core/EBlockKind.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"

// Entry j of the mix brings a new colour when it is NORMAL and no NORMAL entry before it has its colour.
bool StageInfo::FirstOfColour(size_t j) const {
  const BlockInfo& info = basicBlocks[j].info;
  if (info.ID != EID::NORMAL) return false;
  for (size_t k = 0; k < j; ++k)
    if (basicBlocks[k].info.ID == EID::NORMAL && basicBlocks[k].info.color == info.color) return false;
  return true;
}

std::vector<EColor> StageInfo::GetColors() const {
  std::vector<EColor> colors;
  for (size_t j = 0; j < basicBlocks.size(); ++j)
    if (FirstOfColour(j)) colors.push_back(basicBlocks[j].info.color);
  return colors;
}

int StageInfo::GetColorCount() const {
  int n = 0;
  for (size_t j = 0; j < basicBlocks.size(); ++j) n += FirstOfColour(j) ? 1 : 0;
  return n;
}

int StageInfo::TimeBombTurns(int m) {
  int f = (m >= 5 && m <= 9) ? 14 - m : (50 - m) / 10;
  return 16 - f;
}

std::optional<BlockInfo> StageInfo::GetRandomNormalBlock(engine::RandomStream& random) const {
  return Draw(random, true);
}

std::optional<BlockInfo> StageInfo::GetRandomBlock(engine::RandomStream& random) const { return Draw(random, false); }

// Drawn in place (no copy of the mix, no colour list): the same sums in the same order as over a copy.
std::optional<BlockInfo> StageInfo::Draw(engine::RandomStream& random, bool normalsOnly) const {
  const auto counts = [normalsOnly](const BasicBlockEntry& e) { return !normalsOnly || e.info.ID == EID::NORMAL; };
  float sum = 0;
  for (const auto& e : basicBlocks)
    if (counts(e)) sum += std::max(e.weight, 0.0f);
  if (sum <= 0) {
    if (normalsOnly) return std::nullopt;
    engine::Log::Once("StageInfo.emptyMix", engine::LogLevel::Warning, "block mix is empty; no block is made");
    return std::nullopt;
  }
  // The first entry whose running total passes r; r == sum (the range is inclusive) takes the last weighed entry.
  const float r = random.Range(0.0f, sum);
  const BasicBlockEntry* pick = nullptr;
  float running = 0;
  for (const auto& e : basicBlocks) {
    if (!counts(e) || e.weight <= 0) continue;
    pick = &e;
    running += e.weight;
    if (running > r) break;
  }
  BlockInfo block = pick->info;
  if (IsRecolouredKind(block.ID)) {
    // The colours are those of the NORMAL entries, which a NORMAL-only mix keeps in the same order.
    const int colours = GetColorCount();
    if (colours > 0) {
      int k = random.Range(0, colours);
      for (size_t j = 0; j < basicBlocks.size(); ++j)
        if (FirstOfColour(j) && k-- == 0) {
          block.color = basicBlocks[j].info.color;
          break;
        }
    }
  }
  if (block.ID == EID::TIMEBOMB_ICE || block.ID == EID::TIMEBOMB_LAVA) block.ETC = TimeBombTurns(moveCount);
  return block;
}
