// Match detection: same-coloured groups that hold a straight run of three are queued in popList.
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/io/Log.h"

namespace {
constexpr EDirection kLookOrder[] = {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN};

// One search asks the same cells again and again (every seed, every neighbour, every run), and nothing it
// reads changes while it runs: it only marks pieces. So each cell's answers are worked out once per search
// and kept on the cell, under the search's number.
uint64_t searchNumber = 0;

enum : uint8_t { kPopAble = 1, kRelease = 2, kDroppedAble = 4, kFalls = 8, kOpen = 16, kNormal = 32, kSide = 64 };
// What a group member's neighbour cell is to the group (the questions in the order the group asks them).
enum : uint8_t { kPass = 0, kStop = 1, kJoinable = 2 };
constexpr uint32_t kNeverEnds = UINT32_MAX;
}  // namespace

struct BlockManager::PopSearch {
  const TileManager* tm;
  bool wholeBoard;
  uint64_t number;
  std::vector<const GameTile*>& path;
  // Nothing the search does moves the window or changes the board's size, so both are read once.
  engine::Vector2Int corner{};
  size_t stepBound = 0;

  PopSearch(const TileManager* m, bool whole, uint64_t n, std::vector<const GameTile*>& p)
      : tm(m), wholeBoard(whole), number(n), path(p) {
    if (tm) {
      corner = tm->preViewMap_leftTopTile_matrix;
      stepBound = tm->tileDictionary.size() + 1;
    }
  }

  bool Known(const GameTile* t, uint8_t bit) const { return t->popSearch == number && (t->popKnown & bit); }
  void Slot(const GameTile* t) const {
    if (t->popSearch != number) {
      t->popSearch = number;
      t->popKnown = t->popValue = 0;
      t->popOnWalk = false;
    }
  }
  bool Put(const GameTile* t, uint8_t bit, bool v) const {
    Slot(t);
    t->popKnown |= bit;
    if (v) t->popValue |= bit;
    return v;
  }
  bool Ask(const GameTile* t, uint8_t bit) const { return t->popValue & bit; }

  bool PopAble(const GameTile* t) const { return Known(t, kPopAble) ? Ask(t, kPopAble) : Put(t, kPopAble, t->IsPopAble()); }
  bool Release(const GameTile* t) const {
    return Known(t, kRelease) ? Ask(t, kRelease) : Put(t, kRelease, t->IsDropAble(t->DropDirection()));
  }
  bool DroppedAble(const GameTile* t) const {
    return Known(t, kDroppedAble) ? Ask(t, kDroppedAble) : Put(t, kDroppedAble, t->IsDroppedAble());
  }

  // TileManager::IsPreViewTile, with the corner read once.
  bool InWindow(const GameTile* t) const {
    if (wholeBoard) return true;
    if (!tm) return false;
    const engine::Vector2Int m = t->Matrix();
    return m.x >= corner.x && m.x <= corner.x + 8 && m.y >= corner.y && m.y <= corner.y + 8;
  }
  bool Open(const GameTile* t) const {
    if (!t) return false;
    if (Known(t, kOpen)) return Ask(t, kOpen);
    return Put(t, kOpen, InWindow(t) && PopAble(t));
  }
  GameBlock* Normal(const GameTile* t) const {
    if (!Known(t, kNormal)) {
      GameBlock* b = t->NormalBlock();
      Put(t, kNormal, false);
      t->popNormal = b;
    }
    return t->popNormal;
  }

  // A neighbour cell as a group member sees it: passed over, the end of this member's look (its piece still
  // falls), or a piece that joins when its colour matches. Nothing here depends on the group.
  uint8_t Side(const GameTile* n) const {
    if (!n) return kPass;
    if (Known(n, kSide)) return n->popSide;
    uint8_t k = kPass;
    if (Open(n)) {
      const GameBlock* nb = Normal(n);
      const GameTile* at = nb ? nb->Tile() : nullptr;
      if (!nb || nb->IsCombine) k = kPass;
      else if (StillFalling(nb, at)) k = kStop;
      else if (nb->ID() == EID::COLOR_BOMB || WouldDrop(nb, at)) k = kPass;
      else k = kJoinable;
    }
    Put(n, kSide, false);
    n->popSide = k;
    return k;
  }

