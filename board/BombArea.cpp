/*
 * Works out which cells a bomb or a combination of bombs strikes and then strikes them ring by
 * ring. Rays describes a shape as directions with a start cell and a count, and Build turns them
 * into a BombWave: per-ray cell lists with a jam and a shield flag, plus rings of cells ordered by
 * distance. Run plays the wave as a coroutine and changes those flags as it goes, so early cells
 * decide what later ones receive. HitCells reads the same wave without striking anything, and has
 * to be used before Run ends, as Run empties the wave.
 */
#include "board/BombArea.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "core/SoundManager.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"

using engine::Ref;

namespace {
using D = EDirection;

// Null counts as outside, so a ray ends at a missing neighbour just as it does at the window's
// edge.
bool InWindow(const GameTile* t) {
  TileManager* tm = TileManager::GetInstance();
  return t && tm && tm->IsPreViewTile(t);
}

struct Neighbours {
  GameTile *left, *right, *down, *up;
  explicit Neighbours(GameTile& c)
      : left(c.GetConnectTileOrNull(D::LEFT)),
        right(c.GetConnectTileOrNull(D::RIGHT)),
        down(c.GetConnectTileOrNull(D::DOWN)),
        up(c.GetConnectTileOrNull(D::UP)) {}
};

void Add(std::vector<DirectionTile>& rays, D d, GameTile* start, int count) {
  if (start) rays.emplace_back(d, start, count);
}

GameTile* Step2(GameTile* first, D d) { return first ? first->GetConnectTileOrNull(d) : nullptr; }

void Star(std::vector<DirectionTile>& r, GameTile& c, int straight, int diagonal) {
  for (D d : {D::UP, D::DOWN, D::LEFT, D::RIGHT}) Add(r, d, &c, straight);
  if (diagonal > 0)
    for (D d : {D::UP_LEFT, D::UP_RIGHT, D::DOWN_LEFT, D::DOWN_RIGHT}) Add(r, d, &c, diagonal);
}

// The eight side rays of the rhombus shapes, from the four neighbours.
void RhombusSides(std::vector<DirectionTile>& r, const Neighbours& n, int count) {
  Add(r, D::UP, n.left, count);
  Add(r, D::DOWN, n.left, count);
  Add(r, D::UP, n.right, count);
  Add(r, D::DOWN, n.right, count);
  Add(r, D::LEFT, n.down, count);
  Add(r, D::RIGHT, n.down, count);
  Add(r, D::LEFT, n.up, count);
  Add(r, D::RIGHT, n.up, count);
}

bool Contains(const TileList& list, const GameTile* t) {
  return std::any_of(list.begin(), list.end(), [t](const Ref<GameTile>& r) { return r.get() == t; });
}

// Lowers the cell's bomb counter once, when the sequence frame goes (its end, or a stop).
struct BombingGuard {
  Ref<GameTile> cell;
  ~BombingGuard() {
    if (GameTile* c = cell.get()) c->SetIsBombing(false);
  }
};
}  // namespace

std::vector<DirectionTile> BombArea::Rays(GameTile& c, EID id) {
  std::vector<DirectionTile> r;
  Neighbours n(c);
  switch (id) {
    case EID::HORIZONTAL:
      Add(r, D::LEFT, &c, 99);
      Add(r, D::RIGHT, &c, 99);
      break;
    case EID::VERTICAL:
      Add(r, D::UP, &c, 99);
      Add(r, D::DOWN, &c, 99);
      break;
    case EID::RHOMBUS:
      // The rays start at the centre and at its four neighbours, and a count includes the start
      // cell. On an open board the lists therefore cover all cells with |dx| + |dy| up to 3: arms
      // to 3, diagonals to (1, 1), and the side rays add cells such as (1, 2) and (2, 1).
      Star(r, c, 4, 2);
      RhombusSides(r, n, 3);
      break;
    case EID::X:
      for (D d : {D::UP_LEFT, D::UP_RIGHT, D::DOWN_LEFT, D::DOWN_RIGHT}) Add(r, d, &c, 99);
      break;
    case EID::FIZZ: Star(r, c, 2, 2); break;
    default: break;   // FISH and every other id: no ray
  }
  return r;
}

