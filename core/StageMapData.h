#pragma once
// The whole description of one stage, as stored in "MapData/NNNN". Keys are the field names, written in
// declared order. The packings of the arrays are in TileCode, BasicBlockCode, MissionCode and ObjectRecord.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/BasicBlockCode.h"
#include "core/MissionCode.h"
#include "core/ObjectRecord.h"
#include "core/TileCode.h"
#include "engine/io/Json.h"

class StageMapData {
 public:
  int stageNum = 0;
  int moveCount = 0;
  int mapSize = 0;                  // SubMap columns * 10 + SubMap rows; 11 for one SubMap
  std::vector<int> basicBlocks;     // BasicBlockCode
  std::vector<int> multimapOrder;   // SubMaps in play order, column * 10 + row
  std::vector<int> tiles;           // TileCode, row by row over the whole board
  std::vector<int> missions;        // MissionCode
  std::vector<int> object_XY;
  std::vector<int> object_EtcID;
  std::vector<int> object_ColorHp;

  int SubMapColumns() const { return mapSize / 10; }
  int SubMapRows() const { return mapSize % 10; }
  int BoardWidth() const { return 9 * SubMapColumns(); }
  int BoardHeight() const { return 9 * SubMapRows(); }
  // The board size the editor writes for a SubMap order: (largest column + 1) * 10 + (largest row + 1).
  static int MapSizeFor(const std::vector<int>& order) {
    int c = 0, r = 0;
    for (int e : order) {
      c = std::max(c, e / 10);
      r = std::max(r, e % 10);
    }
    return (c + 1) * 10 + (r + 1);
  }
  // Only for a record that passed CheckStageMapData and a cell on the board.
  TileCode TileAt(int x, int y) const { return TileCode::Decode(tiles[static_cast<size_t>(y * BoardWidth() + x)]); }
};
ENGINE_RECORD(StageMapData, stageNum, moveCount, mapSize, basicBlocks, multimapOrder, tiles, missions, object_XY,
              object_EtcID, object_ColorHp)

// Wrapper record; nothing reads or writes it.
struct StageMapDataList {
  StageMapData stageMapDatas;
};
ENGINE_RECORD(StageMapDataList, stageMapDatas)

// Why a record cannot be played on its board (nullopt when it can): no moves, a mapSize digit of 0, a tiles array
// shorter than 81 * mx * my or holding a code outside the cell kinds, a multimapOrder that is empty or leaves the
// board, a block mix without a NORMAL entry, with a bad or colourless NORMAL entry or with total weight 0, or a
// mission that names no kind.
std::optional<std::string> CheckStageMapData(const StageMapData& map);
// Object entries a cell can carry: one per layer and the walls on its edges, with room to spare.
inline constexpr size_t kObjectsPerCell = 16;

// The object list in stored order: stops at the first -1 in any of the three arrays and at the end of the
// shortest one.
std::vector<ObjectRecord> ReadObjectRecords(const StageMapData& map);