  // GameBlock::IsDropAbleMaybe: the walk down the chain from the piece's cell. Each cell keeps where its walk
  // ends and after how many steps, so a column is walked once; the walk's step bound is kept as it was.
  bool StillFalling(const GameBlock* b) const { return StillFalling(b, b->Tile()); }
  // The same with the piece's cell already read (nothing in a search moves a piece).
  bool StillFalling(const GameBlock* b, const GameTile* c) const {
    if (!b->Property().moveProperty.Drop || !c || !tm) return false;   // GameBlock::IsDropAble
    if (!Known(c, kFalls)) {
      // Most cells hold a piece that stays put: the walk would end at once with "no", whatever lies below.
      if (!Release(c)) {
        Settle(c, false, 1);
        return false;
      }
      Walk(c);
    }
    return Ask(c, kFalls) && c->popFallSteps <= stepBound;
  }
  bool WouldDrop(const GameBlock* b) const { return WouldDrop(b, b->Tile()); }
  bool WouldDrop(const GameBlock* b, const GameTile* t) const { return b->Property().moveProperty.Drop && t && Release(t); }

 private:
  void Settle(const GameTile* t, bool falls, uint32_t steps) const {
    Put(t, kFalls, falls);
    t->popFallSteps = steps;
  }
  void Walk(const GameTile* c) const {
    if (Known(c, kFalls)) return;
    // The cells of this walk are marked: coming back to one means a ring, a walk that never ends (the bound says no).
    path.clear();
    bool falls = false;
    uint32_t steps = 0;
    for (const GameTile* x = c;;) {
      if (Known(x, kFalls)) {
        falls = Ask(x, kFalls);
        steps = x->popFallSteps;
        break;
      }
      if (x->popSearch == number && x->popOnWalk) {
        falls = false;
        steps = kNeverEnds;
        break;
      }
      GameTile* n = tm->GetNextTileOrNull(x);
      if (!n) {
        Settle(x, false, 0);
        falls = false;
        steps = 0;
        break;
      }
      const bool release = Release(x);
      if (!release || DroppedAble(n)) {
        Settle(x, release, 1);
        falls = release;
        steps = 1;
        break;
      }
      Put(x, 0, false);
      x->popOnWalk = true;
      path.push_back(x);
      x = n;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      if (steps != kNeverEnds) ++steps;
      (*it)->popOnWalk = false;
      Settle(*it, falls, steps);
    }
  }
};

GameBlock* BlockManager::GetConnectBlockOrNull(GameBlock* block, EDirection direction) const {
  GameTile* t = block ? block->Tile() : nullptr;
  GameTile* n = t ? t->GetConnectTileOrNull(direction) : nullptr;
  return n ? n->NormalBlock() : nullptr;
}

BlockManager::QuietSearch BlockManager::QuietSearchNow(bool isFirstSetting) const {
  QuietSearch q;
  q.board = DropState::value;
  q.pieces = PieceState::value;
  q.moves = GameBlock::MoveChanges();
  q.registry = registryChanges_;
  q.seeds = blockList.size();
  q.wholeBoard = isFirstSetting;
  if (const TileManager* tm = TileManager::GetInstance()) {
    q.cells = tm;
    q.cellCount = tm->tileDictionary.size();
    q.chains = tm->endToStartTiles.size();
    q.horizontal = tm->barricadesHorizontalObjs.size();
    q.vertical = tm->barricadesVerticalObjs.size();
    q.cornerX = tm->preViewMap_leftTopTile_matrix.x;
    q.cornerY = tm->preViewMap_leftTopTile_matrix.y;
  }
  return q;
}

// During a cascade the search runs every other frame, often on a board where nothing it reads has moved
// since it last found nothing. The search only marks pieces and queues groups, so on such a board it would
// find nothing again and mark the same pieces: those marks are put back and the search is not run.
bool BlockManager::PopCheck(bool isFirstSetting) {
  const bool clean = popList.empty() && decltype(GameBlock::IsMatchMark)::Set() == 0;
  const QuietSearch now = clean ? QuietSearchNow(isFirstSetting) : QuietSearch{};
  const bool quiet = clean && now == quietSearch_;
  if (quiet && !provePopSkip) {
    for (const auto& r : quietMarks_)
      if (GameBlock* b = r.get()) b->IsMatchMark = true;
    return false;
  }
  searchMarks_.clear();
  const bool found = Search(isFirstSetting);
  if (quiet && (found || searchMarks_ != quietMarks_))
    engine::Log::Error("BlockManager: a match search skipped on a board that had not changed would have found otherwise");
  if (clean && !found) {
    quietSearch_ = now;
    quietMarks_.swap(searchMarks_);
  } else {
    quietSearch_ = QuietSearch{};
  }
  return found;
}

