// Drop chains and gravity: the roads blocks fall along, the marking pass and the moving pass.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "blocks/GameBlock.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/io/Log.h"

using engine::Log;
using engine::Ref;
using engine::Vector2Int;

namespace {
constexpr size_t kMaxBackwardCells = 1000;

bool Contains(const std::vector<Ref<GameTile>>& road, const GameTile* t) {
  return std::any_of(road.begin(), road.end(), [t](const Ref<GameTile>& r) { return r.get() == t; });
}

std::string CellText(Vector2Int m) { return "(" + std::to_string(m.x) + ", " + std::to_string(m.y) + ")"; }

EDirection SideDropDirection(EDirection drop, EDirection side) {
  bool left = side == EDirection::LEFT;
  switch (drop) {
    case EDirection::UP: return left ? EDirection::UP_RIGHT : EDirection::UP_LEFT;
    case EDirection::LEFT: return left ? EDirection::UP_LEFT : EDirection::DOWN_LEFT;
    case EDirection::RIGHT: return left ? EDirection::DOWN_RIGHT : EDirection::UP_RIGHT;
    default: return left ? EDirection::DOWN_LEFT : EDirection::DOWN_RIGHT;
  }
}
}  // namespace

inline GameTile* TileManager::Downstream(const GameTile* t) const {
  return chainBuild_ != 0 && t->chainBuild == chainBuild_ ? t->chainNext.get() : nullptr;
}

inline GameTile* TileManager::Upstream(const GameTile* t) const {
  return chainBuild_ != 0 && t->chainBuild == chainBuild_ ? t->chainPrevious.get() : nullptr;
}

GameTile* TileManager::LandingBeyondLadders(GameTile* target) const {
  // A ring of ladders (bad stage data) never ends in a cell; it counts as no way at all.
  for (size_t steps = 0; target && target->TileKind() == ETileKind::LADDER; ++steps) {
    if (steps > tileDictionary.size()) {
      // Named by its first cell in reading order, so that each ring is reported once.
      Vector2Int first = target->Matrix();
      GameTile* c = target->GetConnectTileOrNull(target->DropDirection());
      for (size_t n = 0; c && c != target && n <= tileDictionary.size(); ++n) {
        Vector2Int m = c->Matrix();
        if (m.y < first.y || (m.y == first.y && m.x < first.x)) first = m;
        c = c->GetConnectTileOrNull(c->DropDirection());
      }
      Log::Once("ladder-ring:" + CellText(first), engine::LogLevel::Warning,
                "TileManager: the ladders at " + CellText(first) + " lead round in a ring");
      return nullptr;
    }
    target = target->GetConnectTileOrNull(target->DropDirection());
  }
  return target;
}

void TileManager::ConnectEndToStartTile() {
  std::unordered_set<const GameTile*> visited;
  for (const auto& startRef : startTiles) {
    GameTile* t = startRef.get();
    if (!t) continue;
    std::vector<Ref<GameTile>> road;
    while (true) {
      if (!Contains(road, t)) road.emplace_back(t);
      visited.insert(t);
      if (t->TileKind() == ETileKind::END) break;
      GameTile* next = t->ExitTile();
      if (!next) next = LandingBeyondLadders(t->GetConnectTileOrNull(t->DropDirection()));
      if (!next || next->TileKind() == ETileKind::VOID || visited.count(next)) break;
      t = next;
    }
    std::reverse(road.begin(), road.end());
    endToStartTiles.push_back(std::move(road));
  }

  for (const auto& endRef : endTiles) {
    GameTile* t = endRef.get();
    if (!t || IsExistEndToStartTile(t)) continue;
    std::vector<Ref<GameTile>> road;
    while (t && road.size() < kMaxBackwardCells) {
      if (Contains(road, t)) {
        // Cells that fall into one another in a ring: the road stops where it comes round.
        Log::Once("drop-ring:" + CellText(t->Matrix()), engine::LogLevel::Warning,
                  "TileManager: the cells at " + CellText(t->Matrix()) + " fall into one another in a ring");
        break;
      }
      road.emplace_back(t);
      if (GameTile* entrance = t->EntranceTile()) {
        t = entrance->ExitTile() == t ? entrance : nullptr;
        continue;
      }
      GameTile* p = IsStraightDirection(t->DropDirection()) ? t->GetConnectTileOrNull(t->ReverseDirection()) : nullptr;
      GameTile* below = p ? p->GetConnectTileOrNull(p->DropDirection()) : nullptr;
      t = below && below->Matrix() == t->Matrix() ? p : nullptr;
    }
    endToStartTiles.push_back(std::move(road));
  }
  IndexChains();
}

