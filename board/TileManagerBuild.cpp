// The board build: cells from the stage's tile codes, then every placed object, then the fill, the drop
// chains and the settling of ready matches and missing moves.
#include <algorithm>
#include <string>

#include "blocks/BigObject.h"
#include "blocks/BlockManager.h"
#include "blocks/SpecialOverlay.h"
#include "blocks/GameBlock.h"
#include "blocks/Gear.h"
#include "blocks/HintInfo.h"
#include "blocks/ObConnection.h"
#include "blocks/Tablet.h"
#include "blocks/TabletContainer.h"
#include "board/Arrow.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/Rail.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "core/StageMapData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "play/ObstacleLogic.h"
#include "play/StageManager.h"

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {
// Bounds the recolouring in SettingTile: when it is used up, the build goes on with whatever
// matches are left.
constexpr int kMaxRecolourPasses = 2700;
// Compared with a round number that starts at 0 and is tested after the deal, so at most 1002
// deals are made.
constexpr int kMaxDeals = 1000;

// The record the build uses: the editor's test record during a test play.
DataContainer::MapPtr BuildRecord() {
  DataContainer* data = DataContainer::GetInstance();
  if (!data) return nullptr;
  StageManager* st = StageManager::GetInstance();
  // Without a stage manager this is false, and the static StageNumber picks the record.
  bool editor = st && st->IsEditorMode();
  return data->GetMapDataOrNULL(editor ? -1 : StageManager::StageNumber);
}

// A record the board can be laid out from; anything else is refused with one log line.
DataContainer::MapPtr CheckedBuildRecord() {
  // SettingTile and SettingBlock both fetch the record here, so a refused one yields neither cells
  // nor objects.
  DataContainer::MapPtr map = BuildRecord();
  if (!map) return nullptr;
  if (auto fault = CheckStageMapData(*map)) {
    Log::Error("TileManager: stage " + std::to_string(map->stageNum) + " cannot be built: " + *fault);
    return nullptr;
  }
  return map;
}

// Null when there is no pool; callers test the result before they place anything.
GameObject* Spawn(std::string_view name) {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  return pool ? pool->GetObjectForType(name, false) : nullptr;
}

void Place(GameObject& go, engine::Transform* parent, Vector3 local, float turn, bool keepTurn) {
  // The parent comes first, because the position and angle that follow are measured against it.
  go.transform().SetParent(parent, false);
  go.transform().SetLocalPosition(local);
  if (!keepTurn) go.transform().SetLocalEulerAngles({0, 0, turn});
}

// Offset from the cell's centre and turn about z in degrees; with keepTurn set, Place ignores
// turn.
struct MarkerPose {
  Vector3 offset;
  float turn;
  bool keepTurn;   // DOWN leaves the template's own rotation
};

// Exit-side markers: the relic arrow (DOWN at 0.3) and the tunnel entrance (0.18).
MarkerPose ExitSidePose(EDirection d, float reach, float downReach) {
  switch (d) {
    case EDirection::UP: return {{0, reach, 0}, 180, false};
    case EDirection::LEFT: return {{-reach, 0, 0}, 270, false};
    case EDirection::RIGHT: return {{reach, 0, 0}, 90, false};
    // Takes DOWN and any direction not named above.
    default: return {{0, -downReach, 0}, 0, true};
  }
}

// The offset runs against the drop direction, towards the side from which pieces come: a cell that
// drops DOWN has its marker shifted up by 0.056.
MarkerPose TunnelExitPose(EDirection d) {
  constexpr float k = 0.056f;
  switch (d) {
    case EDirection::UP: return {{0, -k, 0}, 180, false};
    case EDirection::LEFT: return {{k, 0, 0}, 270, false};
    case EDirection::RIGHT: return {{-k, 0, 0}, 90, false};
    default: return {{0, k, 0}, 0, true};
  }
}

MarkerPose SpecialSpawnPose(EDirection d, Vector2 tileSize) {
  // With 0.8 cells this is 0.625 from the centre, past the cell's own edge at 0.4, so the marker
  // stands on the upstream neighbour's side.
  float x = tileSize.x - 0.175f, y = tileSize.y - 0.175f;
  switch (d) {
    case EDirection::UP: return {{0, -y, 0}, 180, false};
    case EDirection::LEFT: return {{x, 0, 0}, 270, false};
    case EDirection::RIGHT: return {{-x, 0, 0}, 90, false};
    default: return {{0, y, 0}, 0, true};
  }
}

// Null without a data container; SetUpOnCell hands that null on to SetProperty.
std::shared_ptr<const BlockProperty> PropertyOf(EID id) {
  DataContainer* data = DataContainer::GetInstance();
  return data ? data->GetObstacleDataOrNULL(id) : nullptr;
}

// A block set up in the board build's order; the layer comes from the property, so it is set before the
// block joins its cell.
void SetUpOnCell(GameBlock& b, GameTile& cell, EColor color, EID id, int hp, int etc) {
  b.Setting(color, id, hp, etc);
  b.SetProperty(PropertyOf(id).get());
  b.SetTile(&cell);
  b.ApplySprite();
  b.SetPosition(&cell);
}

// Decides how SettingBlock treats a record's colour: for these kinds NONE is replaced by a random
// colour, and a given colour puts the cell on settingBlockList. Other kinds keep the record's
// colour, NONE included.
bool TakesRandomColour(EID id) {
  int v = static_cast<int>(id);
  return (v >= 0 && v <= 4) || id == EID::TIMEBOMB_ICE || id == EID::TIMEBOMB_LAVA || id == EID::GIFTBOX ||
         id == EID::CHAMELEON;
}


std::string CellText(Vector2Int m) { return "(" + std::to_string(m.x) + ", " + std::to_string(m.y) + ")"; }
}  // namespace

