// Joining the rope cells into ropes, one per order number.
#include <algorithm>
#include <vector>

#include "blocks/ObConnection.h"
#include "blocks/ObConnectionUnion.h"
#include "board/TileManager.h"
#include "engine/core/GameObject.h"

// Gathers the distinct order numbers as they first turn up, then builds one union for each: cells
// of orders 2, 1, 2 give union 2 with two cells, then union 1 with one.
void TileManager::SetConnectionUnions() {
  std::vector<int> orders;
  for (const auto& r : connections)
    if (ObConnection* c = r.get(); c && std::find(orders.begin(), orders.end(), c->Property().order) == orders.end())
      orders.push_back(c->Property().order);
  for (int order : orders) {
    auto& u = engine::CreateObject("ConnectionUnion", &transform()).AddComponent<ObConnectionUnion>();
    u.Order = order;
    for (const auto& r : connections)
      if (ObConnection* c = r.get(); c && c->Property().order == order) u.AddConnection(c);
    u.ConnectConnections();
    connectionUnions.emplace_back(&u);
  }
  // A loop of its own, so that every rope is joined before the first cell wraps up.
  for (const auto& r : connections)
    if (ObConnection* c = r.get()) c->WrapUpConnection();
}
