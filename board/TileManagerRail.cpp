// Rails and gears: joining the rails into unions at build, and their turn in the obstacle phase.
#include <algorithm>
#include <set>
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/Gear.h"
#include "board/Rail.h"
#include "board/RailUnion.h"
#include "board/TileManager.h"
#include "core/SoundManager.h"
#include "engine/io/Log.h"

using engine::Log;
using engine::Ref;

// Rebuilds the unions from scratch in three steps: filter the rails, collect the distinct order
// numbers, then build one union for each number.
void TileManager::SetRailUnion() {
  railUnions.clear();
  // A rail without a track shape, or a second rail on a railed cell, would send a walk astray.
  std::vector<Rail*> usable;
  std::set<engine::Vector2Int> railed;
  for (auto& r : rails) {
    Rail* rail = r.get();
    if (!rail) continue;
    const RailOnMatrix& m = rail->RailProperty();
    if (!rail->HasShape()) {
      Log::Warning("TileManager: the rail at (" + std::to_string(m.matrix.x) + ", " + std::to_string(m.matrix.y) +
                   ") has no track shape " + std::to_string(m.property.railKind) + "; it does not move");
      continue;
    }
    // The shape test comes first, so a shapeless rail does not claim its cell and a later rail
    // with a shape can still use it.
    if (!railed.insert(m.matrix).second) {
      Log::Warning("TileManager: a second rail at (" + std::to_string(m.matrix.x) + ", " + std::to_string(m.matrix.y) +
                   ") is ignored");
      continue;
    }
    usable.push_back(rail);
  }
  // Kept in order of first appearance, not sorted: rails numbered 2, 1, 2 give union 2 and then
  // union 1, and MovingRailCoroutine moves them in that sequence.
  std::vector<int> orders;
  for (Rail* rail : usable) {
    int o = rail->RailProperty().property.order;
    if (std::find(orders.begin(), orders.end(), o) == orders.end()) orders.push_back(o);
  }
  for (int o : orders) {
    auto u = std::make_shared<RailUnion>();
    u->Setting(o);
    for (Rail* rail : usable)
      if (rail->RailProperty().property.order == o) u->AddRail(rail);
    // A failed connection is only logged; the union is still added and takes its turn.
    if (!u->ConnectRail())
      Log::Warning("TileManager: rail union " + std::to_string(o) +
                   " is neither one chain nor one loop; it moves along its walk from the start rail");
    railUnions.push_back(std::move(u));
  }
}

bool TileManager::MovingRail() {
  // Cleared before the sequence starts, because the sequence itself sets the flag to report the
  // end.
  IsRailEnd = false;
  StartSequence(MovingRailCoroutine());
  return !railUnions.empty();
}

engine::Sequence TileManager::MovingRailCoroutine() {
  // With no unions the end is reported without waiting out the opening pause.
  if (railUnions.empty()) IsRailEnd = true;
  co_await engine::WaitSeconds{0.3f};
  if (!railUnions.empty())
    if (SoundManager* sm = SoundManager::GetInstance()) sm->Play(sm->RailActive);
  // A copy: the board may be torn down while the turn waits.
  std::vector<std::shared_ptr<RailUnion>> unions = railUnions;
  for (auto& u : unions) {
    // Unions move one after another, Power() steps each. A single union with power 2 takes at
    // least 0.3 + 2 * 0.2 + 0.1 = 0.8 s, plus the time its blocks need to move.
    for (int i = 0; i < u->Power(); ++i) {
      u->Moving();
      co_await engine::WaitUntil([] {
        BlockManager* bm = BlockManager::GetInstance();
        // A missing BlockManager counts as finished, so the sequence cannot hang here.
        return !bm || bm->IsMovingEnd();
      });
      co_await engine::WaitSeconds{0.2f};
    }
    co_await engine::WaitSeconds{0.1f};
  }
  IsRailEnd = true;
}

void TileManager::MovingGear() {
  // Gears report through the same flag as rails, so whoever waits on it cannot tell the two turns
  // apart.
  IsRailEnd = false;
  StartSequence(MovingGearCoroutine());
}

engine::Sequence TileManager::MovingGearCoroutine() {
  bool any = std::any_of(gears.begin(), gears.end(), [](const Ref<Gear>& g) { return static_cast<bool>(g); });
  if (any)
    if (SoundManager* sm = SoundManager::GetInstance()) sm->Play(sm->GearActive);
  std::vector<Ref<Gear>> list = gears;
  // All gears turn together and share one fixed 0.2 s pause, unlike rails, which wait for the
  // blocks of each step.
  for (auto& g : list)
    if (Gear* gear = g.get()) gear->Moving();
  co_await engine::WaitSeconds{0.2f};
  IsRailEnd = true;
}
