// Judging a matched group by its shape: which blocks go, which special it makes and which block becomes it.
#include <algorithm>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

namespace {
// Runs are compared with a strict greater-than, so on a tie the direction listed first wins.
constexpr EDirection kOrder[] = {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN};

bool Vertical(EDirection d) { return d == EDirection::UP || d == EDirection::DOWN; }

// Walks a matched group from cell to neighbouring cell and measures its lines. It holds a
// reference to the group, so the vector must outlive it.
class Judge {
 public:
  explicit Judge(const std::vector<GameBlock*>& group) : g_(group), tm_(TileManager::GetInstance()) {}

  // The next member of the group along d from b, in the colour of the block the walk began with.
  GameBlock* Step(const GameBlock* b, EDirection d, EColor colour) const {
    GameTile* t = b ? b->Tile() : nullptr;
    GameTile* n = t ? t->GetConnectTileOrNull(d) : nullptr;
    // A line ends at the edge, outside the preview area and at a cell that cannot pop.
    if (!n || !(tm_ && tm_->IsPreViewTile(n)) || !n->IsPopAble()) return nullptr;
    GameBlock* m = n->NormalBlock();
    if (!m || m->Color() != colour || !InGroup(m)) return nullptr;
    GameTile* mt = m->Tile();
    // A block that can still fall has not settled, so it breaks the line even when its colour
    // fits.
    if (m->IsDropAble() && mt && mt->IsDropAble(mt->DropDirection())) return nullptr;
    return m;
  }
  GameBlock* Step(const GameBlock* b, EDirection d) const { return Step(b, d, b->Color()); }

  // 0 when there is no step at all; otherwise 1 plus the steps.
  int Run(const GameBlock* b, EDirection d) const {
    // Looks one way only: in a row of three the left end gives 3 to the right, while the middle
    // gives 2 each way. The bound on n ends the walk should the cell links ever form a loop.
    int n = 0;
    for (const GameBlock* c = Step(b, d); c && n <= static_cast<int>(g_.size()); c = Step(c, d, b->Color())) ++n;
    return n == 0 ? 0 : n + 1;
  }

  // Returns up to k blocks without b itself, and fewer when the line ends early, so callers check
  // the size of the joined result.
  std::vector<GameBlock*> Take(const GameBlock* b, EDirection d, int k) const {
    std::vector<GameBlock*> out;
    const GameBlock* c = b;
    while (static_cast<int>(out.size()) < k) {
      GameBlock* n = Step(c, d, b->Color());
      if (!n) break;
      out.push_back(n);
      c = n;
    }
    return out;
  }

  // A master under a jail would be hidden: the first plain or chameleon block not under one takes over.
  GameBlock* J(GameBlock* x) const {
    if (!UnderJail(x)) return x;
    for (GameBlock* b : g_)
      if ((b->ID() == EID::NORMAL || b->ID() == EID::CHAMELEON) && !UnderJail(b)) return b;
    // With no free block to take over, the jailed one stays the master.
    return x;
  }

  bool InGroup(const GameBlock* m) const { return std::find(g_.begin(), g_.end(), m) != g_.end(); }

 private:
  static bool UnderJail(const GameBlock* b) {
    GameTile* t = b ? b->Tile() : nullptr;
    GameBlock* top = t ? t->GetTopBlockOrNull() : nullptr;
    return top && top->ID() == EID::JAIL;
  }