std::vector<DirectionTile> BombArea::Rays(GameTile& c, ECombine combine) {
  std::vector<DirectionTile> r;
  Neighbours n(c);
  switch (combine) {
    case ECombine::CROSS: Star(r, c, 99, 0); break;
    case ECombine::ASTERISK: Star(r, c, 99, 99); break;
    case ECombine::BIG_CROSS:
      // The neighbours' rays run parallel to the centre's and widen each arm to three cells.
      Star(r, c, 99, 0);
      Add(r, D::UP, n.left, 99);
      Add(r, D::DOWN, n.left, 99);
      Add(r, D::UP, n.right, 99);
      Add(r, D::DOWN, n.right, 99);
      Add(r, D::RIGHT, n.down, 99);
      Add(r, D::LEFT, n.down, 99);
      Add(r, D::LEFT, n.up, 99);
      Add(r, D::RIGHT, n.up, 99);
      break;
    case ECombine::BIG_X:
      // The straight count of 1 puts the four neighbours themselves into the rings, because a
      // ray's ring cells begin one step after its start.
      Star(r, c, 1, 99);
      Add(r, D::UP_LEFT, n.left, 99);
      Add(r, D::DOWN_LEFT, n.left, 99);
      Add(r, D::UP_RIGHT, n.right, 99);
      Add(r, D::DOWN_RIGHT, n.right, 99);
      Add(r, D::DOWN_LEFT, n.down, 99);
      Add(r, D::DOWN_RIGHT, n.down, 99);
      Add(r, D::UP_LEFT, n.up, 99);
      Add(r, D::UP_RIGHT, n.up, 99);
      break;
    case ECombine::BIG_RHOMBUS:
      Star(r, c, 5, 3);
      RhombusSides(r, n, 4);
      break;
    case ECombine::X_X: {
      Star(r, c, 99, 99);
      GameTile* upUp = Step2(n.up, D::UP);
      GameTile* downDown = Step2(n.down, D::DOWN);
      GameTile* rightRight = Step2(n.right, D::RIGHT);
      GameTile* leftLeft = Step2(n.left, D::LEFT);
      Add(r, D::RIGHT, upUp, 1);
      Add(r, D::LEFT, upUp, 1);
      Add(r, D::RIGHT, downDown, 1);
      Add(r, D::LEFT, downDown, 1);
      Add(r, D::UP, rightRight, 1);
      Add(r, D::DOWN, rightRight, 1);
      Add(r, D::UP, leftLeft, 1);
      Add(r, D::DOWN, leftLeft, 1);
      break;
    }
    // A single ray without a direction marks the flood. Every other shape has at least two rays,
    // which is how Run and HitCells recognise this one.
    case ECombine::RAINBOW_RAINBOW: r.emplace_back(D::NONE, &c, 99); break;
    default: break;
  }
  return r;
}

// Collects steps from to to, where step 0 is the start cell. Only later steps are checked against
// the window, and the first one outside ends the ray.
TileList BombArea::RayCells(const DirectionTile& ray, int from, int to) {
  TileList cells;
  GameTile* t = ray.tile.get();
  for (int k = 0; t && k <= to; ++k) {
    if (k > 0) {
      t = t->GetConnectTileOrNull(ray.direction);
      if (!InWindow(t)) break;
    }
    if (k >= from) cells.emplace_back(t);
  }
  return cells;
}

