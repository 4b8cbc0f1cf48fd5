// The gravity hint: a trail of arrows from every start cell along the drop chains, one cell per 0.15 s.
#include <memory>
#include <unordered_set>

#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "engine/io/Log.h"

using engine::Log;
using engine::Ref;

void TileManager::ShowGravity() { StartSequence(CreateGravityCoroutine()); }

engine::Sequence TileManager::CreateGravityCoroutine() {
  // Each start cell's path keeps the cells it has passed: stage data whose holes lead back into the road
  // would otherwise send the trail round for ever.
  struct Path {
    Ref<GameTile> cell;
    std::shared_ptr<std::unordered_set<const GameTile*>> seen;
  };
  auto looped = [] {
    Log::Once("gravity-hint-loop", engine::LogLevel::Warning,
              "TileManager: a drop road leads back into itself; the gravity hint stops there");
  };
  std::vector<Path> front;
  for (auto& s : startTiles) front.push_back({s, std::make_shared<std::unordered_set<const GameTile*>>()});
  for (;;) {
    std::vector<Path> taken;
    taken.swap(front);
    for (Path& p : taken) {
      GameTile* cell = p.cell.get();
      if (!cell) continue;
      p.seen->insert(cell);
      DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
      if (engine::GameObject* arrow = pool ? pool->GetObjectForType("GravityObj", true) : nullptr) {
        arrow->transform().SetLocalPosition(cell->GetPosition());
        float turn = -1;
        switch (cell->DropDirection()) {
          case EDirection::DOWN: turn = 0; break;
          case EDirection::RIGHT: turn = 90; break;
          case EDirection::UP: turn = 180; break;
          case EDirection::LEFT: turn = 270; break;
          default: break;
        }
        if (turn >= 0) arrow->transform().SetLocalEulerAngles({0, 0, turn});
      }
      GameTile* next = GetNextTileOrNull(cell);
      while (next && next->TileKind() == ETileKind::VOID) {
        if (!p.seen->insert(next).second) {
          looped();
          next = nullptr;
          break;
        }
        next = GetConnectedTileOrNull(next->Matrix(), next->DropDirection());
      }
      if (next && p.seen->count(next)) {
        looped();
        next = nullptr;
      }
      if (next) front.push_back({Ref<GameTile>(next), p.seen});
    }
    bool last = front.empty();
    co_await engine::WaitSeconds{0.15f};
    if (last) break;
  }
}
