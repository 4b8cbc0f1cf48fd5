/*
 * Links the cells of one rope by their board positions and puts the list in order. Each cell looks
 * for list members at its previous and next positions; a cell without a previous one makes the
 * rope an open chain, which is then walked from its head. If every cell has a previous one,
 * isCircle keeps its initial true and the list is sorted by position.
 */
#include "blocks/ObConnectionUnion.h"

#include <algorithm>
#include <set>

#include "blocks/ObConnection.h"
#include "board/Directions.h"
#include "board/GameTile.h"

void ObConnectionUnion::ConnectConnections() {
  for (auto& cr : connections) {
    ObConnection* c = cr.get();
    if (!c) continue;
    engine::Vector2Int at = c->connectionOnMatrix.matrix;
    engine::Vector2Int pre = at + DirectionOffset(c->preDirection), next = at + DirectionOffset(c->nextDirection);
    for (auto& dr : connections) {
      ObConnection* d = dr.get();
      // A cell with no direction looks for no neighbours, so it gets no previous link from this
      // loop.
      if (!d || c->preDirection == EDirection::NONE) continue;
      if (d->connectionOnMatrix.matrix == pre) c->SetPreConnection(d);
      if (d->connectionOnMatrix.matrix == next) c->SetNextConnection(d);
    }
  }
  ObConnection* head = nullptr;
  for (auto& cr : connections)
    if (ObConnection* c = cr.get(); c && !c->PreConnection()) {
      isCircle = false;
      // If several cells lack a previous link, the last one in the list becomes the head.
      head = c;
    }
  if (isCircle) {
    std::stable_sort(connections.begin(), connections.end(), [](const auto& a, const auto& b) {
      engine::Vector2Int ma = a->connectionOnMatrix.matrix, mb = b->connectionOnMatrix.matrix;
      // Larger x comes first, then smaller y: (2,0), (2,1), (1,3).
      return ma.x != mb.x ? ma.x > mb.x : ma.y < mb.y;
    });
    return;
  }
  // A malformed rope may lead back into itself behind its head: the walk stops at a cell already taken.
  std::vector<engine::Ref<ObConnection>> walk;
  std::set<ObConnection*> seen;
  // insert reports false for a cell seen before, which ends the walk.
  for (ObConnection* c = head; c && seen.insert(c).second; c = c->NextConnection()) walk.emplace_back(c);
  // Cells the walk did not reach drop out of the list here.
  connections = std::move(walk);
}