// The lists stop at step count - 1, whereas AddWaves goes on to step count. With a count of 4 the
// list holds steps 0 to 3, so the cell at step 4 is struck only if another ray's list contains it.
void BombArea::AddLists(BombWave& w) {
  for (const auto& [ray, jam] : w.jamTiles)
    if (ray.direction != D::NONE) w.rocketJamTiles.emplace_back(RayCells(ray, 0, ray.count - 1), jam);
  for (const auto& [ray, open] : w.shieldDirectionTiles)
    if (ray.direction != D::NONE) w.shieldTileLists.emplace_back(RayCells(ray, 0, ray.count - 1), open);
}

void BombArea::AddWaves(BombWave& w, const std::vector<DirectionTile>& rays) {
  std::vector<TileList> steps;   // each ray's cells from step 1 on
  size_t longest = 0;
  for (const auto& ray : rays) {
    steps.push_back(ray.count >= 1 ? RayCells(ray, 1, ray.count) : TileList{});
    longest = std::max(longest, steps.back().size());
  }
  // With no cell beyond the start cells the wave gets no rings at all, not even the repeated first
  // one.
  if (longest == 0) return;
  // Wave 0 is the step-1 ring again: the second visit finds its cells already damaged.
  TileList first;
  for (const auto& s : steps)
    if (!s.empty()) first.push_back(s[0]);
  w.bombPopList.push_back(std::move(first));
  // Shorter rays drop out of the outer rings. Rays with 4 and 2 cells give five rings: step 1
  // twice, then steps 2, 3 and 4, the last two from the longer ray alone.
  for (size_t k = 0; k < longest; ++k) {
    TileList ring;
    for (const auto& s : steps)
      if (k < s.size()) ring.push_back(s[k]);
    w.bombPopList.push_back(std::move(ring));
  }
}

// Spreads outwards in all eight directions, one ring per round. IsDoubleRainbow serves as the
// visited mark: it is set as soon as a cell is found, so a cell shared by two frontier cells
// enters the ring once. The marks are still set on return.
void BombArea::AddFlood(BombWave& w, GameTile& cell) {
  if (AnimationManager* am = AnimationManager::GetInstance()) am->ShowBomb(ECombine::RAINBOW_RAINBOW, EColor::NONE, &cell);
  cell.IsDoubleRainbow = true;
  std::vector<GameTile*> frontier{&cell};
  while (true) {
    TileList ring;
    std::vector<GameTile*> next;
    for (GameTile* f : frontier)
      for (int d = 0; d < 8; ++d) {
        GameTile* n = f->GetConnectTileOrNull(static_cast<D>(d));
        if (!n || n->IsDoubleRainbow || !InWindow(n)) continue;
        n->IsDoubleRainbow = true;
        ring.emplace_back(n);
        next.push_back(n);
      }
    // The last round finds nothing but still adds its empty ring, which costs Run one more pause.
    // A 3 by 3 window flooded from the middle gives a ring of 8 and an empty one.
    w.bombPopList.push_back(std::move(ring));
    if (next.empty()) break;
    frontier = std::move(next);
  }
}

std::shared_ptr<BombWave> BombArea::Build(GameTile& cell, EID id) {
  auto w = std::make_shared<BombWave>();
  if (id == EID::RHOMBUS)
    if (SoundManager* sm = SoundManager::GetInstance()) sm->Play(sm->BombCircle);
  std::vector<DirectionTile> rays = Rays(cell, id);
  if (rays.empty()) return w;
  bool jam = cell.IsFreeJam();
  for (const auto& ray : rays) {
    w->jamTiles.emplace_back(ray, jam);
    w->shieldDirectionTiles.emplace_back(ray, true);
  }
  AddLists(*w);
  AddWaves(*w, rays);
  return w;
}