  const std::vector<GameBlock*>& g_;
  TileManager* tm_;
};

// Puts b first and does not look for duplicates; the size checks rely on the parts running in
// different directions.
std::vector<GameBlock*> Join(GameBlock* b, std::initializer_list<std::vector<GameBlock*>> parts) {
  std::vector<GameBlock*> out{b};
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

ItemBlockList Candidate(EItem item, GameBlock* master, const std::vector<GameBlock*>& blocks) {
  ItemBlockList r;
  r.eItem = item;
  r.masterBlock = BlockHandle(master);
  r.removeBlocks.assign(blocks.begin(), blocks.end());
  return r;
}

// The bomb lies across its line: four blocks in a column make a horizontal bomb.
EItem LineBomb(EDirection along) { return Vertical(along) ? EItem::HORIZONTAL_BOMB : EItem::VERTICAL_BOMB; }
}  // namespace

std::vector<ItemBlockList> GameBlock::ItemCreateCheck(const std::vector<GameBlock*>& PopList) {
  const std::vector<GameBlock*>& G = PopList;
  std::vector<ItemBlockList> candidates;
  if (G.empty()) return {};
  const Judge j(G);

  // Three blocks are accepted as they are, with no master and no look at their shape.
  if (G.size() == 3) {
    candidates.push_back(Candidate(EItem::NONE, nullptr, G));
  } else if (G.size() == 4) {
    int best = 0;
    GameBlock* bestBlock = nullptr;
    EDirection bestDir = EDirection::NONE;
    for (GameBlock* b : G) {
      for (EDirection d : kOrder) {
        int r = j.Run(b, d);
        if (r > best) best = r, bestBlock = b, bestDir = d;
      }
      // Nothing in a group of four can beat a run of 4, so the search stops.
      if (best == 4) break;
    }
    if (best == 4) {
      // The master is one step in from the end where the run began: for columns 1 to 4 measured
      // from 1, it is the block in column 2.
      candidates.push_back(Candidate(LineBomb(bestDir), j.J(j.Step(bestBlock, bestDir)), G));
    } else if (best == 3) {
      // For an L of four only the straight three go and the odd block stays. A two-by-two square
      // has runs of 2 at best and gives no candidate.
      std::vector<GameBlock*> line = Join(bestBlock, {j.Take(bestBlock, bestDir, 2)});
      if (line.size() == 3) candidates.push_back(Candidate(EItem::NONE, j.J(bestBlock), line));
    }
  } else {
    // The first block's map gathers the longest run per direction for the whole group. Its old
    // content is cleared on the first turn of the loop, before anything is stored.
    GameBlock* first = G[0];
    // Needs a neighbour on all four sides; one missing side leaves the shape short of five blocks.
    auto plus = [&](GameBlock* b) {
      std::vector<GameBlock*> shape{b};
      for (EDirection d : kOrder) {
        GameBlock* s = j.Step(b, d);
        if (!s) break;
        shape.push_back(s);
      }
      if (shape.size() != 5) return false;
      candidates.push_back(Candidate(EItem::RHOMBUS_BOMB, j.J(b), shape));
      return true;
    };
    for (GameBlock* b : G) {
      b->directionMatchCounts.clear();
      int best = 0;
      EDirection bestDir = EDirection::NONE;
      for (EDirection d : kOrder) {
        int r = j.Run(b, d);
        if (r == 0) continue;
        auto it = first->directionMatchCounts.find(d);
        if (it == first->directionMatchCounts.end() || r > it->second) first->directionMatchCounts[d] = r;
        if (r > best) best = r, bestDir = d;
      }
      if (best >= 5) {
        // Takes exactly five blocks, so a sixth in the line is left out of this candidate.
        std::vector<GameBlock*> line = Join(b, {j.Take(b, bestDir, 4)});
        if (line.size() == 5) {
          candidates.push_back(Candidate(EItem::COLOR_BOMB, j.J(b), line));
          continue;
        }
      }
      if (best < 3) {
        plus(b);
        continue;
      }
      bool added = false;
      for (EDirection d : kOrder) {
        if (d == bestDir || !j.Step(b, d)) continue;
        // Two arms of two blocks meet in b. The arms may also lie opposite each other, so the
        // middle of a straight five lands here too; the colour bomb from its end block is chosen
        // first and rules this candidate out by overlap.
        std::vector<GameBlock*> l = Join(b, {j.Take(b, d, 2), j.Take(b, bestDir, 2)});
        if (l.size() == 5) {
          candidates.push_back(Candidate(EItem::RHOMBUS_BOMB, j.J(b), l));
          added = true;
        }
      }
      if (!added) added = plus(b);
      if (added) continue;

      const EDirection cross1 = Vertical(bestDir) ? EDirection::LEFT : EDirection::UP;
      const EDirection cross2 = Vertical(bestDir) ? EDirection::RIGHT : EDirection::DOWN;
      // A stem of two with one block on each side of b makes the T shape.
      std::vector<GameBlock*> t = Join(b, {j.Take(b, bestDir, 2)});
      if (GameBlock* s = j.Step(b, cross1)) t.push_back(s);
      if (GameBlock* s = j.Step(b, cross2)) t.push_back(s);
      if (t.size() == 5) {
        candidates.push_back(Candidate(EItem::X_BOMB, j.J(b), t));
        continue;
      }

      // The longest runs gathered so far decide whether a line of four is worth looking for.
      bool four = false;
      for (EDirection d : kOrder) {
        auto it = first->directionMatchCounts.find(d);
        if (it == first->directionMatchCounts.end() || it->second < 4) continue;
        // The gathered runs may come from other blocks, so the line is measured again from b and
        // must hold three more.
        std::vector<GameBlock*> l = Join(b, {j.Take(b, d, 3)});
        if (l.size() == 4) {
          candidates.push_back(Candidate(LineBomb(d), j.J(j.Step(b, bestDir)), l));
          four = true;
        }
      }
      if (four) continue;

      // Reached only when b gave no special: a plain line of three.
      std::vector<GameBlock*> three = Join(b, {j.Take(b, bestDir, 2)});
      if (three.size() == 3) candidates.push_back(Candidate(EItem::NONE, j.J(b), three));
    }
  }

  // Preference passes: each code in turn takes the first candidates that share no block with a chosen one.
  std::vector<ItemBlockList> chosen;
  auto overlaps = [&](const ItemBlockList& c) {
    for (const auto& r : chosen)
      for (const auto& b : c.removeBlocks)
        if (std::find(r.removeBlocks.begin(), r.removeBlocks.end(), b) != r.removeBlocks.end()) return true;
    return false;
  };
  // Plain matches come last, so they get only blocks that no chosen special uses. Candidates that
  // overlap a chosen one are dropped.
  for (EItem code : {EItem::COLOR_BOMB, EItem::RHOMBUS_BOMB, EItem::X_BOMB, EItem::VERTICAL_BOMB, EItem::HORIZONTAL_BOMB,
                     EItem::FISH, EItem::NONE}) {
    for (bool again = true; again;) {
      again = false;
      for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        if (it->eItem != code || overlaps(*it)) continue;
        chosen.push_back(std::move(*it));
        candidates.erase(it);
        again = true;
        // The erase invalidates the iterator, so the scan starts over; the loop ends once a pass
        // adds nothing.
        break;
      }
    }
  }
  return chosen;
}
