#pragma once
// The reshuffle of a board without moves: plain blocks are dealt again until the deal offers a move and
// holds no ready match, then travel to their new cells.
#include "engine/core/Sequence.h"

class TileManager;

class Shuffle {
 public:
  static constexpr int kMaxPasses = 1002;   // the give-up pass
  static inline int maxPasses = kMaxPasses; // tests lower it

  static bool TakesPart(const class GameTile& cell);
  // The timed sequence; TileManager::ShuffleOn is true while it runs.
  static engine::Sequence Run(TileManager& board);
  // Passes the last run made (for tests and the log).
  static inline int lastPasses = 0;
};