EColor TileManager::RandomColourBelow(int count) {
  if (count <= 0) {
    Log::Once("board-colour-count", engine::LogLevel::Warning, "TileManager: the stage has no colours; RED is used");
    return EColor::RED;
  }
  // The upper bound is left out, so a count of 4 gives colour values 0 to 3.
  return static_cast<EColor>(engine::Random::Range(0, count));
}

// The order of steps is fixed: objects need the cells, and matches can only be checked once the
// pieces lie on them. With no usable record the cell loop is skipped, and the later steps run on
// whatever the dictionary holds.
void TileManager::SettingTile() {
  cameraPositionValue.y = 0.14f;
  // This is the centre of cell (0, 0). With 0.8 cells and no horizontal camera offset, column 4
  // lands at -3.2 + 4 * 0.8 = 0, the middle of a nine-column window.
  tileStartPosition = Vector2{-3.2f, 2.7f} + cameraPositionValue;
  tileSize = {tileSpriteSize.x * 0.01f, tileSpriteSize.y * 0.01f};

  DataContainer::MapPtr map = CheckedBuildRecord();
  if (map) {
    multimapOrder = map->multimapOrder;
    // Only a one-SubMap board is centred; larger ones are shown through a window that moves from
    // SubMap to SubMap.
    if (multimapOrder.size() == 1) {
      Vector2Int b = GetTileBalence();
      tileStartPosition = tileStartPosition + Vector2{tileSize.x * 0.5f * b.x, tileSize.y * 0.5f * b.y};
    }
    // The window opens on the first SubMap of the order. An entry of 12 gives the top left cell
    // (9, 18): the tens digit counts SubMaps across, the units digit SubMaps down.
    preViewMap_leftTopTile_matrix = SubMapLeftTop(multimapOrder[0]);
    map99Matrix = {map->mapSize / 10, map->mapSize % 10};
    DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
    const int w = map->BoardWidth(), h = map->BoardHeight();
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        GameObject* go = pool ? pool->GetObjectForType("GameTile", true) : nullptr;
        GameTile* cell = go ? go->GetComponent<GameTile>() : nullptr;
        if (!cell) continue;
        // Row numbers grow downwards while y grows upwards, hence the minus for j.
        go->transform().SetLocalPosition({tileStartPosition.x + tileSize.x * i, tileStartPosition.y - tileSize.y * j, 0});
        TileCode code = map->TileAt(i, j);
        cell->Setting({i, j}, code.tileKind, code.dropDirection);
        tileDictionary.insert_or_assign(Vector2Int{i, j}, Ref<GameTile>(cell));
        // One cell that falls another way is enough to start the gravity arrows at the end of the
        // build.
        if (code.dropDirection != EDirection::DOWN) isAnotherDirection = true;
        if (code.tileKind == ETileKind::END) endTiles.emplace_back(cell);
        if (code.tileKind == ETileKind::START) startTiles.emplace_back(cell);
      }
    }
  }

  ConnectTile();
  SettingBlock();
  // Runs after SettingBlock, so the tunnel links between cells are already set when the chains are
  // made.
  ConnectEndToStartTile();

  BlockManager* bm = BlockManager::GetInstance();
  if (bm) {
    // Each pass hands settingBlockList to ChangeColorToMapSetting and clears the pop marks, so the
    // next check starts afresh. The loop ends when PopCheck finds nothing or the passes run out.
    for (int pass = 1; pass <= kMaxRecolourPasses && bm->PopCheck(true); ++pass) {
      bm->ChangeColorToMapSetting(settingBlockList);
      bm->ClearPopCondition();
    }
    // Needed as well as the clearing inside the loop, because the check that ends the loop skips
    // the loop body.
    bm->ClearPopCondition();

    // No move: deal the visible plain blocks anew, silently, until a move exists without a ready match.
    if (!bm->HintCheck()) {
      std::vector<std::pair<GameBlock*, GameTile*>> deal;
      for (int r = 0;; ++r) {
        std::vector<GameBlock*> pieces;
        std::vector<GameTile*> cells;
        // Pieces and cells are collected in pairs, so both lists have the same length and the deal
        // below never runs out of cells. Only cells in the visible window that can swap and pop,
        // and that hold a NORMAL block, take part.
        for (auto& [m, ref] : tileDictionary) {
          GameTile* t = ref.get();
          if (!t || !IsPreViewTile(t) || !t->IsSwapAble(EDirection::NONE) || !t->IsPopAble()) continue;
          GameBlock* b = t->NormalBlock();
          if (!b || b->ID() != EID::NORMAL) continue;
          pieces.push_back(b);
          cells.push_back(t);
        }
        deal.clear();
        for (GameBlock* b : pieces) {
          // Draws without putting back, so each piece gets a cell of its own: with 3 pieces k
          // comes from 0 to 2, then 0 to 1, then 0.
          int k = engine::Random::Range(0, static_cast<int>(cells.size()));
          GameTile* t = cells[static_cast<size_t>(k)];
          b->SetTile(t);
          deal.emplace_back(b, t);
          cells.erase(cells.begin() + k);
        }
        // A deal is rejected when it leaves no move or when it already holds a match; the match
        // check runs only if a move exists.
        bool again = IsAbleToMatchWhenSwap() ? bm->PopCheck(false) : true;
        bm->ClearPopCondition();
        if (!again || r > kMaxDeals) break;
      }
      // Positions are set here once, for the last deal, and not in the rejected rounds; this is
      // what keeps the dealing silent.
      for (auto& [b, t] : deal) {
        b->SetTile(t);
        b->SetPosition(nullptr);
      }
    }
    bm->ClearPopCondition();
  }
  // SettingBlock only appends to this list, so entries left here would mix with those of the next
  // build.
  settingBlockList.clear();
  if (isAnotherDirection) StartSequence(CreateGravityCoroutine());
}