bool BlockManager::Search(bool isFirstSetting) {
  const PopSearch s(TileManager::GetInstance(), isFirstSetting, ++searchNumber, searchPath_);
  bool result = false;
  // Nothing a search asks lists or unlists a piece (it only marks pieces and queues groups), so the registry
  // is walked in place; by index, which would stay safe even if it grew.
  std::vector<GameBlock*>& group = searchGroup_;
  for (size_t k = 0; k < blockList.size(); ++k) {
    GameBlock* b = blockList[k].get();
    if (!b || b->IsInPool()) continue;
    // The piece's own marks first: the cell questions cost more, and none of them has a side effect.
    // Colourless pieces (relics, floors, covers) would otherwise group among themselves and "match" for ever.
    if (b->IsMatchMark || b->IsCombine || b->ID() == EID::COLOR_BOMB || b->Color() == EColor::NONE) continue;
    GameTile* cell = b->Tile();
    if (!s.Open(cell) || s.StillFalling(b, cell) || s.WouldDrop(b, cell)) continue;
    group.assign(1, b);
    b->IsMatchMark = true;
    searchMarks_.emplace_back(b);
    for (size_t i = 0; i < group.size(); ++i) {
      GameTile* from = group[i]->Tile();
      if (!from) continue;
      for (EDirection d : kLookOrder) {
        GameTile* n = from->GetConnectTileOrNull(d);
        const uint8_t side = s.Side(n);
        if (side == kStop) break;
        if (side != kJoinable) continue;
        GameBlock* nb = n->popNormal;
        if (nb->Color() == b->Color() && !nb->IsMatchMark) {
          group.push_back(nb);
          nb->IsMatchMark = true;
          searchMarks_.emplace_back(nb);
        }
      }
    }
    // Every group is checked and queued, also once an earlier one has matched.
    if (group.size() >= 3 && GroupPopCheck(group, s)) result = true;
  }
  return result;
}

bool BlockManager::NormalPopCheck(const std::vector<GameBlock*>& floodBlocks, bool isFirstSetting) {
  const PopSearch s(TileManager::GetInstance(), isFirstSetting, ++searchNumber, searchPath_);
  return GroupPopCheck(floodBlocks, s);
}

bool BlockManager::GroupPopCheck(const std::vector<GameBlock*>& floodBlocks, const PopSearch& s) {
  // A run of three needs a member and the next two cells' pieces of its colour in one line. A group with no
  // such line gives false whichever way the full look below ends (a piece still falling gives false too),
  // and the look changes nothing but the search's own answers, so it is not taken.
  bool line = false;
  for (GameBlock* b : floodBlocks) {
    const GameTile* t = b ? b->Tile() : nullptr;
    if (!t) continue;
    for (EDirection d : kLookOrder) {
      const GameTile* n1 = t->GetConnectTileOrNull(d);
      const GameBlock* nb1 = n1 ? s.Normal(n1) : nullptr;
      if (!nb1 || nb1->Color() != b->Color()) continue;
      const GameTile* n2 = n1->GetConnectTileOrNull(d);
      const GameBlock* nb2 = n2 ? s.Normal(n2) : nullptr;
      if (nb2 && nb2->Color() == b->Color()) line = true;
    }
    if (line) break;
  }
  if (!line) return false;
  bool found = false;
  for (EDirection d : kLookOrder) {
    for (GameBlock* b : floodBlocks) {
      if (!b) continue;
      GameTile* t = b->Tile();
      if (s.StillFalling(b, t)) return false;
      if (!s.Open(t) || s.Release(t)) continue;
      GameTile* n = t->GetConnectTileOrNull(d);
      if (!s.Open(n) || !s.Normal(n)) continue;
      GameBlock* nb = s.Normal(n);
      if (s.StillFalling(nb)) return false;
      if (s.WouldDrop(nb)) continue;
      int run = 1;
      while (nb->Color() == b->Color()) {
        ++run;
        n = n->GetConnectTileOrNull(d);
        if (!s.Open(n) || !s.Normal(n)) break;
        nb = s.Normal(n);
        if (s.StillFalling(nb)) return false;
      }
      if (run >= 3) found = true;
    }
    if (found) break;
  }
  if (!found) return false;
  std::vector<BlockHandle> group(floodBlocks.begin(), floodBlocks.end());
  for (const auto& queued : popList)
    if (queued == group) return false;
  popList.push_back(std::move(group));
  return true;
}

