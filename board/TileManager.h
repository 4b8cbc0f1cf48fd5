#pragma once
// The board of a stage: every cell and every board-wide list.
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

#include "core/EColor.h"
#include "core/EDirection.h"
#include "core/EID.h"
#include "core/ETileKind.h"
#include "core/EUseItem.h"
#include "blocks/BlockHandle.h"
#include "board/DropState.h"
#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionMap.h"
#include "engine/core/Sequence.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
class GameTile;
class GameBlock;
class BigObject;
class Tablet;
class Rail;
class RailUnion;
class Gear;
class ObConnection;
class ObConnectionUnion;
class CameraWork;
class TabletContainer;

class TileManager : public Singleton<TileManager> {
 public:
  // The cells ask the board's manager about walls: a manager coming or going changes their answers.
  TileManager() { DropState::Changed(); }
  ~TileManager() override { DropState::Changed(); }
  engine::Vector2 cameraPositionValue{0, 0};
  engine::Vector2 tileStartPosition{-3.2f, 3.2f};
  engine::Vector2 tileSpriteSize{80, 80};
  engine::Vector2Int map99Matrix{1, 1};
  engine::Ref<CameraWork> mainCamera;
  std::vector<std::shared_ptr<const engine::Sprite>> tileSprites;   // by ETileKind (VOID and LADDER)
  engine::Ref<TabletContainer> tabletContainer;
  bool ShuffleOn = false;
  void SetShuffleTile();   // starts the reshuffle (board/Shuffle.h)
  void ShuffleTest();
  bool IsBombing() const;  // any cell still runs a bomb wave
  void ClearBombCondition();
  bool IsRailEnd = false;
  std::vector<std::vector<engine::Ref<GameTile>>> endToStartTiles;
  std::vector<engine::Ref<GameTile>> startTiles;
  std::vector<engine::Ref<GameTile>> endTiles;
  std::vector<engine::Ref<engine::GameObject>> etcObjects;
  engine::InsertionMap<engine::Vector2Int, engine::Ref<GameTile>> tileDictionary;
  engine::InsertionMap<engine::Ref<BigObject>, std::vector<engine::Ref<GameBlock>>> bigObjectDictionary;
  std::vector<engine::Ref<Tablet>> tablets;
  using Walls = WallMap<std::map<engine::Vector2Int, engine::Ref<engine::GameObject>>>;
  Walls barricadesHorizontalObjs;  // wall on the TOP edge
  Walls barricadesVerticalObjs;    // wall on the LEFT edge
  std::vector<engine::Ref<Rail>> rails;
  std::vector<std::shared_ptr<RailUnion>> railUnions;
  std::vector<engine::Ref<Gear>> gears;
  std::vector<engine::Ref<ObConnection>> connections;
  std::vector<engine::Ref<ObConnectionUnion>> connectionUnions;
  std::vector<engine::Ref<engine::GameObject>> tunnels;
  std::vector<engine::Vector2Int> settingBlockList;
  engine::Vector2 tileSize{0.8f, 0.8f};
  engine::Vector2Int preViewMap_leftTopTile_matrix{0, 0};
  std::vector<int> multimapOrder;
  int preMapNumber = 0;
  bool isMultiCameraWorkEnd = true;
  int _dropReclicCount = 0;
  bool isAnotherDirection = false;

  engine::Vector2 TileSize() const { return tileSize; }
  bool IsMultiCameraWorkEnd() const { return isMultiCameraWorkEnd; }
  int GetDropRelicCount() const { return _dropReclicCount; }
  void SetDropRelicCount(int v) { _dropReclicCount = v; }

  // Per-stage reset, before the build.
  void GameStart();
  GameTile* GetTileOrNull(engine::Vector2Int tilePosition) const;
  GameTile* GetTileOrNull(int x, int y) const { return GetTileOrNull({x, y}); }
  engine::Vector3 GetTilePosition(engine::Vector2Int matrix) const;   // zero when there is no cell
  engine::Vector3 GetTilePosition(int x, int y) const { return GetTilePosition({x, y}); }
  // The neighbour of the cell at matrix; NONE gives the cell itself; null when either cell is missing.
  GameTile* GetConnectedTileOrNull(engine::Vector2Int matrix, EDirection direction) const;
  void TabletClear(Tablet* tablet);
  void BigClear(BigObject* bigObj);
  // Whether the cell lies in the visible 9x9 window.
  bool IsPreViewTile(const GameTile* tile) const;
  // Whether a wall stands on the given edge of the cell (only the four straight directions).
  bool CheckBarricade(engine::Vector2Int matrix, EDirection direction) const;
  // One step downstream on the first drop chain that holds the cell; null when none does or it is the end.
  GameTile* GetNextTileOrNull(const GameTile* tile) const;

