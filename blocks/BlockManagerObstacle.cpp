// The obstacle turn after each move: creators, lava and bandage, time bombs, the kinds' own turn, then
// rails and gears. Also the rainbow-box opening, the gift specials, the invisible boxes and relic cool-downs.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "blocks/BigObject.h"
#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/SpecialOverlay.h"
#include "blocks/BombTimer.h"
#include "blocks/GameBlock.h"
#include "blocks/Gear.h"
#include "blocks/ObLavaCreator.h"
#include "blocks/PieceSound.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "play/ObstacleLogic.h"
#include "play/StageManager.h"

using engine::Ref;

namespace {
constexpr EDirection kSides[] = {EDirection::LEFT, EDirection::RIGHT, EDirection::UP, EDirection::DOWN};

// A null tile means that nothing was found; side is the direction from the source piece to the
// tile.
struct Target {
  GameTile* tile = nullptr;
  EDirection side = EDirection::NONE;
};

using Pass = std::function<bool(GameTile* source, GameTile* neighbour, EDirection side)>;

// Passes in order; within a pass the last source piece with a passing side wins.
Target SearchTarget(const std::vector<GameBlock*>& sources, std::initializer_list<Pass> passes) {
  // A later pass runs only when the earlier one found nothing for any source. Each source tries
  // its four sides in random order without repeats and stops at its first fit, and a later source
  // overwrites an earlier find: if the first and third of three sources succeed, the third one's
  // cell is returned.
  for (const Pass& pass : passes) {
    Target found;
    for (GameBlock* b : sources) {
      GameTile* t = b ? b->Tile() : nullptr;
      if (!t) continue;
      std::vector<EDirection> left(std::begin(kSides), std::end(kSides));
      while (!left.empty()) {
        int i = engine::Random::Range(0, static_cast<int>(left.size()));
        EDirection side = left[static_cast<size_t>(i)];
        left.erase(left.begin() + i);
        GameTile* n = t->GetConnectTileOrNull(side);
        if (n && pass(t, n, side)) {
          found = {n, side};
          break;
        }
      }
    }
    if (found.tile) return found;
  }
  return {};
}

bool OpenKind(const GameTile* n) { return n->TileKind() != ETileKind::LADDER && n->TileKind() != ETileKind::VOID; }

// Without a TileManager no wall can be known, so the way counts as open.
bool NoWall(const GameTile* source, EDirection side) {
  TileManager* tm = TileManager::GetInstance();
  return !tm || !tm->CheckBarricade(source->Matrix(), side);
}

EBlockKind KindOf(const BlockManager& bm, const GameBlock* b) { return b ? bm.GetBlockKind(b->ID()) : EBlockKind::NONE; }

// The three passes shared by the creators and the lava.
Target LavaTarget(const BlockManager& bm, const std::vector<GameBlock*>& sources) {
  // Prefers an empty cell, then a poppable plain piece with no cover, and only then a bomb. A
  // barricade between source and neighbour blocks all three.
  return SearchTarget(
      sources,
      {[](GameTile* s, GameTile* n, EDirection d) {
         return OpenKind(n) && !n->NormalBlock() && !n->GetTopBlockOrNull() && NoWall(s, d);
       },
       [&bm](GameTile* s, GameTile* n, EDirection d) {
         return OpenKind(n) && KindOf(bm, n->NormalBlock()) == EBlockKind::NORMAL && n->IsPopAble() &&
                !n->GetTopBlockOrNull() && NoWall(s, d);
       },
       [&bm](GameTile* s, GameTile* n, EDirection d) {
         return OpenKind(n) && KindOf(bm, n->NormalBlock()) == EBlockKind::BOMB && NoWall(s, d);
       }});
}

// A bandage needs a piece to lie on, so an empty cell never qualifies; plain pieces are tried
// before bombs.
Target BandageTarget(const BlockManager& bm, const std::vector<GameBlock*>& sources) {
  return SearchTarget(sources,
                      {[&bm](GameTile*, GameTile* n, EDirection) {
                         return KindOf(bm, n->NormalBlock()) == EBlockKind::NORMAL && n->IsPopAble() &&
                                !n->GetTopBlockOrNull();
                       },
                       [&bm](GameTile*, GameTile* n, EDirection) {
                         return KindOf(bm, n->NormalBlock()) == EBlockKind::BOMB && !n->GetTopBlockOrNull();
                       }});
}

// A piece laid on a cell. A cover it displaces at its own layer is taken off properly rather than left
// live and unreachable off the cell's stack.
GameBlock* Lay(BlockManager& bm, GameTile* cell, EID id, EColor color, int hp) {
  // Returns null when no piece is supplied, so callers raise their layer counts only on a non-null
  // result. SetProperty must run before the depth is read, because the depth decides which layer
  // is searched for a displaced piece, and that piece has to leave the cell before the new one is
  // set on it.
  GameBlock* b = bm.GetGameBlockOrNull(id);
  if (!b) return nullptr;
  DataContainer* data = DataContainer::GetInstance();
  auto record = data ? data->GetObstacleDataOrNULL(id) : nullptr;
  b->Init();
  b->Setting(color, id, hp, 0);
  b->SetProperty(record.get());
  b->ApplySprite();
  GameBlock* displaced = cell->GetBlockOrNULL(b->Property().depth);
  if (displaced && displaced != b) {
    cell->RemoveBlock(displaced);
    displaced->Clear();
  }
  b->SetTile(cell);
  b->SetPosition(cell);
  return b;
}

void ClearNormal(GameTile* cell) {
  if (GameBlock* n = cell->NormalBlock()) {
    cell->RemoveBlock(n);
    n->Clear();
  }
}

// Filters first and draws afterwards, so each fitting piece has the same chance; null when none
// fits.
GameBlock* PickRandom(const std::vector<GameBlock*>& list, const std::function<bool(GameBlock*)>& ok) {
  std::vector<GameBlock*> fit;
  for (GameBlock* b : list)
    if (b && !b->IsInPool() && ok(b)) fit.push_back(b);
  if (fit.empty()) return nullptr;
  return fit[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fit.size())))];
}