std::shared_ptr<BombWave> BombArea::Build(GameTile& cell, ECombine combine, bool jamInCombine) {
  auto w = std::make_shared<BombWave>();
  std::vector<DirectionTile> rays = Rays(cell, combine);
  if (rays.empty()) return w;
  if (combine == ECombine::RAINBOW_RAINBOW) {
    // The flood has no cell lists, so its jam is carried by this lone entry; Run spreads jam to
    // every cell only if it is present.
    if (jamInCombine) w->jamTiles.emplace_back(rays[0], true);
    w->shieldDirectionTiles.emplace_back(rays[0], true);
    AddFlood(*w, cell);
    return w;
  }
  bool jam = cell.IsFreeJam() || jamInCombine;
  for (const auto& ray : rays) {
    w->jamTiles.emplace_back(ray, jam);
    w->shieldDirectionTiles.emplace_back(ray, true);
  }
  AddLists(*w);
  AddWaves(*w, rays);
  return w;
}

// Returns each cell once, in the order the rings reach it. The flags are not consulted, so cells
// behind one that would stop the blast are included.
std::vector<GameTile*> BombArea::HitCells(const BombWave& w) {
  std::vector<GameTile*> hit;
  bool all = w.shieldDirectionTiles.size() == 1;
  for (const auto& ring : w.bombPopList)
    for (const auto& r : ring) {
      GameTile* t = r.get();
      if (!t || std::find(hit.begin(), hit.end(), t) != hit.end()) continue;
      bool inList = all || std::any_of(w.shieldTileLists.begin(), w.shieldTileLists.end(),
                                       [t](const auto& e) { return Contains(e.first, t); });
      if (inList) hit.push_back(t);
    }
  return hit;
}

engine::Sequence BombArea::Run(Ref<GameTile> cell, std::shared_ptr<BombWave> w) {
  // Lives in the coroutine's frame, so the counter is lowered even if the sequence is dropped
  // during a wait. Cell and wave are passed by value for the same reason: they must outlast the
  // pauses.
  BombingGuard guard{cell};
  co_await engine::WaitUntil([] { return AnimationManager::AnimCount.value() == 0; });
  if (GameTile* c = cell.get()) c->RegisterFloorPop();
  const bool floodJam = w->jamTiles.size() == 1 && w->jamTiles[0].first.direction == D::NONE;
  const bool hitAll = w->shieldDirectionTiles.size() == 1;
  for (const auto& ring : w->bombPopList) {
    for (const auto& r : ring) {
      GameTile* t = r.get();
      if (!t) continue;
      // Changes to the jam flag are collected here and applied after the cell is done, so they
      // affect only the cells visited later.
      bool stop = false, start = false;
      std::pair<TileList, bool>* jamList = nullptr;
      for (auto& entry : w->rocketJamTiles) {
        if (!Contains(entry.first, t)) continue;
        if (entry.second) {
          t->RegisterJamPop();
          // The cell that refuses jam ends it for its list; a list without jam picks it up on
          // reaching a cell that has it.
          if (t->IsJamHateBlock()) {
            stop = true;
            jamList = &entry;
          }
        } else if (t->IsFreeJam()) {
          start = true;
          jamList = &entry;
        }
      }
      if (floodJam) t->RegisterJamPop();
      // Read before the cell is struck, so the answer is that of the cell before the hit.
      const bool antiBomb = t->IsAntiBomb();
      std::pair<TileList, bool>* shieldList = nullptr;
      if (hitAll) {
        t->BombPop();
      } else {
        for (auto& entry : w->shieldTileLists) {
          if (!Contains(entry.first, t)) continue;
          if (entry.second) t->BombPop();
          shieldList = &entry;
        }
      }
      if (jamList) {
        if (stop) jamList->second = false;
        if (start) jamList->second = true;
      }
      // The blocking cell itself still takes the hit, and its list closes afterwards. If it lies
      // at step 1, it is struck in the first ring, and the repeated ring and all later steps of
      // that list do nothing.
      if (antiBomb && shieldList) shieldList->second = false;
    }
    co_await engine::WaitSeconds{kWaveSeconds};
  }
  w->bombPopList.clear();
  w->rocketJamTiles.clear();
  w->shieldDirectionTiles.clear();
  w->shieldTileLists.clear();
  w->jamTiles.clear();
}