// Each empty outer line counts as one half-cell step: empty rows on top push the board up, empty
// columns on the left push it left, and the opposite sides cancel them. Two empty rows on top and
// none below give y = 2, which SettingTile turns into 2 * 0.5 * 0.8 = 0.8, one full cell up.
Vector2Int TileManager::GetTileBalence() const {
  DataContainer::MapPtr map = BuildRecord();
  // BuildRecord hands out the record unchecked, so the 81 codes read below are guarded here.
  if (!map || map->tiles.size() < 81) return {0, 0};
  // Codes lie row by row, nine to a row: cell (2, 3) is entry 29.
  auto code = [&](int x, int y) { return map->tiles[static_cast<size_t>(9 * y + x)]; };
  // The units digit of a code is the tile kind; the rest is ignored here.
  auto emptyRow = [&](int y) {
    for (int x = 0; x < 9; ++x)
      if (code(x, y) % 10 != static_cast<int>(ETileKind::VOID)) return false;
    return true;
  };
  auto emptyColumn = [&](int x) {
    for (int y = 0; y < 9; ++y)
      if (code(x, y) % 10 != static_cast<int>(ETileKind::VOID)) return false;
    return true;
  };
  int bx = 0, by = 0;
  // Each side counts at most four lines and the middle one is never tested, so a board of nothing
  // but VOID gives 4 - 4 = 0 and stays in place.
  for (int y = 0; y <= 3 && emptyRow(y); ++y) ++by;
  for (int y = 8; y >= 5 && emptyRow(y); --y) --by;
  for (int x = 0; x <= 3 && emptyColumn(x); ++x) --bx;
  for (int x = 8; x >= 5 && emptyColumn(x); --x) ++bx;
  return {bx, by};
}