// Adds one layer to a random piece and to the running count, which must stay equal to the sum of
// HP. With maxHp 1 only pieces at exactly 1 are taken, so lava stops at 2; with maxHp 3 a bandage
// at 3 can still become 4 and is then passed over.
bool Thicken(const std::vector<GameBlock*>& list, int maxHp, int& count) {
  GameBlock* b = PickRandom(list, [maxHp](GameBlock* x) { return maxHp == 1 ? x->HP() == 1 : x->HP() <= maxHp; });
  if (!b) return false;
  b->SetHP(b->HP() + 1);
  b->ApplySprite();
  ++count;
  return true;
}

const char* SideName(EDirection d) {
  switch (d) {
    case EDirection::UP: return "UP";
    case EDirection::LEFT: return "LEFT";
    case EDirection::RIGHT: return "RIGHT";
    default: return "DOWN";
  }
}

BombTimer* TimerOf(GameBlock* b) { return b->gameObject().GetComponentInChildren<BombTimer>(true); }

// A neighbour is open to a time bomb's burst when it has no cover and holds either nothing or a
// piece that is not an obstacle.
bool Qualifies(const BlockManager& bm, GameTile* n) {
  if (!n || !OpenKind(n) || n->GetTopBlockOrNull()) return false;
  GameBlock* normal = n->NormalBlock();
  return !normal || bm.GetBlockKind(normal->ID()) != EBlockKind::OBSTACLE;
}

// ETC holds the turns left. From 2 upwards a turn only lowers it and updates the timer: 6 becomes
// 5 and starts the warning, 2 becomes 1, and the bomb bursts on the turn after that.
void TimeBombTurn(BlockManager& bm, GameBlock* bomb) {
  GameTile* cell = bomb->Tile();
  if (!cell || bomb->IsInPool()) return;
  if (bomb->ETC() >= 2) {
    GameBlock* cover = cell->GetTopBlockOrNull();
    // A jailed bomb returns before the count is lowered, so its timer stands still for this turn.
    if (cover && cover->ID() == EID::JAIL) return;
    bomb->SetETC(bomb->ETC() - 1);
    if (bomb->ETC() <= 5) {
      bomb->SetAnimTrigger("TimeBomb");
      PlayClip(&SoundManager::TimeBombNoTime);
    }
    if (BombTimer* timer = TimerOf(bomb)) timer->SetTurn(bomb->ETC());
    return;
  }
  const bool ice = bomb->ID() == EID::TIMEBOMB_ICE;
  PlayClip(&SoundManager::TimeBomb);
  if (ParticleManager* pm = ParticleManager::GetInstance()) {
    if (ice) pm->CreateActiveTimeIcePartice(cell->GetPosition());
    else pm->CreateActiveTimeLavaPartice(cell->GetPosition());
  }
  // Read before the bomb is cleared, since the plain piece left in an ice bomb's place takes this
  // colour.
  const EColor color = bomb->Color();
  if (ice) {
    // Ice reaches all eight neighbours and is laid without ClearNormal, so it goes on as a layer
    // of its own. The bomb's cell gets ice as well, and the bomb under it is swapped for a plain
    // piece.
    for (EDirection d : {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN, EDirection::UP_LEFT,
                         EDirection::UP_RIGHT, EDirection::DOWN_LEFT, EDirection::DOWN_RIGHT})
      if (GameTile* n = cell->GetConnectTileOrNull(d); Qualifies(bm, n)) Lay(bm, n, EID::ICE, EColor::NONE, 1);
    Lay(bm, cell, EID::ICE, EColor::NONE, 1);
    cell->RemoveBlock(bomb);
    bomb->Clear();
    Lay(bm, cell, EID::NORMAL, color, 1);
  } else {
    // Lava reaches only the four straight neighbours and takes the place of the normal piece,
    // which is therefore cleared first.
    for (EDirection d : {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN}) {
      GameTile* n = cell->GetConnectTileOrNull(d);
      if (!Qualifies(bm, n)) continue;
      ClearNormal(n);
      if (Lay(bm, n, EID::LAVA, EColor::NONE, 1)) ++ObstacleLogic::LavaCount;
    }
    cell->RemoveBlock(bomb);
    bomb->Clear();
    // The centre is laid with 2 HP, so the count rises by 2; it follows layers, not pieces.
    if (Lay(bm, cell, EID::LAVA, EColor::NONE, 2)) ObstacleLogic::LavaCount += 2;
  }
}

