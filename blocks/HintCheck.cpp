// The move finder: the best swap on the visible board, ranked combination > special-making move >
// colour bomb with a plain block > best-scored plain match. It only reads the board.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/io/Log.h"

using engine::Ref;
using D = EDirection;

namespace {
const TileManager* Tiles() { return TileManager::GetInstance(); }


bool AboutToFall(const GameTile* t, const GameBlock* b) { return b->IsDropAble() && t->IsDropAble(t->DropDirection()); }

// The finder asks about the same few cells over and over. The visible window is read into a fixed array of
// 81 slots, each answer at most once per call; from then on cells are named by slot.
class Window {
 public:
  static constexpr int kNone = -1;   // no cell, or one outside the window

  Window() {
    if (const TileManager* tm = Tiles()) {
      on_ = true;
      leftTop_ = tm->preViewMap_leftTopTile_matrix;
    }
  }

  // The slot of a cell, kNone outside the window.
  int SlotOf(const GameTile* t) {
    if (!t || !on_) return kNone;
    engine::Vector2Int m = t->Matrix() - leftTop_;
    if (m.x < 0 || m.x > 8 || m.y < 0 || m.y > 8) return kNone;
    const int s = m.y * 9 + m.x;
    Cell& c = cells_[static_cast<size_t>(s)];
    if (!c.tile) c.tile = t;
    return c.tile == t ? s : OddSlot(t);
  }
  const GameTile* TileAt(int s) { return At(s).tile; }

  // The slot of the neighbour of slot s in a straight direction.
  int Next(int s, D e) {
    Cell& c = At(s);
    int& n = c.next[static_cast<size_t>(e)];
    if (n == kUnknown) n = SlotOf(c.tile->GetConnectTileOrNull(e));
    return n;
  }
  // The same from a piece's own cell, which may lie outside the window.
  int NextOf(const GameBlock* b, int s, D e) {
    const GameTile* t = b->Tile();
    if (t == TileAt(s)) return Next(s, e);
    const int own = SlotOf(t);
    if (own != kNone) return Next(own, e);
    return t ? SlotOf(t->GetConnectTileOrNull(e)) : kNone;
  }

  // The piece of slot s when it can take part in a match now.
  GameBlock* Usable(int s) {
    if (s == kNone) return nullptr;
    Cell& c = At(s);
    if (!c.usableKnown) {
      c.usableKnown = true;
      const GameTile* t = c.tile;
      GameBlock* b = t->IsPopAble() ? t->NormalBlock() : nullptr;
      c.usable = b && !AboutToFall(t, b) ? b : nullptr;
    }
    return c.usable;
  }

  // A swap the board would really take: pinned pieces are never offered.
  bool SW(const GameTile* t, D e) {
    const int s = SlotOf(t);
    if (s == kNone) return t && t->IsSwapAble(D::NONE) && t->IsSwapAble(e);
    return SwapAble(s) && SideOpen(s, e);
  }
  bool SW(const GameBlock* x, D e) { return x && SW(x->Tile(), e); }
  bool SwapAble(int s) {
    Cell& c = At(s);
    if (c.none == kUnknown) c.none = c.tile->IsSwapAble(D::NONE) ? kYes : kNo;
    return c.none == kYes;
  }
  // For a cell whose pieces may swap: whether no wall stands on that side.
  bool SideOpen(int s, D e) {
    Cell& c = At(s);
    int8_t& v = c.side[static_cast<size_t>(e)];
    if (v == kUnknown) v = c.tile->IsSwapAble(e) ? kYes : kNo;
    return v == kYes;
  }

 private:
  static constexpr int8_t kUnknown = -2;
  enum : int8_t { kYes = 1, kNo = 0 };
  struct Cell {
    const GameTile* tile = nullptr;
    GameBlock* usable = nullptr;
    bool usableKnown = false;
    int8_t none = kUnknown;
    std::array<int8_t, 4> side{kUnknown, kUnknown, kUnknown, kUnknown};
    std::array<int, 4> next{kUnknown, kUnknown, kUnknown, kUnknown};
  };

