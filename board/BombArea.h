#pragma once
// Bomb areas: the rays of every special and combination, cut into waves, and the timed wave sequence.
// Each registration keeps its own rays, jam and shield lists and waves, so two bombs on one cell never
// share (or disturb) each other's state.
#include <memory>
#include <utility>
#include <vector>

#include "board/DirectionTile.h"
#include "core/ECombine.h"
#include "core/EID.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class GameTile;

using TileList = std::vector<engine::Ref<GameTile>>;

// One registration: its rays with their jam and shield state, and the waves of cells it visits.
struct BombWave {
  std::vector<std::pair<DirectionTile, bool>> jamTiles;              // ray -> carries jam
  std::vector<std::pair<TileList, bool>> rocketJamTiles;             // a ray's jam list -> carries jam now
  std::vector<std::pair<DirectionTile, bool>> shieldDirectionTiles;  // ray -> true
  std::vector<std::pair<TileList, bool>> shieldTileLists;            // a ray's shield list -> still open
  std::vector<TileList> bombPopList;                                 // the waves, in order
};

class BombArea {
 public:
  static constexpr float kWaveSeconds = 0.065f;

  // The ray tables; rays whose start cell is missing are left out.
  static std::vector<DirectionTile> Rays(GameTile& cell, EID id);
  static std::vector<DirectionTile> Rays(GameTile& cell, ECombine combine);

  // Cells of steps from..to of a ray (step 0 is its start), cut before the first missing step or the
  // first step outside the visible window.
  static TileList RayCells(const DirectionTile& ray, int from, int to);

  // A registration's lists and waves, as they stand now on the board.
  static std::shared_ptr<BombWave> Build(GameTile& cell, EID id);
  static std::shared_ptr<BombWave> Build(GameTile& cell, ECombine combine, bool jamInCombine);

  // The cells that would take a hit on a board where nothing shields, each once, in first-hit order.
  static std::vector<GameTile*> HitCells(const BombWave& wave);

  // The timed delivery of one registration on its cell; it lowers the cell's bomb counter exactly once,
  // whether it runs to its end or is stopped.
  static engine::Sequence Run(engine::Ref<GameTile> cell, std::shared_ptr<BombWave> wave);

 private:
  static void AddLists(BombWave& wave);
  static void AddWaves(BombWave& wave, const std::vector<DirectionTile>& rays);
  static void AddFlood(BombWave& wave, GameTile& cell);
};