bool MovedAndRailsEnded(const BlockManager& bm) {
  TileManager* tm = TileManager::GetInstance();
  return bm.IsMovingEnd() && (!tm || tm->IsRailEnd);
}

// Runs one obstacle turn as a sequence. The lists are gathered before anything is laid, so lava or
// bandage created in this turn neither spreads nor thickens until the next one.
engine::Sequence ObstacleTurn(BlockManager* bm) {
  auto ids = [bm](EID id) { return bm->GetBlocksToUseID(id); };
  std::vector<GameBlock*> lava = ids(EID::LAVA), bandage = ids(EID::BANDAGE), chameleon = ids(EID::CHAMELEON),
                          turnBox = ids(EID::TURN_BOX), doubles = ids(EID::DOUBLE), timeIce = ids(EID::TIMEBOMB_ICE),
                          timeLava = ids(EID::TIMEBOMB_LAVA), creators = ids(EID::CREATOR_LAVA);
  // Work is kept as handles because an earlier action in the turn can take a later piece off the
  // board; such a piece then no longer resolves and is skipped.
  std::vector<std::pair<EID, std::vector<BlockHandle>>> work;
  auto put = [&work](EID id, const std::vector<GameBlock*>& list) {
    work.emplace_back(id, std::vector<BlockHandle>(list.begin(), list.end()));
  };
  auto has = [&work](EID id) {
    return std::any_of(work.begin(), work.end(), [id](const auto& e) { return e.first == id; });
  };
  auto hpSum = [](const std::vector<GameBlock*>& list) {
    int sum = 0;
    for (GameBlock* b : list) sum += b->HP();
    return sum;
  };

  int lavaTotal = hpSum(lava);
  if (!creators.empty()) {
    put(EID::CREATOR_LAVA, creators);
    // One damaged creator makes all creators rest. The loop still runs through every creator, so
    // each flag is cleared and the rest lasts a single turn.
    bool rested = false;
    for (GameBlock* c : creators)
      if (auto* lc = dynamic_cast<ObLavaCreator*>(c); lc && lc->IsDamaged) {
        lc->IsDamaged = false;
        rested = true;
      }
    if (!rested) {
      Target t = LavaTarget(*bm, creators);
      if (t.tile) {
        ClearNormal(t.tile);
        if (GameBlock* b = Lay(*bm, t.tile, EID::LAVA, EColor::NONE, 1)) {
          b->SetAnimTrigger("Scale");
          ++ObstacleLogic::LavaCount;
          // Counted in the total too: otherwise the rest rule takes the new layer for a lost one, stops
          // the lava and leaves the stage count one short for good.
          ++lavaTotal;
        }
      }
    }
  }
  const int bandageTotal = hpSum(bandage);
  // A total below the stored count means that layers were lost since the last turn, so the lava
  // rests and the count is brought down. With a count of 7 and a total of 5, the count becomes 5
  // and nothing spreads; if no more is lost, the next turn compares 5 with 5 and lava is queued
  // again. Bandages follow the same rule.
  if (lavaTotal < ObstacleLogic::LavaCount) ObstacleLogic::LavaCount = lavaTotal;
  else put(EID::LAVA, lava);
  if (bandageTotal < ObstacleLogic::BandageCount) ObstacleLogic::BandageCount = bandageTotal;
  else put(EID::BANDAGE, bandage);
  if (!timeIce.empty()) put(EID::TIMEBOMB_ICE, timeIce);
  if (!timeLava.empty()) put(EID::TIMEBOMB_LAVA, timeLava);
  if (!chameleon.empty()) put(EID::CHAMELEON, chameleon);
  if (!turnBox.empty()) {
    put(EID::TURN_BOX, turnBox);
    PlayClip(&SoundManager::TurnSwitch);
  }
  if (!doubles.empty()) put(EID::DOUBLE, doubles);

  // LAVA is queued even when its list is empty; the search then finds no target and Thicken no
  // piece, so nothing happens.
  if (has(EID::LAVA)) {
    // Above 20 layers, thickening comes before spreading, and lava takes a new cell only when no
    // piece is left at 1 HP. At 20 or below it spreads first and thickens only when there is no
    // cell to take.
    bool done = ObstacleLogic::LavaCount > 20 && Thicken(lava, 1, ObstacleLogic::LavaCount);
    if (!done) {
      Target t = LavaTarget(*bm, lava);
      if (t.tile) {
        ClearNormal(t.tile);
        if (GameBlock* b = Lay(*bm, t.tile, EID::LAVA, EColor::NONE, 1)) {
          b->SetAnimTrigger("Scale");
          b->SetAnimBool(SideName(t.side), true);
          ++ObstacleLogic::LavaCount;
        }
      } else {
        Thicken(lava, 1, ObstacleLogic::LavaCount);
      }
    }
  }
  if (has(EID::BANDAGE)) {
    bool done = ObstacleLogic::BandageCount > 30 && Thicken(bandage, 3, ObstacleLogic::BandageCount);
    if (!done) {
      Target t = BandageTarget(*bm, bandage);
      if (t.tile) {
        // Unlike lava, a bandage does not clear the normal piece, which stays in the cell along
        // with it.
        if (GameBlock* b = Lay(*bm, t.tile, EID::BANDAGE, EColor::NONE, 1)) {
          b->SetAnimTrigger("Scale");
          b->SetAnimBool(SideName(t.side), true);
          PlayClip(&SoundManager::BandageCreate);
          ++ObstacleLogic::BandageCount;
        }
      } else {
        Thicken(bandage, 3, ObstacleLogic::BandageCount);
      }
    }
  }

  bool chameleonActed = false;
  // Acts in the order the kinds were queued. Lava, bandage and creators fall to the default
  // because their turn was already played above.
  for (auto& [id, list] : work) {
    for (const BlockHandle& h : list) {
      GameBlock* b = h.get();
      if (!b) continue;
      switch (id) {
        case EID::TIMEBOMB_ICE:
        case EID::TIMEBOMB_LAVA: TimeBombTurn(*bm, b); break;
        case EID::CHAMELEON:
          chameleonActed = true;
          b->ActiveAbility();
          break;
        case EID::TURN_BOX:
        case EID::DOUBLE: b->ActiveAbility(); break;
        default: break;
      }
    }
  }
  if (chameleonActed) PlayClip(&SoundManager::ChangeChameleon);

  // The order matters: rails start once animations have ended, and gears turn only when pieces and
  // rails have come to rest. The second wait covers what the gears set moving, and the end flag is
  // raised last so that nobody waiting on it goes on too early.
  co_await engine::WaitUntil([] { return AnimationManager::AnimCount == 0; });
  if (TileManager* tm = TileManager::GetInstance(); tm && tm->MovingRail()) co_await engine::WaitSeconds{0.05f};
  co_await engine::WaitUntil([bm] { return MovedAndRailsEnded(*bm); });
  if (TileManager* tm = TileManager::GetInstance()) tm->MovingGear();
  co_await engine::WaitUntil([bm] { return MovedAndRailsEnded(*bm); });
  bm->IsEndObstacleActive = true;
}

