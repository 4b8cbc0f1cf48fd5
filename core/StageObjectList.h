#pragma once
// The objects of a stage grouped as the editor keeps them; Write lays them into the three object arrays in the
// stored order: cell objects (rows from y = 0, x ascending, one record per layer), big objects at their left-top
// cell, top-edge barricades, left-edge barricades, tunnel pairs (exit first), rails.
#include <vector>

#include "core/ObjectRecord.h"

class StageMapData;

struct TunnelPair {
  int exitX = 0, exitY = 0;
  int entranceX = 0, entranceY = 0;
};

struct RailPiece {
  int x = 0, y = 0;
  int order = 0;
  bool isRemove = false;
  int power = 0;
  int railKind = 0;
};

struct CellPosition {
  int x = 0, y = 0;
};

class StageObjectList {
 public:
  std::vector<ObjectRecord> cellObjects;  // layers of a cell in the order they were added
  std::vector<ObjectRecord> bigObjects;   // gears, tablets, big side objects at their left-top cell
  std::vector<CellPosition> horizontalBarricades;
  std::vector<CellPosition> verticalBarricades;
  std::vector<TunnelPair> tunnels;
  std::vector<RailPiece> rails;

  // Replaces the map's three object arrays; they come out exactly as long as the records.
  void Write(StageMapData& map) const;
};