  // Board build: lays out the stage's cells, places its objects, makes the drop chains and settles the board.
  void SettingTile();
  // Centring of a one-SubMap board, in half cells.
  engine::Vector2Int GetTileBalence() const;
  void ConnectTile();
  bool IsAbleToMatchWhenSwap() const;
  void TileBombEnd();
  void SwapReset();
  void SettingBlock();
  // A colour below the stage's colour count; RED (logged once) for a stage without colours.
  static EColor RandomColourBelow(int count);
  void SetRailUnion();
  void SetConnectionUnions();

  // Rails and gears, in the obstacle turn: IsRailEnd is false while either sequence runs.
  bool MovingRail();   // whether the stage has any rail union
  void MovingGear();
  engine::Sequence MovingRailCoroutine();
  engine::Sequence MovingGearCoroutine();

  // The arrows showing which way blocks fall, from every start cell along the drop chains.
  void ShowGravity();
  engine::Sequence CreateGravityCoroutine();

  // Board-wide queries and the teardown between editor test plays.
  bool CheckEndBigAnim() const;
  std::shared_ptr<const engine::Sprite> GetTileSpriteOrNull(ETileKind kind) const;
  GameBlock* GetLeftTopBlockInBigObjOrNull(BigObject* bigObj) const;
  void Clear();
  void DropTest();
  void CreateBlockTest();

  // Drop chains: the roads blocks fall along, downstream end first.
  void ConnectEndToStartTile();
  bool IsExistEndToStartTile(const GameTile* tile) const;
  GameTile* GetPreviousTileOrNull(const GameTile* tile) const;

  // Gravity: the marking pass and the moving pass.
  // Flags what falls this pass; false when nothing can. A quiet board is not scanned again until it changes.
  bool DropCheck();
  // Tests: a skipped check (and a skipped BlockManager::EndDrop) also runs, and a skip that would have
  // flagged (or marked) otherwise is logged as an error.
  static inline bool proveQuietDrop = false;
  // Tests: every side pass also walks every cell, and a first slide it finds elsewhere is logged as an error;
  // the straight pass's kept cells are worked out again and a difference is logged.
  static inline bool proveSideWalk = false;
  bool CheckDirectionDrop(EDirection direction);
  bool CheckSideDrops();   // the left pass, then the right one when the left flagged nothing
  bool CheckDrop();
  void Drop();
  bool CheckNotBlockState(GameTile* targetTile, GameTile* basicTile, EDirection direction) const;
  // A cell reached from tile in its drop direction, crossing ladders; null when the way leads nowhere or loops.
  GameTile* LandingBeyondLadders(GameTile* target) const;

  // Refill and relic drops.
  void CreateBlock();
  bool IsAbleToCreateBlock() const;
  bool CheckRelicDrop() const;
  void RelicRemove();
  void RelicException();

  // Camera window and SubMaps.
  int GetPreViewTile(ETileKind tileKind) const;
  bool IsTabletInPreViewTile() const;
  bool IsBigObjInPreViewTile(EID bigID) const;
  bool IsMultiMap() const { return multimapOrder.size() > 1; }
  static engine::Vector2Int SubMapLeftTop(int entry) { return {9 * (entry / 10), 9 * (entry % 10)}; }
  engine::Vector2 CameraTarget(engine::Vector2Int leftTop) const;
  void SetCameraPosition();
  void GoNextMap();
  void StartMultiCameraWork();
  bool CheckRelicMultimap(EID relicID);
  void Up();
  void Down();
  void Left();
  void Right();
  // The opening sweep, from the last SubMap of the order back to the first.
  engine::Sequence MultiCameraWork();

  // Board-wide queries of the pop rules.
  // True as soon as a listed block stands on free jam; false when a block without a cell comes first.
  bool IsJamTiles(const std::vector<GameBlock*>& blocks) const;
  // Hits on a part of a big object go to the object that holds it.
  void BigSidePop(GameBlock* block, EColor color, EDirection direction);
  void BigBombPop(GameBlock* block);
  // A tap on a piece while a booster is selected: spends one and fires it on the piece's cell, without
  // spending a move; the turn goes on with a drop once the blast has settled.
  void ClickBlock(GameBlock* block);
  engine::Sequence ItemCoroutine(BlockHandle block, EUseItem item);
  // A booster sequence is under way (from the tap until the turn goes on with its drop).
  bool IsItemRunning() const { return itemSequences_ > 0; }
  int itemSequences_ = 0;
  // Lifts (or lowers) the board's own pictures of one tutorial cell above the dimmer.
  void SetSpecialHighlight(bool value, engine::Vector2Int matrix);