// The cell of the object's left-top piece, when that piece is still there.
GameTile* LeftTopCell(const TileManager& tm, BigObject& big) {
  // Null when the object is not registered or its left-top piece has gone; RainbowBox then skips
  // the strike but still clears the object.
  auto it = tm.bigObjectDictionary.find(Ref<BigObject>(&big));
  if (it == tm.bigObjectDictionary.end()) return nullptr;
  for (const auto& p : it->second)
    if (GameBlock* b = p.get(); b && b->Tile() && b->Tile()->Matrix() == big.LeftTopPosition()) return b->Tile();
  return nullptr;
}

engine::Sequence RainbowBox(BlockManager* bm, Ref<BigObject> box) {
  TileManager* tm = TileManager::GetInstance();
  if (BigObject* big = box.get(); big && tm) {
    // The cell is found through the object's own pieces, so the strike is registered before
    // BigClear.
    if (GameTile* lt = LeftTopCell(*tm, *big)) lt->RegisterCombinePop(ECombine::RAINBOW_RAINBOW, EColor::NONE);
    tm->BigClear(big);
  }
  co_await engine::WaitUntil([] { return AnimationManager::AnimCount == 0; });
  // Raised even when the box no longer exists; otherwise the flag lowered by ActiveRainbowBox
  // would stay down.
  bm->IsEndObstacleActive = true;
}
}  // namespace