void BlockManager::ClearPopCondition() {
  popList.clear();
  if (!GameBlock::AnyMatchMarkOrPopCondition()) return;
  // Writing false over false changes nothing, not even the flags' counts: only set ones are written.
  for (const auto& r : blockList) {
    if (GameBlock* b = r.get()) {
      if (b->IsPopConditionClear()) b->SetIsPopConditionClear(false);
      if (b->IsMatchMark) b->IsMatchMark = false;
    }
  }
}

std::string BlockManager::AuditKeptAnswers() {
  std::string out;
  TileManager* tm = TileManager::GetInstance();
  auto at = [](const GameTile* t) { return std::to_string(t->Matrix().x) + "," + std::to_string(t->Matrix().y); };
  // The search's answers against the plain questions, asked from the last piece to the first so that the
  // walks start where the search's own would not.
  const PopSearch s(tm, false, ++searchNumber, searchPath_);
  for (auto it = blockList.rbegin(); it != blockList.rend(); ++it) {
    GameBlock* b = it->get();
    GameTile* t = b && !b->IsInPool() ? b->Tile() : nullptr;
    if (!t) continue;
    if (s.StillFalling(b) != b->IsDropAbleMaybe()) out += "still falling differs at " + at(t) + "\n";
    if (s.WouldDrop(b) != (b->IsDropAble() && t->IsDropAble(t->DropDirection()))) out += "would drop differs at " + at(t) + "\n";
    if (s.PopAble(t) != t->IsPopAble()) out += "pop-able differs at " + at(t) + "\n";
    if (s.Open(t) != (tm && tm->IsPreViewTile(t) && t->IsPopAble())) out += "open differs at " + at(t) + "\n";
    if (s.Normal(t) != t->NormalBlock()) out += "normal piece differs at " + at(t) + "\n";
  }
  // What each cell is to a group's neighbour, against the plain questions in the group's order.
  if (tm)
    for (const auto& [m, ref] : tm->tileDictionary) {
      const GameTile* n = ref.get();
      if (!n) continue;
      uint8_t plain = kPass;
      if (tm->IsPreViewTile(n) && n->IsPopAble()) {
        const GameBlock* nb = n->NormalBlock();
        if (!nb || nb->IsCombine) plain = kPass;
        else if (nb->IsDropAbleMaybe()) plain = kStop;
        else if (nb->ID() == EID::COLOR_BOMB || (nb->IsDropAble() && nb->Tile()->IsDropAble(nb->Tile()->DropDirection())))
          plain = kPass;
        else plain = kJoinable;
      }
      if (s.Side(n) != plain) out += "neighbour answer differs at " + at(n) + "\n";
    }
  // The counts the board-wide scans skip by: never fewer than the set flags on this board.
  int64_t marks = 0, bombed = 0, masters = 0, moving = 0, dropMoving = 0;
  for (const auto& r : blockList)
    if (const GameBlock* b = r.get()) {
      marks += b->IsMatchMark || b->IsPopConditionClear();
      bombed += b->IsBombed;
      masters += b->IsMasterBlock();
      moving += b->IsMoving();
      dropMoving += b->IsDropMoving();
    }
  if (marks && !GameBlock::AnyMatchMarkOrPopCondition()) out += "match marks uncounted\n";
  if (bombed && !GameBlock::AnyBombed()) out += "bombed pieces uncounted\n";
  if (masters && !GameBlock::AnyMaster()) out += "masters uncounted\n";
  if (moving && !GameBlock::AnyMoving()) out += "moving pieces uncounted\n";
  if (dropMoving && !GameBlock::AnyDropMoving()) out += "falling pieces uncounted\n";
  if (tm) {
    int64_t bombing = 0, damaged = 0, active = 0, rainbow = 0, relic = 0;
    for (const auto& [m, ref] : tm->tileDictionary)
      if (const GameTile* t = ref.get()) {
        bombing += t->IsBombing();
        damaged += t->IsDamagedThisTurn;
        active += t->IsBombActive;
        rainbow += t->IsDoubleRainbow;
        relic += t->IsRelicTarget;
      }
    if (bombing > decltype(GameTile::bomingCount)::Set()) out += "bombing cells uncounted\n";
    if (damaged > decltype(GameTile::IsDamagedThisTurn)::Set()) out += "damaged cells uncounted\n";
    if (active > decltype(GameTile::IsBombActive)::Set()) out += "bomb-active cells uncounted\n";
    if (rainbow > decltype(GameTile::IsDoubleRainbow)::Set()) out += "double-rainbow cells uncounted\n";
    if (relic > decltype(GameTile::IsRelicTarget)::Set()) out += "relic targets uncounted\n";
  }
  return out;
}