  // The stage editor keeps every border line piece; it installs this test when its scene is built.
  static inline std::function<bool()> editorPresent;
  static bool IsEditorPresent() { return editorPresent && editorPresent(); }

 private:
  // Stamps every cell with its first place in the chains; each build gets a new number, so a cell
  // stamped by an earlier board (or another manager) reads as outside the chains.
  void IndexChains() const;
  // One step along the stamped chains, for passes that stamped them at their start (TileManagerDrop.cpp).
  GameTile* Downstream(const GameTile* t) const;
  GameTile* Upstream(const GameTile* t) const;
  mutable uint32_t chainBuild_ = 0;
  static inline uint32_t chainBuilds_ = 0;
  mutable size_t indexedChains_ = 0;   // chains stamped; a different count means chains were added by hand
  mutable size_t chainCells_ = 0;      // cells stamped by the last build, numbered 0.. in GameTile::chainCell
  // What the last DropCheck that flagged nothing read. While none of it has changed (see DropState) the
  // check would flag nothing again, and it sets nothing when it flags nothing, so it is skipped.
  struct QuietDrop {
    uint64_t state = 0;
    const TileManager* walls = nullptr;   // the manager whose walls the cells ask about
    size_t cells = 0, horizontal = 0, vertical = 0, ownHorizontal = 0, ownVertical = 0;
    bool operator==(const QuietDrop&) const = default;
  };
  QuietDrop QuietDropNow() const;
  QuietDrop quietDrop_;
  QuietDrop sideQuiet_;   // the same, for the last side passes that flagged nothing

  // Side drops: whether the cells below from pass their pieces down into a hole; answers kept in known.
  bool HoleFurtherDown(GameTile* from, std::vector<uint8_t>& known) const;
  bool HoleBelow(GameTile* cell, std::vector<uint8_t>& known, bool remember) const;
  struct SidePlace {
    size_t chain = 0, cell = 0;
    bool found = false;
  };
  // A side pass from a place in the chains; `other` (when given) learns where the other side's pass would
  // flag first while this one has flagged nothing.
  bool SidePass(EDirection side, SidePlace from, SidePlace* other);
  // Whether the piece of cell may slide to side on the board as it stands (only reads the board).
  GameTile* SlideTarget(GameTile* cell, EDirection side, EDirection& direction, std::vector<uint8_t>& known,
                        bool remember, int& hole) const;
  // Until a side pass flags, the board stands still, so only a cell whose side cell takes a piece can
  // slide: each chained cell at its first place, and the side cells with the cells that slide into them.
  struct SideCell {
    GameTile* cell;
    uint32_t chain, index;
  };
  struct SideTaker {
    GameTile* cell;
    uint32_t first, count;   // into sideFeeders_
  };
  const std::vector<uint64_t>& SideCandidates();   // a bit per chainCell number
  std::vector<SideCell> sideCells_;
  std::vector<SideTaker> sideTakers_;
  std::vector<uint32_t> sideFeeders_;
  std::vector<uint64_t> sideFound_;
  uint32_t sideBuild_ = 0;
  uint64_t sideLayout_ = 0;
  bool sideExact_ = false;   // every chained cell is numbered by this manager's build
  mutable std::vector<uint8_t> walkKnown_;
  mutable std::vector<GameTile*> walkPath_;
  std::vector<GameTile*> dropWave_, dropNext_;  // Drop's buffers, kept between calls
  struct DropOrderKey {
    uint32_t chains = 0;
    uint64_t layout = 0;
    size_t ends = 0, cells = 0;
    bool operator==(const DropOrderKey&) const = default;
  };
  std::vector<GameTile*> dropOrder_;   // the cells in the order Drop moves them
  // The straight pass's places (every chain cell below a chain's first), each with the cell its piece would
  // land in (tunnel exit or the cell below, past ladders); kept with the chains and the cells.
  struct DropPlace {
    GameTile* cell;
    GameTile* target;
    bool operator==(const DropPlace&) const = default;
  };
  struct DropPlacesKey {
    uint32_t chains = 0;
    uint64_t layout = 0;
    size_t cells = 0, roads = 0, places = 0;
    bool operator==(const DropPlacesKey&) const = default;
  };
  GameTile* StraightTarget(const GameTile* cell) const;
  const std::vector<DropPlace>& DropPlaces();
  std::vector<DropPlace> dropPlaces_;
  DropPlacesKey dropPlacesKey_;
  DropOrderKey dropOrderKey_;
};