  Cell& At(int s) { return s < 81 ? cells_[static_cast<size_t>(s)] : odd_[static_cast<size_t>(s - 81)]; }
  // Two live cells on one square of the window (never on a sound board) still get slots of their own.
  int OddSlot(const GameTile* t) {
    for (size_t i = 0; i < odd_.size(); ++i)
      if (odd_[i].tile == t) return static_cast<int>(81 + i);
    odd_.emplace_back().tile = t;
    return static_cast<int>(81 + odd_.size() - 1);
  }

  bool on_ = false;
  engine::Vector2Int leftTop_{0, 0};
  std::array<Cell, 81> cells_{};
  std::vector<Cell> odd_;
};

D Cw(D d) {
  switch (d) {
    case D::UP: return D::RIGHT;
    case D::LEFT: return D::UP;
    case D::RIGHT: return D::DOWN;
    default: return D::LEFT;
  }
}
D Ccw(D d) {
  switch (d) {
    case D::UP: return D::LEFT;
    case D::LEFT: return D::DOWN;
    case D::RIGHT: return D::UP;
    default: return D::RIGHT;
  }
}

bool IsComboId(EID id) {
  switch (id) {
    case EID::HORIZONTAL:
    case EID::VERTICAL:
    case EID::RHOMBUS:
    case EID::X:
    case EID::COLOR_BOMB:
    case EID::FISH: return true;
    default: return false;
  }
}

ECombine ComboOf(EID b, EID n) {
  using C = ECombine;
  auto line = [](EID e) { return e == EID::HORIZONTAL || e == EID::VERTICAL; };
  switch (b) {
    case EID::COLOR_BOMB:
      if (n == EID::NORMAL) return C::RAINBOW_NORMAL;
      if (line(n)) return C::RAINBOW_DIRECTION;
      if (n == EID::RHOMBUS) return C::RAINBOW_RHOMBUS;
      if (n == EID::X) return C::RAINBOW_X;
      if (n == EID::COLOR_BOMB) return C::RAINBOW_RAINBOW;
      return C::NONE;
    case EID::X:
      if (line(n)) return C::ASTERISK;
      if (n == EID::RHOMBUS) return C::BIG_X;
      if (n == EID::X) return C::X_X;
      if (n == EID::COLOR_BOMB) return C::RAINBOW_X;
      return C::NONE;
    case EID::RHOMBUS:
      if (line(n)) return C::BIG_CROSS;
      if (n == EID::RHOMBUS) return C::BIG_RHOMBUS;
      if (n == EID::X) return C::BIG_X;
      if (n == EID::COLOR_BOMB) return C::RAINBOW_RHOMBUS;
      return C::NONE;
    case EID::HORIZONTAL:
    case EID::VERTICAL:
      if (line(n)) return C::CROSS;
      if (n == EID::RHOMBUS) return C::BIG_CROSS;
      if (n == EID::X) return C::ASTERISK;
      if (n == EID::COLOR_BOMB) return C::RAINBOW_DIRECTION;
      return C::NONE;
    default: return C::NONE;
  }
}

int Rank(ECombine c) { return c == ECombine::RAINBOW_NORMAL ? -1 : static_cast<int>(c); }

// Up to two blocks of colour c on the usable cells from P toward e, contiguous from P.
struct Run {
  std::array<GameBlock*, 2> b{};
  int n = 0;
  GameBlock* first() const { return n ? b[0] : nullptr; }
};
Run RunFrom(Window& w, int p, D e, EColor c) {
  Run run;
  int t = p;
  for (int k = 0; k < 2; ++k) {
    t = w.Next(t, e);
    GameBlock* b = w.Usable(t);
    if (!b || b->Color() != c) break;
    run.b[static_cast<size_t>(run.n++)] = b;
  }
  return run;
}

// The first block of such a run (RunFrom(...).first()), without looking further.
GameBlock* First(Window& w, int p, D e, EColor c) {
  GameBlock* b = w.Usable(w.Next(p, e));
  return b && b->Color() == c ? b : nullptr;
}

// A move found by the shape rules; only the one chosen becomes a HintInfo.
struct Candidate {
  EItem item = EItem::NONE;
  GameBlock* center = nullptr;
  GameBlock* mover = nullptr;
  D toMover = D::UP;
  std::array<GameBlock*, 6> blocks{};
  int n = 0;
  void Add(GameBlock* b) { blocks[static_cast<size_t>(n++)] = b; }
  void Add(const Run& r) {
    for (int i = 0; i < r.n; ++i) Add(r.b[static_cast<size_t>(i)]);
  }
};

Candidate Make(EItem item, GameBlock* center, GameBlock* mover, D toMover, std::initializer_list<const Run*> runs,
               std::initializer_list<GameBlock*> singles, bool moverLast = true) {
  Candidate h;
  h.item = item;
  h.center = center;
  h.mover = mover;
  h.toMover = toMover;
  for (const Run* r : runs) h.Add(*r);
  for (GameBlock* b : singles) h.Add(b);
  if (moverLast) h.Add(mover);
  return h;
}

std::unique_ptr<HintInfo> ToHint(const Candidate& c) {
  auto h = std::make_unique<HintInfo>();
  h->eItem = c.item;
  h->centerBlock = Ref<GameBlock>(c.center);
  h->centerBlockDirection = c.toMover;
  h->moveBlock = Ref<GameBlock>(c.mover);
  h->moveBlockDirection = ReverseOf(c.toMover);
  h->blocks.reserve(static_cast<size_t>(c.n));
  for (int i = 0; i < c.n; ++i) h->blocks.emplace_back(c.blocks[static_cast<size_t>(i)]);
  return h;
}

// The shape rules for block B on P, looking ahead in d.
bool Shape(Window& w, GameBlock* B, int P, D d, Candidate& out) {
  const int n1 = w.Next(P, d);
  GameBlock* a1 = w.Usable(n1);
  if (!a1 || a1->Color() == B->Color()) return false;
  const EColor c = a1->Color();
  Run ahead;
  ahead.b[0] = a1;
  ahead.n = 1;
  if (GameBlock* a2 = w.Usable(w.NextOf(a1, n1, d)); a2 && a2->Color() == c) {
    ahead.b[1] = a2;
    ahead.n = 2;
  }
  const D back = ReverseOf(d), cw = Cw(d), ccw = Ccw(d);
  if (ahead.n == 1) {
    // One ahead: only the first block of each side counts, taken in the order the rules ask for them.
    GameBlock* ccw1 = First(w, P, ccw, c);
    if (ccw1 && w.SW(ccw1, back)) return false;
    GameBlock* cw1 = First(w, P, cw, c);
    if (!cw1 || !w.SW(cw1, ccw)) return false;
    GameBlock* b1 = First(w, P, back, c);
    if (!b1) return false;
    out = Make(EItem::NONE, B, cw1, cw, {&ahead}, {}, true);
    out.Add(b1);
    return true;
  }
  const Run backRun = RunFrom(w, P, back, c), cwRun = RunFrom(w, P, cw, c), ccwRun = RunFrom(w, P, ccw, c);
  GameBlock *b1 = backRun.first(), *cw1 = cwRun.first(), *ccw1 = ccwRun.first();
  auto lineItem = [](D side) { return side == D::UP || side == D::DOWN ? EItem::VERTICAL_BOMB : EItem::HORIZONTAL_BOMB; };
  auto found = [&out](Candidate h) {
    out = h;
    return true;
  };

  if (ahead.n == 2) {
    if (backRun.n == 2) {
      if (cw1 && w.SW(cw1, ccw)) return found(Make(EItem::COLOR_BOMB, B, cw1, cw, {&ahead, &backRun}, {}));
    } else if (cwRun.n == 2) {
      if (b1 && w.SW(b1, d)) return found(Make(EItem::RHOMBUS_BOMB, B, b1, back, {&ahead, &cwRun}, {}));
      if (ccw1 && w.SW(ccw1, cw)) return found(Make(EItem::RHOMBUS_BOMB, B, ccw1, ccw, {&ahead, &cwRun}, {}));
    } else {
      if (cw1 && ccw1 && b1 && w.SW(b1, d)) return found(Make(EItem::X_BOMB, B, b1, back, {&ahead}, {cw1, ccw1}));
      if (backRun.n == 1) {
        if (cw1 && w.SW(cw1, ccw)) return found(Make(lineItem(cw), B, cw1, cw, {&ahead}, {b1}));
        if (ccw1 && w.SW(ccw1, cw)) return found(Make(lineItem(ccw), B, ccw1, ccw, {&ahead}, {b1}));
      }
    }
    if (cw1 && w.SW(cw1, ccw)) return found(Make(EItem::NONE, B, cw1, cw, {&ahead}, {}));
    if (ccw1 && w.SW(ccw1, cw)) return found(Make(EItem::NONE, B, ccw1, ccw, {&ahead}, {}));
    if (b1 && w.SW(b1, d)) return found(Make(EItem::NONE, B, b1, back, {&ahead}, {}));
    return false;
  }
  return false;
}

bool HasFlag(const BlockPopProperty& p, bool sideColor) { return sideColor ? p.SideColorPop : (p.SidePop || p.SideColorPop); }

int Score(const BlockManager& bm, const Candidate& h, bool firstOfList) {
  int score = 0, jamCells = 0;
  for (int i = 0; i < h.n; ++i) {
    GameBlock* x = h.blocks[static_cast<size_t>(i)];
    if (!x) continue;
    if (firstOfList ? x->ID() != EID::COLOR_BOMB : x->ID() != EID::NORMAL) score += 5;
    GameTile* pos = x == h.mover && h.center ? h.center->Tile() : x->Tile();
    if (!pos) continue;
    for (D e : kSearchDirections) {
      GameTile* n = pos->GetConnectTileOrNull(e);
      GameBlock* cover = n ? n->GetBlockOrNULL(EDepth::TOP) : nullptr;
      if (!cover) continue;
      const BlockPopProperty& cp = cover->Property().popProperty;
      if (HasFlag(cp, false)) score += 10;
      if (cp.SideColorPop && cover->Color() == x->Color()) score += 10;
      if (GameBlock* nb = n->NormalBlock(); nb && bm.GetBlockKind(nb->ID()) == EBlockKind::OBSTACLE) {
        const BlockPopProperty& np = nb->Property().popProperty;
        if (HasFlag(np, false)) score += 10;
        if (np.SideColorPop && nb->Color() == x->Color()) score += 10;
      }
    }
    if (GameBlock* floor = pos->GetBlockOrNULL(EDepth::FLOOR)) {
      if (floor->Property().popProperty.Break) score += 10;
      if (floor->ID() == EID::JAM) ++jamCells;
    }
  }
  if (jamCells > 0 && h.n > jamCells) score += 10 * (h.n - jamCells);
  return score;
}
}  // namespace

