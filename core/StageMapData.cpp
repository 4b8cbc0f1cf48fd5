/*
 * Checks a stage record and unpacks its object list. The check returns the first reason it finds,
 * and its order matters: the board size is settled first, because the tile count, the object limit
 * and the order entries are all measured against it. ReadObjectRecords doesn't call the check and
 * bounds its own reads.
 */
#include "core/StageMapData.h"

#include <algorithm>
#include <set>

namespace {
std::string Str(int v) { return std::to_string(v); }
}  // namespace

std::optional<std::string> CheckStageMapData(const StageMapData& map) {
  // No moves means the stage is lost before the first swap.
  if (map.moveCount < 1) return "moveCount " + Str(map.moveCount) + " leaves no move to play";
  const int mx = map.SubMapColumns(), my = map.SubMapRows();
  // 20 fails for its zero row digit, and 105 would give 10 columns.
  if (map.mapSize < 11 || map.mapSize > 99 || mx == 0 || my == 0)
    return "mapSize " + Str(map.mapSize) + " needs two digits from 1 to 9";
  // A SubMap is 9 by 9 cells: mapSize 21 needs 81 * 2 * 1 = 162 tiles. Extra tiles are tolerated
  // and not checked.
  const size_t cells = static_cast<size_t>(81 * mx * my);
  if (map.tiles.size() < cells)
    return "tiles holds " + Str(static_cast<int>(map.tiles.size())) + " cells, the board needs " +
           Str(static_cast<int>(cells));
  for (size_t i = 0; i < cells; ++i)
    if (!TileCode::IsValid(map.tiles[i])) return "tile " + Str(static_cast<int>(i)) + " has the bad code " + Str(map.tiles[i]);

  // Each cell holds at most one piece per layer plus its walls; anything longer is no stage of this board.
  const size_t objectLimit = cells * kObjectsPerCell;
  // The longest array counts, although reading stops at the shortest. One SubMap allows 81 * 16 =
  // 1296 entries.
  const size_t objects = std::max({map.object_XY.size(), map.object_EtcID.size(), map.object_ColorHp.size()});
  if (objects > objectLimit)
    return "the object arrays hold " + std::to_string(objects) + " entries, more than the " + Str(static_cast<int>(cells)) +
           " cells can hold (" + std::to_string(objectLimit) + ")";

  if (map.multimapOrder.empty()) return "multimapOrder is empty";
  // With mapSize 21, entry 10 (column 1, row 0) passes, while 20 (column 2) and 1 (row 1) fail.
  for (int entry : map.multimapOrder)
    if (entry < 0 || entry / 10 >= mx || entry % 10 >= my)
      return "multimapOrder entry " + Str(entry) + " lies outside the " + Str(mx) + "x" + Str(my) + " board";

  bool hasNormal = false;
  // Wide enough that summing many int weights doesn't overflow.
  long long total = 0;
  for (int code : map.basicBlocks) {
    BasicBlockCode b = BasicBlockCode::Decode(code);
    if (code < 0 || !IsEIDValue(static_cast<int>(b.id)) || b.id == EID::NONE || !IsEColorValue(static_cast<int>(b.color)))
      return "block mix entry " + Str(code) + " names no block";
    // The plain entries are the stage's colours; NONE among them would be a colour nothing matches with.
    if (b.id == EID::NORMAL && b.color == EColor::NONE) return "block mix entry " + Str(code) + " is a plain block without colour";
    if (b.id == EID::NORMAL) hasNormal = true;
    total += b.weight;
  }
  if (!hasNormal) return "block mix has no NORMAL entry";
  if (total <= 0) return "block mix has total weight 0";

  // Empty slots are skipped, so a stage without missions passes.
  for (int code : map.missions) {
    if (code == MissionCode::kEmptySlot) continue;
    MissionCode m = MissionCode::Decode(code);
    if (code < 0 || !IsEIDValue(static_cast<int>(m.id)) || m.id == EID::NONE || !IsEColorValue(static_cast<int>(m.color)))
      return "mission " + Str(code) + " names no kind";
  }
  return std::nullopt;
}

std::vector<ObjectRecord> ReadObjectRecords(const StageMapData& map) {
  std::vector<ObjectRecord> out;
  const size_t n = std::min({map.object_XY.size(), map.object_EtcID.size(), map.object_ColorHp.size()});
  out.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    int xy = map.object_XY[k], etcId = map.object_EtcID[k], colorHp = map.object_ColorHp[k];
    // A -1 in one array ends the list for all three, so entries after it are ignored.
    if (xy == -1 || etcId == -1 || colorHp == -1) break;
    out.push_back(ObjectRecord::Decode(xy, etcId, colorHp));
  }
  return out;
}