bool TileManager::IsExistEndToStartTile(const GameTile* tile) const {
  for (const auto& chain : endToStartTiles)
    if (Contains(chain, tile)) return true;
  return false;
}

GameTile* TileManager::GetPreviousTileOrNull(const GameTile* tile) const {
  // Chains added by hand (tests, tools) are stamped when first asked for.
  if (endToStartTiles.size() != indexedChains_) IndexChains();
  if (!tile || chainBuild_ == 0 || tile->chainBuild != chainBuild_) return nullptr;
  return tile->chainPrevious.get();
}

void TileManager::IndexChains() const {
  DropState::LayoutChanged();
  chainBuild_ = ++chainBuilds_;
  if (chainBuild_ == 0) chainBuild_ = ++chainBuilds_;   // 0 means "no chains"
  chainCells_ = 0;
  indexedChains_ = endToStartTiles.size();
  for (size_t c = 0; c < endToStartTiles.size(); ++c) {
    for (size_t i = 0; i < endToStartTiles[c].size(); ++i) {
      const auto& road = endToStartTiles[c];
      GameTile* t = road[i].get();
      if (!t || t->chainBuild == chainBuild_) continue;
      t->chainBuild = chainBuild_;
      t->chainNumber = static_cast<uint32_t>(c);
      t->chainIndex = static_cast<uint32_t>(i);
      t->chainCell = static_cast<uint32_t>(chainCells_++);
      t->chainNext = i > 0 ? road[i - 1] : Ref<GameTile>();
      t->chainPrevious = i + 1 < road.size() ? road[i + 1] : Ref<GameTile>();
    }
  }
}

TileManager::QuietDrop TileManager::QuietDropNow() const {
  const TileManager* w = Singleton<TileManager>::GetInstance();
  QuietDrop q;
  q.state = DropState::value;
  q.walls = w;
  q.cells = tileDictionary.size();
  q.horizontal = w ? w->barricadesHorizontalObjs.size() : 0;
  q.vertical = w ? w->barricadesVerticalObjs.size() : 0;
  q.ownHorizontal = barricadesHorizontalObjs.size();
  q.ownVertical = barricadesVerticalObjs.size();
  return q;
}

bool TileManager::DropCheck() {
  if (endToStartTiles.size() != indexedChains_) IndexChains();
  const QuietDrop now = QuietDropNow();
  const bool quiet = now == quietDrop_;
  if (quiet && !proveQuietDrop) return false;
  // The side passes read only the board and write only when they flag: on a board where they last found
  // nothing (often the last check's second pair, just before) they would find nothing again.
  const bool sideQuiet = now == sideQuiet_;
  bool a = false;
  if (!sideQuiet || proveQuietDrop) a = CheckSideDrops();
  bool b = CheckDrop();
  // When the first pair and the straight pass changed nothing, the second pair would find just what the
  // first found: nothing.
  const bool same = !a && DropState::value == now.state;
  bool c = false;
  if (!same || proveQuietDrop) {
    c = CheckSideDrops();
  }
  sideQuiet_ = c ? QuietDrop{} : QuietDropNow();
  const bool flagged = a || b || c;
  if ((quiet && flagged) || (same && c) || (sideQuiet && a))
    Log::Error("TileManager: a drop check skipped on a board that had not changed would have flagged a fall");
  // Nothing flagged means nothing was set, so the count still reads as when the check began.
  quietDrop_ = flagged ? QuietDrop{} : now;
  return flagged;
}

GameTile* TileManager::StraightTarget(const GameTile* cell) const {
  GameTile* target = cell->ExitTile();
  if (!target) target = GetConnectedTileOrNull(cell->Matrix(), cell->DropDirection());
  return LandingBeyondLadders(target);
}

const std::vector<TileManager::DropPlace>& TileManager::DropPlaces() {
  size_t places = 0;
  for (const auto& chain : endToStartTiles) places += chain.size();
  const DropPlacesKey key{chainBuild_, DropState::layout, tileDictionary.size(), endToStartTiles.size(), places};
  if (key == dropPlacesKey_ && !proveSideWalk) return dropPlaces_;
  std::vector<DropPlace> fresh;
  for (const auto& chain : endToStartTiles)
    for (size_t i = 1; i < chain.size(); ++i)
      if (GameTile* cell = chain[i].get()) fresh.push_back(DropPlace{cell, StraightTarget(cell)});
  if (key == dropPlacesKey_ && fresh != dropPlaces_)
    Log::Error("TileManager: the kept cells of the straight pass differ from the chains");
  dropPlaces_ = std::move(fresh);
  dropPlacesKey_ = key;
  return dropPlaces_;
}