// The turn asks as it comes to rest, and the automatic play asks again a few frames later, mostly on the
// same board: the finder reads nothing the match search's key leaves out, so the same key gives the same move.
std::unique_ptr<HintInfo> BlockManager::HintCheck() const {
  const QuietSearch now = QuietSearchNow(false);
  if (hintKept_ && now == hintKey_ && !provePopSkip)
    return *hintKept_ ? std::make_unique<HintInfo>(**hintKept_) : nullptr;
  std::unique_ptr<HintInfo> found = FindHint();
  if (hintKept_ && now == hintKey_) {
    const HintInfo* kept = hintKept_->get();
    const bool same = kept && found ? kept->eItem == found->eItem && kept->combine == found->combine &&
                                          kept->centerBlock == found->centerBlock &&
                                          kept->centerBlockDirection == found->centerBlockDirection &&
                                          kept->moveBlock == found->moveBlock &&
                                          kept->moveBlockDirection == found->moveBlockDirection &&
                                          kept->blocks == found->blocks
                                    : !kept && !found;
    if (!same) engine::Log::Error("BlockManager: a move kept on a board that had not changed differs from a new search");
  }
  hintKey_ = now;
  hintKept_.emplace(found ? std::make_unique<HintInfo>(*found) : nullptr);
  return found;
}