void BlockManager::ActiveObstacle() {
  // Lowered before the sequence starts, as ObstacleTurn raises it again at its end.
  IsEndObstacleActive = false;
  StartSequence(ObstacleTurn(this));
}

// Opens one box per call, the oldest first. With an empty queue it returns without touching the
// end flag, so no wait is begun for a box that does not exist.
void BlockManager::ActiveRainbowBox() {
  if (rainbowBoxList.empty()) return;
  IsEndObstacleActive = false;
  Ref<BigObject> box = rainbowBoxList.front();
  rainbowBoxList.erase(rainbowBoxList.begin());
  StartSequence(RainbowBox(this, box));
}

void BlockManager::AddRainbowBox(BigObject* bigObject) {
  // Queued once: an emptied object keeps taking hits until it opens, and each would queue it again.
  if (!bigObject) return;
  Ref<BigObject> r(bigObject);
  if (std::find(rainbowBoxList.begin(), rainbowBoxList.end(), r) == rainbowBoxList.end()) rainbowBoxList.push_back(r);
}

void BlockManager::CreateGiftBlock() {
  if (giftList.empty()) return;
  // The queue is copied and emptied first, so a gift added while these are being created is kept
  // for the next call.
  auto queued = giftList;
  giftList.clear();
  DataContainer* data = DataContainer::GetInstance();
  for (const auto& [cellRef, info] : queued) {
    GameTile* cell = cellRef.get();
    if (!cell) continue;
    GameBlock* b = GetGameBlockOrNull(info.ID);
    if (!b) continue;
    auto record = data ? data->GetObstacleDataOrNULL(info.ID) : nullptr;
    b->Init();
    b->Setting(info.color, info.ID, 1, 0);
    b->SetProperty(record.get());
    b->ApplySprite();
    b->SetTile(cell);
    b->SetPosition(cell);
    SpecialOverlay::Attach(*b, true);
  }
}

// The visible boxes are collected as handles before the first hit, because popping one can remove
// pieces while the loop is still running.
void BlockManager::DestroyInvisibleBox() {
  TileManager* tm = TileManager::GetInstance();
  std::vector<BlockHandle> boxes;
  for (GameBlock* b : GetBlocksToUseID(EID::INVISIBLE_BOX))
    if (tm && tm->IsPreViewTile(b->Tile())) boxes.emplace_back(b);
  for (const BlockHandle& h : boxes) {
    GameBlock* b = h.get();
    if (!b) continue;
    b->Attacked(10, true);
    b->Pop(true);
    // The pop may already have taken it off and cleared it; clearing twice would pool it twice.
    if (!h.get()) continue;
    if (GameTile* t = b->Tile()) t->RemoveBlock(b);
    b->Clear();
  }
}

// Each cool-down drops by one per call while too few relics are on the board, and stops at 0.
void BlockManager::RelicCountCheck() {
  if (RelicCoolTime1 > 0) {
    int left = 0;
    if (StageManager* st = StageManager::GetInstance())
      for (const MissionKind& m : st->GetMissions())
        if (m.ID == EID::DROP_RELIC1) left = m.count;
    // Half of the remaining goal, rounded down, but at least 1: with 5 left the need is 2, so one
    // relic on the board lets the cool-down run and two hold it. Without such a mission left stays
    // 0 and the need is 1.
    int need = std::max(left / 2, 1);
    if (static_cast<int>(GetBlocksToUseID(EID::DROP_RELIC1).size()) < need) --RelicCoolTime1;
  }
  if (RelicCoolTime2 > 0 && GetBlocksToUseID(EID::DROP_RELIC2).empty()) --RelicCoolTime2;
}