bool TileManager::CheckDrop() {
  if (endToStartTiles.size() != indexedChains_) IndexChains();
  bool flagged = false;
  // Both tests only read, and the landing seldom takes a piece, so it is asked first.
  for (const DropPlace& p : DropPlaces()) {
    if (!p.target || !p.target->IsDroppedAble() || !p.cell->IsDropAble(p.cell->DropDirection())) continue;
    p.cell->NormalBlock()->IsDropped = true;
    flagged = true;
  }
  return flagged;
}

bool TileManager::HoleFurtherDown(GameTile* from, std::vector<uint8_t>& known) const {
  // The walk down from a cell ends in a hole, a cell that holds its piece, or the chain's end. Its answer
  // is kept for every cell it passes, so one pass walks each chain once instead of once per cell.
  enum : uint8_t { kUnknown, kWalking, kNo, kYes };
  GameTile* c = from;
  uint8_t answer = kNo;
  std::vector<GameTile*>& path = walkPath_;
  path.clear();
  while (c) {
    uint8_t& mark = known[c->chainCell];
    if (mark == kYes || mark == kNo) {
      answer = mark;
      break;
    }
    if (mark == kWalking) break;   // a ring of cells that all pass their piece on: no hole (as the bound gave)
    if (c->IsDroppedAble()) {
      answer = kYes;
      break;
    }
    if (!c->IsDropAble(EDirection::NONE)) break;
    mark = kWalking;
    path.push_back(c);
    c = Downstream(c);
  }
  for (GameTile* t : path) known[t->chainCell] = answer;
  return answer == kYes;
}

bool TileManager::HoleBelow(GameTile* cell, std::vector<uint8_t>& known, bool remember) const {
  // The chains were stamped at the pass's start, so the next cell is read straight off the cell.
  GameTile* next = Downstream(cell);
  if (remember) return HoleFurtherDown(next, known);
  const size_t bound = tileDictionary.size();
  size_t steps = 0;
  for (GameTile* c = next; c && steps <= bound; c = Downstream(c), ++steps) {
    if (c->IsDroppedAble()) return true;
    if (!c->IsDropAble(EDirection::NONE)) return false;
  }
  return false;
}

bool TileManager::CheckDirectionDrop(EDirection side) { return SidePass(side, SidePlace{}, nullptr); }

bool TileManager::CheckSideDrops() {
  // The right pass runs only when the left one flagged nothing, so it reads the board the left one read:
  // one walk asks both sides, notes where the right pass would flag first, and the right pass starts there.
  SidePlace right;
  if (SidePass(EDirection::LEFT, SidePlace{}, &right)) return true;
  return right.found && SidePass(EDirection::RIGHT, right, nullptr);
}

GameTile* TileManager::SlideTarget(GameTile* cell, EDirection side, EDirection& direction, std::vector<uint8_t>& known,
                                  bool remember, int& hole) const {
  // The side cell seldom takes a piece, so it is asked first.
  direction = SideDropDirection(cell->DropDirection(), side);
  GameTile* target = cell->GetConnectTileOrNull(direction);
  if (!target || !target->IsDroppedAble()) return nullptr;
  if (hole < 0) hole = HoleBelow(cell, known, remember) ? 1 : 0;
  if (hole == 1 || !CheckNotBlockState(target, cell, side)) return nullptr;
  return target;
}