// Links every cell with its neighbours in up to eight directions; at the board's edge the missing
// ones are simply not linked. LineSetting gets a loop of its own so that it runs only when all
// links are made.
void TileManager::ConnectTile() {
  for (auto& [m, ref] : tileDictionary) {
    GameTile* t = ref.get();
    if (!t) continue;
    // Casts 0 to 7 straight to EDirection, so the loop depends on those values being the eight
    // directions.
    for (int d = 0; d < 8; ++d)  // GetConnectedTileOrNull without asking for `t` again
      if (GameTile* n = GetTileOrNull(m + DirectionOffset(static_cast<EDirection>(d))))
        t->ConnectTile(n, static_cast<EDirection>(d));
  }
  for (auto& [m, ref] : tileDictionary)
    if (GameTile* t = ref.get()) t->LineSetting();
}

bool TileManager::IsAbleToMatchWhenSwap() const {
  BlockManager* bm = BlockManager::GetInstance();
  return bm && bm->HintCheck() != nullptr;
}

// The walk over the cells is skipped when no cell carries the damage flag, but the big objects get
// their EndBomb either way.
void TileManager::TileBombEnd() {
  if (decltype(GameTile::IsDamagedThisTurn)::Set() != 0)
    for (auto& [m, ref] : tileDictionary)
      if (GameTile* t = ref.get()) t->IsDamagedThisTurn = false;
  for (auto& [big, pieces] : bigObjectDictionary)
    if (BigObject* b = big.get()) b->EndBomb();
}

void TileManager::SwapReset() {
  for (auto& [m, ref] : tileDictionary)
    if (GameTile* t = ref.get(); t && t->IsSwap) t->IsSwap = false;
}

