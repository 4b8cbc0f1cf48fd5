#include "play/StageInfo.h"

#include <algorithm>
#include <array>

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

namespace {
// The distinct colours of the NORMAL entries in order of first appearance (GetColors) without a heap list: a
// draw is made for every new piece. Null when there are more than it holds (only with colours out of range).
struct ColourList {
  std::array<EColor, 16> colour{};
  size_t size = 0;
};
bool NormalColours(const std::vector<BasicBlockEntry>& entries, ColourList& out) {
  for (const auto& e : entries) {
    if (e.info.ID != EID::NORMAL) continue;
    if (std::find(out.colour.begin(), out.colour.begin() + out.size, e.info.color) != out.colour.begin() + out.size)
      continue;
    if (out.size == out.colour.size()) return false;
    out.colour[out.size++] = e.info.color;
  }
  return true;
}

// The entry a draw of r in [0, sum] takes: the first whose running total passes r; r == sum takes the last
// weighed entry. Only the entries `keep` accepts count.
template <class Keep>
const BasicBlockEntry* Pick(const std::vector<BasicBlockEntry>& entries, float r, Keep keep) {
  const BasicBlockEntry* pick = nullptr;
  float running = 0;
  for (const auto& e : entries) {
    if (!keep(e) || e.weight <= 0) continue;
    pick = &e;
    running += e.weight;
    if (running > r) break;
  }
  return pick;
}
}  // namespace

std::optional<BlockInfo> StageInfo::GetRandomNormalBlock(engine::RandomStream& random) const {
  // The draw GetRandomBlock would make over the NORMAL entries alone, in their order.
  auto normal = [](const BasicBlockEntry& e) { return e.info.ID == EID::NORMAL; };
  float sum = 0;
  for (const auto& e : basicBlocks)
    if (normal(e)) sum += std::max(e.weight, 0.0f);
  if (sum <= 0) return std::nullopt;
  const float r = random.Range(0.0f, sum);
  BlockInfo block = Pick(basicBlocks, r, normal)->info;
  RecolourDrawn(block, random);
  return block;
}

void StageInfo::RecolourDrawn(BlockInfo& block, engine::RandomStream& random) const {
  if (!IsRecolouredKind(block.ID)) return;
  ColourList colours;
  if (NormalColours(basicBlocks, colours)) {
    if (colours.size > 0) block.color = colours.colour[static_cast<size_t>(random.Range(0, static_cast<int>(colours.size)))];
    return;
  }
  auto list = GetColors();
  block.color = list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

std::optional<BlockInfo> StageInfo::GetRandomBlock(engine::RandomStream& random) const {
  float sum = 0;
  for (const auto& e : basicBlocks) sum += std::max(e.weight, 0.0f);
  if (sum <= 0) {
    engine::Log::Once("StageInfo.emptyMix", engine::LogLevel::Warning, "block mix is empty; no block is made");
    return std::nullopt;
  }
  const float r = random.Range(0.0f, sum);
  BlockInfo block = Pick(basicBlocks, r, [](const BasicBlockEntry&) { return true; })->info;
  RecolourDrawn(block, random);
  if (block.ID == EID::TIMEBOMB_ICE || block.ID == EID::TIMEBOMB_LAVA) block.ETC = TimeBombTurns(moveCount);
  return block;
}