const std::vector<uint64_t>& TileManager::SideCandidates() {
  if (sideBuild_ != chainBuild_ || sideLayout_ != DropState::layout) {
    sideBuild_ = chainBuild_;
    sideLayout_ = DropState::layout;
    sideExact_ = true;
    sideCells_.assign(chainCells_, SideCell{nullptr, 0, 0});
    for (size_t c = 0; c < endToStartTiles.size(); ++c)
      for (size_t i = 0; i < endToStartTiles[c].size(); ++i) {
        GameTile* t = endToStartTiles[c][i].get();
        if (!t) continue;
        // A cell stamped by another build is walked but not numbered here: only the full walk sees it.
        if (chainBuild_ == 0 || t->chainBuild != chainBuild_ || t->chainCell >= sideCells_.size()) sideExact_ = false;
        else if (t->chainNumber == c && t->chainIndex == i)
          sideCells_[t->chainCell] = SideCell{t, static_cast<uint32_t>(c), static_cast<uint32_t>(i)};
      }
    std::unordered_map<const GameTile*, size_t> takerOf;
    std::vector<std::vector<uint32_t>> feeders;
    sideTakers_.clear();
    for (uint32_t k = 0; k < sideCells_.size(); ++k) {
      GameTile* cell = sideCells_[k].cell;
      if (!cell) continue;
      for (EDirection side : {EDirection::LEFT, EDirection::RIGHT}) {
        GameTile* target = cell->GetConnectTileOrNull(SideDropDirection(cell->DropDirection(), side));
        if (!target) continue;
        auto [it, added] = takerOf.try_emplace(target, sideTakers_.size());
        if (added) {
          sideTakers_.push_back(SideTaker{target, 0, 0});
          feeders.emplace_back();
        }
        std::vector<uint32_t>& into = feeders[it->second];
        if (into.empty() || into.back() != k) into.push_back(k);
      }
    }
    sideFeeders_.clear();
    for (size_t n = 0; n < sideTakers_.size(); ++n) {
      sideTakers_[n].first = static_cast<uint32_t>(sideFeeders_.size());
      sideTakers_[n].count = static_cast<uint32_t>(feeders[n].size());
      sideFeeders_.insert(sideFeeders_.end(), feeders[n].begin(), feeders[n].end());
    }
  }
  // One bit per chained cell: set bits read in order are the cells in walk order, each once.
  std::vector<uint64_t>& found = sideFound_;
  found.assign((sideCells_.size() + 63) / 64, 0);
  for (const SideTaker& t : sideTakers_)
    if (t.cell->IsDroppedAble())
      for (uint32_t n = t.first; n < t.first + t.count; ++n) found[sideFeeders_[n] / 64] |= uint64_t{1} << (sideFeeders_[n] % 64);
  return found;
}

bool TileManager::SidePass(EDirection side, SidePlace from, SidePlace* other) {
  const EDirection otherSide = side == EDirection::LEFT ? EDirection::RIGHT : EDirection::LEFT;
  bool flagged = false;
  // Every walk over chained cells ends within the bound unless it goes round a ring; boards with more
  // chained cells than that keep the plain walk, so the bound cuts them off as before.
  if (endToStartTiles.size() != indexedChains_) IndexChains();
  const bool remember = chainCells_ <= tileDictionary.size() + 1;
  std::vector<uint8_t>& known = walkKnown_;
  known.assign(remember ? chainCells_ : 0, 0);
  // One place of the walk. Every test before the flags only reads.
  auto visit = [&](GameTile* cell, size_t c, size_t i) {
    if (!cell || !cell->IsDropAble(EDirection::NONE)) return false;
    int hole = -1;
    EDirection d;
    if (GameTile* target = SlideTarget(cell, side, d, known, remember, hole)) {
      cell->SideDropDirection = d;
      cell->IsSideDrop = true;
      cell->NormalBlock()->IsDropped = true;
      target->IsDroppedBlock = true;
      flagged = true;
      // The flagged cell now takes a piece, and a tunnel feeding it may now pass one on: walk again.
      std::fill(known.begin(), known.end(), 0);
      return true;
    }
    if (other && !flagged && !other->found && SlideTarget(cell, otherSide, d, known, remember, hole))
      *other = SidePlace{c, i, true};
    return false;
  };
  SidePlace start = from;
  if (from.chain == 0 && from.cell == 0) {
    const std::vector<uint64_t>& candidates = SideCandidates();
    if (sideExact_) {
      // The walk's first places up to its first slide, read off the board as it stands.
      SidePlace first, firstOther;
      if (proveSideWalk) {
        for (size_t c = 0; c < endToStartTiles.size() && !first.found; ++c)
          for (size_t i = 0; i < endToStartTiles[c].size() && !first.found; ++i) {
            GameTile* cell = endToStartTiles[c][i].get();
            if (!cell || !cell->IsDropAble(EDirection::NONE)) continue;
            int hole = -1;
            EDirection d;
            if (SlideTarget(cell, side, d, known, remember, hole)) first = SidePlace{c, i, true};
            else if (other && !firstOther.found && SlideTarget(cell, otherSide, d, known, remember, hole))
              firstOther = SidePlace{c, i, true};
          }
      }
      SidePlace hit;
      for (size_t w = 0; w < candidates.size() && !hit.found; ++w)
        for (uint64_t bits = candidates[w]; bits != 0; bits &= bits - 1) {
          const SideCell& at = sideCells_[w * 64 + static_cast<size_t>(std::countr_zero(bits))];
          if (visit(at.cell, at.chain, at.index)) {
            hit = SidePlace{at.chain, at.index, true};
            break;
          }
        }
      if (proveSideWalk) {
        auto same = [](const SidePlace& a, const SidePlace& b) {
          return a.found == b.found && (!a.found || (a.chain == b.chain && a.cell == b.cell));
        };
        if (!same(first, hit) || (other && !hit.found && !same(firstOther, *other)))
          Log::Error("TileManager: a side pass found its first slide elsewhere than the full walk");
      }
      if (!hit.found) return false;
      start = SidePlace{hit.chain, hit.cell + 1};
    }
  }
  for (size_t c = start.chain; c < endToStartTiles.size(); ++c) {
    const auto& chain = endToStartTiles[c];
    for (size_t i = c == start.chain ? start.cell : 0; i < chain.size(); ++i) visit(chain[i].get(), c, i);
  }
  return flagged;
}