std::unique_ptr<HintInfo> BlockManager::FindHint() const {
  Window w;
  struct Combine {
    ECombine combine = ECombine::NONE;
    GameBlock* center = nullptr;
    GameBlock* mover = nullptr;
    D toMover = D::UP;
  } bestCombine;
  // Kept between calls so a search allocates nothing once it has run.
  static std::vector<Candidate> hints;
  hints.clear();
  for (const auto& ref : blockList) {
    GameBlock* B = ref.get();
    const int P = w.SlotOf(B ? B->Tile() : nullptr);
    if (P == Window::kNone || !w.SwapAble(P)) continue;
    // The combination test does not depend on the scan direction, so it runs once per block.
    if (IsComboId(B->ID())) {
      for (D u : kSearchDirections) {
        const int T = w.Next(P, u);
        if (T == Window::kNone || !w.SwapAble(T) || !w.SideOpen(T, ReverseOf(u)) || !w.SideOpen(P, u)) continue;
        const GameTile* t = w.TileAt(T);
        GameBlock* N = t->NormalBlock();
        if (!N || AboutToFall(t, N) || !HasItemCode(N->ID())) continue;
        ECombine c = ComboOf(B->ID(), N->ID());
        if (c == ECombine::NONE) continue;
        if (bestCombine.center && Rank(c) <= Rank(bestCombine.combine)) continue;
        bestCombine = {c, B, N, u};
      }
    }
    Candidate h;
    for (D d : kSearchDirections)
      if (Shape(w, B, P, d, h) && w.SideOpen(P, h.toMover)) hints.push_back(h);
  }
  auto combineHint = [&bestCombine] {
    auto h = std::make_unique<HintInfo>();
    h->combine = bestCombine.combine;
    h->centerBlock = Ref<GameBlock>(bestCombine.center);
    h->centerBlockDirection = bestCombine.toMover;
    h->moveBlock = Ref<GameBlock>(bestCombine.mover);
    h->moveBlockDirection = ReverseOf(bestCombine.toMover);
    h->blocks = {Ref<GameBlock>(bestCombine.center), Ref<GameBlock>(bestCombine.mover)};
    return h;
  };
  if (bestCombine.center && bestCombine.combine != ECombine::RAINBOW_NORMAL) return combineHint();
  for (EItem item : {EItem::COLOR_BOMB, EItem::RHOMBUS_BOMB, EItem::X_BOMB, EItem::VERTICAL_BOMB, EItem::HORIZONTAL_BOMB,
                     EItem::FISH})
    for (const Candidate& h : hints)
      if (h.item == item) return ToHint(h);
  if (bestCombine.center) return combineHint();
  int bestScore = 0;
  size_t best = hints.size();
  for (size_t i = 0; i < hints.size(); ++i) {
    int s = Score(*this, hints[i], i == 0);
    if (best == hints.size() || s > bestScore) {
      best = i;
      bestScore = s;
    }
  }
  return best < hints.size() ? ToHint(hints[best]) : nullptr;
}
