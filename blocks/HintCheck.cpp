// The move finder: the best swap on the visible board, ranked combination > special-making move >
// colour bomb with a plain block > best-scored plain match. It only reads the board.
#include <array>
#include <memory>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

using engine::Ref;
using D = EDirection;

namespace {
const TileManager* Tiles() { return TileManager::GetInstance(); }

bool InWindow(const GameTile* t) { return t && Tiles() && Tiles()->IsPreViewTile(t); }

// A swap the board would really take: pinned pieces are never offered.
bool SW(const GameTile* t, D e) { return t && t->IsSwapAble(D::NONE) && t->IsSwapAble(e); }
bool SW(const GameBlock* x, D e) { return x && SW(x->Tile(), e); }

bool AboutToFall(const GameTile* t, const GameBlock* b) { return b->IsDropAble() && t->IsDropAble(t->DropDirection()); }

GameBlock* Usable(const GameTile* t) {
  if (!t || !t->IsPopAble() || !InWindow(t)) return nullptr;
  GameBlock* b = t->NormalBlock();
  return b && !AboutToFall(t, b) ? b : nullptr;
}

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
std::vector<GameBlock*> Run(const GameTile* p, D e, EColor c) {
  std::vector<GameBlock*> run;
  const GameTile* t = p;
  for (int k = 0; k < 2; ++k) {
    t = t->GetConnectTileOrNull(e);
    GameBlock* b = Usable(t);
    if (!b || b->Color() != c) break;
    run.push_back(b);
  }
  return run;
}

std::unique_ptr<HintInfo> MakeHint(EItem item, GameBlock* center, GameBlock* mover, D toMover,
                                   std::initializer_list<const std::vector<GameBlock*>*> runs,
                                   std::initializer_list<GameBlock*> singles, bool moverLast = true) {
  auto h = std::make_unique<HintInfo>();
  h->eItem = item;
  h->centerBlock = Ref<GameBlock>(center);
  h->centerBlockDirection = toMover;
  h->moveBlock = Ref<GameBlock>(mover);
  h->moveBlockDirection = ReverseOf(toMover);
  for (auto* r : runs)
    for (GameBlock* b : *r) h->blocks.emplace_back(b);
  for (GameBlock* b : singles) h->blocks.emplace_back(b);
  if (moverLast) h->blocks.emplace_back(mover);
  return h;
}

// The shape rules for block B on P, looking ahead in d.
std::unique_ptr<HintInfo> Shape(GameBlock* B, const GameTile* P, D d) {
  GameBlock* a1 = Usable(P->GetConnectTileOrNull(d));
  if (!a1 || a1->Color() == B->Color()) return nullptr;
  const EColor c = a1->Color();
  std::vector<GameBlock*> ahead{a1};
  if (GameBlock* a2 = Usable(a1->Tile()->GetConnectTileOrNull(d)); a2 && a2->Color() == c) ahead.push_back(a2);
  const D back = ReverseOf(d), cw = Cw(d), ccw = Ccw(d);
  const std::vector<GameBlock*> backRun = Run(P, back, c), cwRun = Run(P, cw, c), ccwRun = Run(P, ccw, c);
  auto first = [](const std::vector<GameBlock*>& r) { return r.empty() ? nullptr : r.front(); };
  GameBlock *b1 = first(backRun), *cw1 = first(cwRun), *ccw1 = first(ccwRun);
  auto lineItem = [](D side) { return side == D::UP || side == D::DOWN ? EItem::VERTICAL_BOMB : EItem::HORIZONTAL_BOMB; };

  if (ahead.size() == 2) {
    if (backRun.size() == 2) {
      if (cw1 && SW(cw1, ccw)) return MakeHint(EItem::COLOR_BOMB, B, cw1, cw, {&ahead, &backRun}, {});
    } else if (cwRun.size() == 2) {
      if (b1 && SW(b1, d)) return MakeHint(EItem::RHOMBUS_BOMB, B, b1, back, {&ahead, &cwRun}, {});
      if (ccw1 && SW(ccw1, cw)) return MakeHint(EItem::RHOMBUS_BOMB, B, ccw1, ccw, {&ahead, &cwRun}, {});
    } else {
      if (cw1 && ccw1 && b1 && SW(b1, d)) return MakeHint(EItem::X_BOMB, B, b1, back, {&ahead}, {cw1, ccw1});
      if (backRun.size() == 1) {
        if (cw1 && SW(cw1, ccw)) return MakeHint(lineItem(cw), B, cw1, cw, {&ahead}, {b1});
        if (ccw1 && SW(ccw1, cw)) return MakeHint(lineItem(ccw), B, ccw1, ccw, {&ahead}, {b1});
      }
    }
    if (cw1 && SW(cw1, ccw)) return MakeHint(EItem::NONE, B, cw1, cw, {&ahead}, {});
    if (ccw1 && SW(ccw1, cw)) return MakeHint(EItem::NONE, B, ccw1, ccw, {&ahead}, {});
    if (b1 && SW(b1, d)) return MakeHint(EItem::NONE, B, b1, back, {&ahead}, {});
    return nullptr;
  }
  if (ccw1 && SW(ccw1, back)) return nullptr;
  if (cw1 && SW(cw1, ccw) && b1) {
    auto h = MakeHint(EItem::NONE, B, cw1, cw, {&ahead}, {}, true);
    h->blocks.emplace_back(b1);
    return h;
  }
  return nullptr;
}

bool HasFlag(const BlockPopProperty& p, bool sideColor) { return sideColor ? p.SideColorPop : (p.SidePop || p.SideColorPop); }

int Score(const BlockManager& bm, const HintInfo& h, bool firstOfList) {
  int score = 0, jamCells = 0;
  for (const auto& r : h.blocks) {
    GameBlock* x = r.get();
    if (!x) continue;
    if (firstOfList ? x->ID() != EID::COLOR_BOMB : x->ID() != EID::NORMAL) score += 5;
    GameTile* pos = x == h.moveBlock.get() && h.centerBlock ? h.centerBlock->Tile() : x->Tile();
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
  const int n = static_cast<int>(h.blocks.size());
  if (jamCells > 0 && n > jamCells) score += 10 * (n - jamCells);
  return score;
}
}  // namespace

std::unique_ptr<HintInfo> BlockManager::HintCheck() const {
  std::unique_ptr<HintInfo> bestCombine;
  std::vector<std::unique_ptr<HintInfo>> hints;
  for (const auto& ref : blockList) {
    GameBlock* B = ref.get();
    GameTile* P = B ? B->Tile() : nullptr;
    if (!P || !P->IsSwapAble(D::NONE) || !InWindow(P)) continue;
    // The combination test does not depend on the scan direction, so it runs once per block.
    if (IsComboId(B->ID())) {
      for (D u : kSearchDirections) {
        GameTile* T = P->GetConnectTileOrNull(u);
        if (!T || !InWindow(T) || !SW(T, ReverseOf(u)) || !P->IsSwapAble(u)) continue;
        GameBlock* N = T->NormalBlock();
        if (!N || AboutToFall(T, N) || !HasItemCode(N->ID())) continue;
        ECombine c = ComboOf(B->ID(), N->ID());
        if (c == ECombine::NONE) continue;
        if (bestCombine && Rank(c) <= Rank(bestCombine->combine)) continue;
        bestCombine = std::make_unique<HintInfo>();
        bestCombine->combine = c;
        bestCombine->centerBlock = Ref<GameBlock>(B);
        bestCombine->centerBlockDirection = u;
        bestCombine->moveBlock = Ref<GameBlock>(N);
        bestCombine->moveBlockDirection = ReverseOf(u);
        bestCombine->blocks = {Ref<GameBlock>(B), Ref<GameBlock>(N)};
      }
    }
    for (D d : kSearchDirections)
      if (auto h = Shape(B, P, d); h && P->IsSwapAble(h->centerBlockDirection)) hints.push_back(std::move(h));
  }
  if (bestCombine && bestCombine->combine != ECombine::RAINBOW_NORMAL) return bestCombine;
  for (EItem item : {EItem::COLOR_BOMB, EItem::RHOMBUS_BOMB, EItem::X_BOMB, EItem::VERTICAL_BOMB, EItem::HORIZONTAL_BOMB,
                     EItem::FISH})
    for (auto& h : hints)
      if (h->eItem == item) return std::move(h);
  if (bestCombine) return bestCombine;
  int bestScore = 0;
  size_t best = hints.size();
  for (size_t i = 0; i < hints.size(); ++i) {
    int s = Score(*this, *hints[i], i == 0);
    if (best == hints.size() || s > bestScore) {
      best = i;
      bestScore = s;
    }
  }
  return best < hints.size() ? std::move(hints[best]) : nullptr;
}