bool TileManager::CheckNotBlockState(GameTile* target, GameTile* basic, EDirection side) const {
  if (!target || !basic || !target->IsDroppedAble() || target->TileKind() == ETileKind::START) return false;
  if (endToStartTiles.size() != indexedChains_) IndexChains();
  GameTile* above = Upstream(target);
  if (!above) return true;
  // The walls below only ever say no; so does a piece above the target that can still fall there, and it is
  // the usual answer, so it is asked first.
  const ETileKind aboveKind = above->TileKind();
  if (aboveKind != ETileKind::VOID && aboveKind != ETileKind::START && above->IsDropAble(above->DropDirection()))
    return false;
  if (GameTile* below = Downstream(basic)) {
    if (CheckBarricade(basic->Matrix(), side) && CheckBarricade(below->Matrix(), side)) return false;
    if (CheckBarricade(above->Matrix(), above->DropDirection()) && CheckBarricade(below->Matrix(), side)) return false;
  }
  if (aboveKind == ETileKind::VOID) return true;
  bool basicDropWall = CheckBarricade(basic->Matrix(), basic->DropDirection());
  if (basicDropWall && CheckBarricade(above->Matrix(), above->DropDirection())) return false;
  if (basicDropWall && CheckBarricade(basic->Matrix(), side)) return false;

  // Up the target's own road: a block that can still fall there has the first claim on the target.
  GameTile* c = above;
  for (size_t steps = 0; c && steps <= tileDictionary.size(); ++steps) {
    if (c->TileKind() == ETileKind::START) break;
    if (c->IsDropAble(c->DropDirection())) return false;
    if (c->NormalBlock()) return true;
    c = Upstream(c);
  }
  if (!c || c->TileKind() != ETileKind::START) return true;
  GameBlock* held = c->NormalBlock();
  if (held && (!held->IsDropAble() || !c->IsDropAble(EDirection::NONE))) return true;
  if (GameBlock* top = c->GetTopBlockOrNull()) return !top->Property().moveProperty.AnotherDrop;
  return false;   // refill will feed the target from the START cell
}

void TileManager::Drop() {
  if (endToStartTiles.size() != indexedChains_) IndexChains();
  // The cells in the order the waves from the END cells up the chains reach them: it changes only with the
  // chains and the cells. Taken while it runs, so a nested call would make its own.
  const DropOrderKey key{chainBuild_, DropState::layout, endTiles.size(), tileDictionary.size()};
  std::vector<GameTile*> order = std::move(dropOrder_);
  const bool fresh = dropOrderKey_ == key;
  dropOrderKey_ = DropOrderKey{};
  if (!fresh) {
    order.clear();
    std::vector<GameTile*> wave = std::move(dropWave_), next = std::move(dropNext_);
    wave.clear();
    for (const auto& r : endTiles)
      if (GameTile* t = r.get()) wave.push_back(t);
    // Roads hold no cell twice, so the waves end; the bound only guards against bad chains.
    for (size_t n = 0; !wave.empty() && n <= tileDictionary.size(); ++n) {
      next.clear();
      for (GameTile* t : wave) {
        order.push_back(t);
        if (GameTile* up = Upstream(t)) next.push_back(up);
      }
      wave.swap(next);
    }
    dropWave_ = std::move(wave);
    dropNext_ = std::move(next);
  }
  // Most cells hold a piece that cannot go on; GameTile::Drop asks just this first.
  for (GameTile* t : order)
    if (t->IsSideDrop || t->IsDropAble(t->DropDirection())) t->Drop();
  dropOrder_ = std::move(order);
  dropOrderKey_ = key;
}