// Places the recorded objects first, then fills the free cells, so the fill can tell from the
// cells which are taken. Without a block manager nothing happens; without a usable record only the
// fill and the closing counts run.
void TileManager::SettingBlock() {
  DataContainer::MapPtr map = CheckedBuildRecord();
  BlockManager* bm = BlockManager::GetInstance();
  StageManager* st = StageManager::GetInstance();
  if (!bm) return;
  const int colourCount = st ? st->GetBlockColorCount() : 0;
  // Cells the fill below must leave alone: those of BLANK records and those of
  // RELIC_IN_INVISIBLE_BOX.
  std::vector<Vector2Int> excluded;

  // A few lines name the skipped objects; the rest are counted, so a broken file cannot flood the log.
  constexpr int kNamedSkips = 5;
  // With 8 skipped objects, five are named and the closing line reports 3 more.
  int skipped = 0;
  auto skip = [&skipped](const ObjectRecord& rec, std::string_view why) {
    if (++skipped <= kNamedSkips)
      Log::Warning("TileManager: object " + std::string(EIDName(rec.id)) + " at " + CellText({rec.x, rec.y}) +
                   " skipped: " + std::string(why));
  };

  std::vector<ObjectRecord> records = map ? ReadObjectRecords(*map) : std::vector<ObjectRecord>{};
  for (const ObjectRecord& rec : records) {
    Vector2Int at{rec.x, rec.y};
    GameTile* cell = GetTileOrNull(at);
    if (!cell) {
      skip(rec, "no such cell");
      continue;
    }
    const EID id = rec.id;
    if (id == EID::BLANK) {
      excluded.push_back(at);
      continue;
    }

    if (id == EID::TABLET || bm->IsBigBlock(id)) {
      Vector2Int size = bm->GetBigObjSize(id);
      if (id == EID::TABLET) {
        TabletContainer* tc = tabletContainer.get();
        if (!tc || !tc->HasKind(rec.hp)) {
          skip(rec, "tablet kind " + std::to_string(rec.hp) + " is not in the table");
          continue;
        }
        size = tc->GetSize(rec.hp);
        // These two values turn the tablet by a quarter, so a 2 by 3 tablet covers 3 by 2 cells.
        // The swap must come before the footprint test, since every later step uses the turned
        // size.
        if (rec.etc == 1 || rec.etc == 2) std::swap(size.x, size.y);
      }
      bool fits = size.x > 0 && size.y > 0;
      // Tests the whole footprint before anything is created: a refused object leaves nothing
      // behind, and the piece loop below may use its cells without a null test.
      for (int i = 0; fits && i < size.x; ++i)
        for (int j = 0; fits && j < size.y; ++j) fits = GetTileOrNull(at + Vector2Int{i, j}) != nullptr;
      // The gear branch reads a ring of eight cells and a core at (1, 1), so anything smaller than
      // 3 by 3 is refused.
      if (id == EID::GEAR) fits = fits && size.x >= 3 && size.y >= 3;
      if (!fits) {
        skip(rec, "its footprint leaves the board");
        continue;
      }
      GameObject* go = bm->GetBigObject(id);
      BigObject* big = go ? go->GetComponent<BigObject>() : nullptr;
      if (!big) {
        // An object without the BigObject component is of no use here and is destroyed, so it does
        // not stay in the scene.
        if (go) engine::Destroy(*go);
        skip(rec, "no big object");
        continue;
      }
      // A general starting place; tablets and gears are moved again below.
      Place(*go, &cell->transform(), {0.4f, -0.4f, 0}, 0, true);
      big->Setting(rec.color, at, size);
      // One piece for each covered cell, so a 2 by 3 object normally has six. BigClear later walks
      // this list to take the pieces off their cells.
      std::vector<Ref<GameBlock>> parts;
      for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
          GameBlock* piece = bm->GetGameBlockOrNull(id);
          if (!piece) continue;
          piece->Init();
          SetUpOnCell(*piece, *GetTileOrNull(at + Vector2Int{i, j}), rec.color, id, rec.hp, rec.etc);
          parts.emplace_back(piece);
        }
      }
      bigObjectDictionary.insert_or_assign(Ref<BigObject>(big), parts);
      if (id == EID::TABLET) {
        if (auto* tablet = dynamic_cast<Tablet*>(big)) {
          tablet->SetSprite(tabletContainer->GetSprite(rec.hp));
          tablets.emplace_back(tablet);
        }
        // The values 0, 1, 2 and 3 give 180, 90, 270 and 0 degrees; any other value leaves the
        // template's rotation.
        float turn = rec.etc == 0 ? 180.f : rec.etc == 1 ? 90.f : rec.etc == 2 ? 270.f : 0.f;
        bool keep = rec.etc < 0 || rec.etc > 3;
        // Moves from the centre of the top left cell to the centre of the footprint: 3 by 2 cells
        // give x = -0.4 + 1.2 = 0.8 and y = 0.4 - 0.8 = -0.4.
        Place(*go, &cell->transform(), {-0.4f + 0.4f * size.x, 0.4f - 0.4f * size.y, 0}, turn, keep);
      } else if (id == EID::GEAR) {
        if (auto* gear = dynamic_cast<Gear*>(big)) {
          go->transform().SetLocalPosition({0.8f, -0.8f, 0});
          // Clockwise from the top left, as rows count downwards; the middle cell is left out
          // because the core goes there.
          static constexpr Vector2Int kRing[8] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
          std::vector<GameTile*> ring;
          for (Vector2Int r : kRing) ring.push_back(GetTileOrNull(at + r));
          gear->AddTiles(ring);
          if (GameBlock* core = bm->GetGameBlockOrNull(EID::GEAR_CORE)) {
            core->Init();
            SetUpOnCell(*core, *GetTileOrNull(at + Vector2Int{1, 1}), EColor::NONE, EID::GEAR_CORE, 1, 0);
            gear->Setting(core, rec.etc != 1);
            // The gear joins the list only together with its core; without one it stays out of
            // gears.
            gears.emplace_back(gear);
          }
        }
      }
      continue;
    }

    switch (id) {
      case EID::SPECIAL_TILE: {
        cell->IsSpecialTile = true;
        cell->SpecialTileValue = rec.etc;
        if (GameObject* marker = Spawn("SpecialTile")) {
          MarkerPose p = SpecialSpawnPose(cell->DropDirection(), tileSize);
          // Unlike the other markers, this one hangs beside the cell and not under it, so the
          // cell's position is added to the offset.
          Place(*marker, cell->transform().parent(), cell->GetPosition() + p.offset, p.turn, p.keepTurn);
          if (auto* r = marker->GetComponentInChildren<engine::SpriteRenderer>(true))
            r->SetSprite(bm->GetBlockSprite(EID::SPECIAL_TILE, EColor::NONE, rec.hp));
          etcObjects.emplace_back(marker);
        }
        break;
      }
      case EID::TARGET_RELIC: {
        cell->IsRelicTarget = true;
        if (GameObject* marker = Spawn("Arrow")) {
          MarkerPose p = ExitSidePose(cell->DropDirection(), 0.4f, 0.3f);
          Place(*marker, &cell->transform(), p.offset, p.turn, p.keepTurn);
          if (auto* arrow = marker->GetComponent<Arrow>()) arrow->Setting(at);
        }
        break;
      }
      case EID::BARRICADE: {
        // Values from 1000 up mean the left edge, lower ones the top edge, where the wall is
        // turned by 90 degrees.
        bool vertical = rec.EtcID() >= 1000;
        auto& walls = vertical ? barricadesVerticalObjs : barricadesHorizontalObjs;
        // An edge takes one wall; testing before the spawn keeps a second record from creating an
        // object nobody holds.
        if (walls.count(at)) {
          skip(rec, "a wall already stands on that edge");
          break;
        }
        GameObject* wall = Spawn("BarricadeObj");
        if (!wall) break;
        if (vertical) Place(*wall, &cell->transform(), {-0.4f, 0, 0}, 0, false);
        else Place(*wall, &cell->transform(), {0, 0.4f, 0}, 90, false);
        walls.emplace(at, Ref<GameObject>(wall));
        break;
      }
      case EID::TUNNEL_ENTRANCE:
      case EID::TUNNEL_EXIT: {
        // The partner's position is packed into one number: 307 means cell (3, 7).
        Vector2Int partnerAt{rec.etc / 100, rec.etc % 100};
        GameTile* partner = GetTileOrNull(partnerAt);
        // A tunnel that names its own cell is refused like one whose partner is missing.
        if (!partner || partner == cell) {
          skip(rec, "its partner " + CellText(partnerAt) + " is no cell of the board");
          break;
        }
        bool entrance = id == EID::TUNNEL_ENTRANCE;
        // An entrance record stores the way out on its cell, an exit record the way back; the link
        // is set even if no marker can be spawned.
        if (entrance) cell->SetExitTunnel(partner);
        else cell->SetEntranceTunnel(partner);
        if (GameObject* marker = Spawn(entrance ? "TunnelEntrance" : "TunnelExit")) {
          MarkerPose p = entrance ? ExitSidePose(cell->DropDirection(), 0.18f, 0.18f) : TunnelExitPose(cell->DropDirection());
          Place(*marker, &cell->transform(), p.offset, p.turn, p.keepTurn);
          tunnels.emplace_back(marker);
        }
        break;
      }
      case EID::RAIL: {
        GameObject* go = Spawn("Rail");
        Rail* rail = go ? go->GetComponent<Rail>() : nullptr;
        if (!rail) {
          if (go) engine::Destroy(*go);
          break;
        }
        Place(*go, &cell->transform(), {0, 0, 0}, 0, true);
        // Two values share etc: 21 gives true for the units digit 1, and 2 from the digits before
        // it.
        RailOnMatrix r{at, RailProperty{static_cast<int>(rec.color), rec.etc % 10 == 1, rec.etc / 10, rec.hp}};
        rail->Setting(cell, r);
        rails.emplace_back(rail);
        break;
      }
      case EID::CONNECTION: {
        GameObject* go = Spawn("ObConnection");
        ObConnection* c = go ? go->GetComponent<ObConnection>() : nullptr;
        if (!c) {
          if (go) engine::Destroy(*go);
          break;
        }
        // This piece comes from Spawn and not from the block manager's own getter, so it is
        // registered by hand.
        bm->AddBlock(c);
        c->Init();
        SetUpOnCell(*c, *cell, rec.color, EID::CONNECTION, rec.hp, rec.etc);
        // The last two digits are the way and the rest is a separate value: 203 splits into way 3
        // and 2. A way that is no valid EOneWay becomes NONE.
        int way = rec.etc % 100;
        ConnectionOnMatrix com{at, ConnectionProperty{rec.hp, rec.etc / 100,
                                                      IsEOneWayValue(way) ? static_cast<EOneWay>(way) : EOneWay::NONE}};
        c->SettingConnection(cell, com);
        connections.emplace_back(c);
        break;
      }
      default: {
        GameBlock* b = bm->GetGameBlockOrNull(id);
        if (!b) {
          skip(rec, "no piece of that kind");
          break;
        }
        b->Init();
        EColor color = rec.color;
        // Only a colour given by the record puts the cell on the list; a colour rolled here does
        // not.
        if (TakesRandomColour(id)) {
          if (color == EColor::NONE) color = RandomColourBelow(colourCount);
          else settingBlockList.push_back(at);
        }
        if (id == EID::RELIC_IN_INVISIBLE_BOX) excluded.push_back(at);
        SetUpOnCell(*b, *cell, color, id, rec.hp, rec.etc);
        SpecialOverlay::Attach(*b, false);
        break;
      }
    }
  }
  if (skipped > kNamedSkips)
    Log::Warning("TileManager: " + std::to_string(skipped - kNamedSkips) + " more objects of stage " +
                 std::to_string(map->stageNum) + " skipped");

  // Every remaining cell that can hold a block gets a plain one from the block mix.
  for (auto& [m, ref] : tileDictionary) {
    GameTile* t = ref.get();
    // Cells filled by the records are passed over, and so are LADDER and VOID cells.
    if (!t || t->NormalBlock() || t->TileKind() == ETileKind::LADDER || t->TileKind() == ETileKind::VOID) continue;
    if (std::find(excluded.begin(), excluded.end(), m) != excluded.end()) continue;
    // Asked once per free cell, so each gets its own draw from the mix; when none comes back the
    // cell stays empty and the loop goes on.
    std::optional<BlockInfo> info = st ? st->GetNormalBlockInfo() : std::nullopt;
    if (!info) {
      Log::Once("board-fill", engine::LogLevel::Error, "TileManager: the block mix gives no plain block; cells stay empty");
      continue;
    }
    GameBlock* b = bm->GetGameBlockOrNull(EID::NORMAL);
    if (!b) continue;
    b->Init();
    SetUpOnCell(*b, *t, info->color, EID::NORMAL, 1, 0);
  }

  // Adds up hit points, not blocks: two blocks with 1 and 3 HP count as 4.
  auto hpSum = [&](EID id) {
    int sum = 0;
    for (GameBlock* b : bm->GetBlocksToUseID(id)) sum += b->HP();
    return sum;
  };
  ObstacleLogic::LavaCount = hpSum(EID::LAVA);
  ObstacleLogic::BandageCount = hpSum(EID::BANDAGE);
  // Both unions are made after the record loop, when the lists of rails and connections are
  // complete.
  SetRailUnion();
  SetConnectionUnions();
}

