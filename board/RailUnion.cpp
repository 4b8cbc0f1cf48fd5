/*
 * Joins loose rails into one walk and then shifts the blocks along it. ConnectRail links rails by
 * position, picks a start and records the walk; Moving follows that walk and does nothing until it
 * exists, so the rails must be added and connected first. Adding a rail later has no effect on
 * movement until ConnectRail runs again.
 */
#include "board/RailUnion.h"

#include <algorithm>
#include <unordered_set>

#include "blocks/GameBlock.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/Rail.h"
#include "core/EDepth.h"
#include "core/SoundManager.h"

using engine::Ref;
using engine::Vector2Int;

void RailUnion::AddRail(Rail* rail) {
  if (rail) rails.emplace_back(rail);
}

bool RailUnion::ConnectRail() {
  std::erase_if(rails, [](const Ref<Rail>& r) { return !r; });
  walk_.clear();
  closedWalk_ = false;
  if (rails.empty()) return true;
  isCircle = true;
  Rail* head = nullptr;
  int heads = 0;
  for (auto& rr : rails) {
    Rail* r = rr.get();
    Vector2Int at = r->railOnMatrix.matrix;
    Vector2Int pre = at + DirectionOffset(r->preDirection), next = at + DirectionOffset(r->nextDirection);
    r->SetPreRail(nullptr);
    r->SetNextRail(nullptr);
    for (auto& sr : rails) {
      Rail* s = sr.get();
      if (s->railOnMatrix.matrix == pre) r->SetPreRail(s);
      if (s->railOnMatrix.matrix == next) r->SetNextRail(s);
    }
    // A rail that nothing leads into makes this a chain and becomes its start. If several qualify,
    // the last one found is used and the result is reported as malformed.
    if (!r->PreRail()) {
      isCircle = false;
      head = r;
      ++heads;
    }
  }

  if (isCircle) {
    // A loop has no natural start, so one is fixed by position, whatever order the rails were
    // added in: largest x first, then smallest y. Of (1,0), (3,2) and (3,1) the start is (3,1).
    std::stable_sort(rails.begin(), rails.end(), [](const Ref<Rail>& a, const Ref<Rail>& b) {
      Vector2Int ma = a->railOnMatrix.matrix, mb = b->railOnMatrix.matrix;
      return ma.x != mb.x ? ma.x > mb.x : ma.y < mb.y;
    });
    head = rails.front().get();
  }

  // Stage data may link rails back into themselves: every walk stops at the first rail it has seen.
  std::unordered_set<Rail*> seen;
  for (Rail* r = head; r && seen.insert(r).second; r = r->NextRail()) walk_.emplace_back(r);
  Rail* last = walk_.back().get();
  closedWalk_ = isCircle && last->NextRail() == head;
  // A loop must close on its start and take in all its rails; a chain must have a single start and
  // a last rail that leads nowhere.
  bool wellFormed = heads <= 1 && (isCircle ? closedWalk_ && walk_.size() == rails.size() : !last->NextRail());
  // For a chain this also drops rails the walk did not reach.
  if (!isCircle) rails = walk_;
  power = rails.front()->railOnMatrix.property.power;
  return wellFormed;
}

void RailUnion::Moving() {
  if (walk_.empty()) return;
  if (SoundManager* sm = SoundManager::GetInstance()) sm->Play(sm->Gear);
  GameTile* start = walk_.front()->Tile();
  if (!start) return;
  Ref<GameBlock> normal(start->NormalBlock());
  Ref<GameBlock> top(start->GetTopBlockOrNull());
  for (size_t i = 0; i < walk_.size(); ++i) {
    Rail* rail = walk_[i].get();
    bool wrap = i + 1 == walk_.size();
    GameTile* target = wrap ? start : walk_[i + 1]->Tile();
    if (!rail || !target) return;
    bool passage = wrap && !closedWalk_;
    // The target's blocks are picked up before the carried ones are put down, then carried to the
    // next round. With a, b, c on a loop of three, b is lifted before a lands, c before b lands,
    // and c ends on the start cell.
    Ref<GameBlock> nextNormal(target->NormalBlock());
    Ref<GameBlock> nextTop(target->GetTopBlockOrNull());

    if (GameBlock* b = nextNormal.get()) target->RemoveBlock(b);
    if (GameBlock* b = normal.get()) {
      // The end of an open chain does not touch its start, so the normal block returns through a
      // tunnel, while a top block is simply moved.
      if (passage) {
        b->SetIsDropMoving(false);
        b->EnterTunnel(target, rail->NextDirection(), rail->NextDirection());
      } else {
        b->Drop(target);
      }
    }
    if (GameBlock* b = nextTop.get()) target->RemoveBlock(b);
    if (GameBlock* b = top.get()) b->Move(target);

    normal = nextNormal;
    top = nextTop;
  }
}
