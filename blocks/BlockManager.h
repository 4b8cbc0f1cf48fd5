#pragma once
// The scene's block registry: every live piece in creation order, the factory, the kind tables and the
// piece images.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "blocks/BlockHandle.h"
#include "blocks/HintInfo.h"
#include "blocks/ItemInfo.h"
#include "blocks/SpriteContainer.h"
#include "core/BlockInfo.h"
#include "core/EDirection.h"
#include "core/EBlockKind.h"
#include "core/EColor.h"
#include "core/ECombine.h"
#include "core/EID.h"
#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionMap.h"
#include "engine/core/Ref.h"

class BigObject;
class RewardAdsGetItem;
class GameBlock;
class GameTile;

class BlockManager : public Singleton<BlockManager> {
 public:
  BlockManager();

  static inline int FireworkCount = 0;
  engine::Ref<SpriteContainer> spriteContainer;
  float dragRange = 0.5f;
  std::vector<SpriteContainer::SpritePtr> bigSideColorPartSprite;   // by EColor RED..ORANGE
  engine::Ref<RewardAdsGetItem> rewardChangeItem;   // the flying icon of start items
  bool IsSwapAble = false;
  bool IsEndObstacleActive = false;
  int RelicCoolTime1 = 0;
  int RelicCoolTime2 = 0;
  std::map<int, ECombine> combines;
  std::vector<engine::Ref<GameBlock>> blockList;
  std::vector<std::vector<BlockHandle>> popList;
  std::vector<ItemInfo> itemList;
  std::vector<EID> bigObjList;
  std::map<EID, engine::Vector2Int> bigSizeDictionary;
  std::vector<std::pair<EBlockKind, std::vector<EID>>> blockKindList;   // insertion order
  std::vector<engine::Ref<BigObject>> rainbowBoxList;
  engine::InsertionMap<engine::Ref<GameTile>, BlockInfo> giftList;
  BlockHandle firstBlock;
  BlockHandle secondBlock;
  ECombine combine = ECombine::NONE;
  bool hasJamInCombine = false;
  int swapCount = 0;
  int clearBombCount = 0;

  float DragRange() const { return dragRange; }
  int SwapCount() const { return swapCount; }

  // Factory: a new piece of kind id through the pool, Init called and listed; null when the id is no
  // kind, its pool object is missing or carries no piece.
  GameBlock* GetGameBlockOrNull(EID id);
  // The pool object the factory takes for an id, and whether an idle copy may be reused.
  static std::pair<std::string_view, bool> PoolObjectFor(EID id);

  void AddBlock(GameBlock* block);
  void RemoveBlockFromList(GameBlock* block);
  std::vector<GameBlock*> GetBlocksToUseID(EID id) const;
  int GetCountToUseIDandPreview(EID id) const;
  GameBlock* GetRandomNormalBlockOrNull() const;
  bool IsMovingEnd() const;
  bool IsDropMoving() const;
  void EndDrop();
  void BombEnd();
  void SetBlockPosition();
  void HighlightOff();

  SpriteContainer::SpritePtr GetBlockSprite(EID _id, EColor _color, int _hp) const;
  SpriteContainer::SpritePtr GetMissionSprite(EID _id) const;
  SpriteContainer::SpritePtr GetTileSprite(int num) const;
  SpriteContainer::SpritePtr GetBigSideColorSprite(EColor color) const;

  // Kind queries.
  EBlockKind GetBlockKind(EID id) const;
  engine::Vector2Int GetBigObjSize(EID id) const;
  engine::GameObject* GetBigObject(EID id) const;
  static bool IsJamHater(EID id) { return IsJamHaterId(id); }
  bool IsBigBlock(EID id) const;

  // A colour bomb fires at a colour; the colour-bomb run comes with the colour bomb.
  void RegisterRainbow(EColor color, EID targetID, GameBlock* block, bool isJam);
  EColor GetMostColor() const;
  std::vector<GameBlock*> GetBlocksToUsingColor(EColor color) const;

  // Combinations of the swap pair.
  bool IsCombineBlocks();
  void ActiveCombine();
  void MoneyItemJamApply(GameTile* tile);
  bool HasJamInCombine() const { return hasJamInCombine; }
  std::vector<GameTile*> GetCombineTiles() const;   // empty when either piece is gone
  GameBlock* GetFirstBlock() const { return firstBlock.get(); }

  // The player's swap: whether a new one may start, the swapped pair, the moves running, the reversal.
  bool SwapOkay() const;
  void InputSwapBlock(GameBlock* first, GameBlock* second);
  void StartBlockSwap();
  void EndBlockSwap();
  bool IsSwapEnd() const;
  void ReverseSwap();

  // The normal block of the neighbour cell of block's cell along direction; null when there is none.
  GameBlock* GetConnectBlockOrNull(GameBlock* block, EDirection direction) const;
  // Queues floodBlocks when one of them starts a straight run of three of its colour.
  bool NormalPopCheck(const std::vector<GameBlock*>& floodBlocks, bool isFirstSetting);

  // The pop step: applies every queued group, then empties popList.
  void Pop();
  // Specials waiting to be made: at most one per cell; made by CreateSpecialBlock.
  void AddCreateItem(const ItemInfo& info);
  void CreateSpecialBlock();
  void SetNotMasterBlock();
  // The special a destroyed gift box leaves: the first one per cell counts.
  void AddOpenBox(GameTile* tile, const BlockInfo& info);

  // Match detection: fills popList with the ready-made match groups; true when there is one. At the stage
  // start the whole board counts, otherwise only the visible window.
  bool PopCheck(bool isFirstSetting);
  void ClearPopCondition();
  // Tests: a search skipped because nothing it reads has changed since one that found nothing runs
  // anyway, and one that would have found a match or marked other pieces is logged as an error; so does
  // the move finder on a board whose move it kept, and a different move is logged too.
  static inline bool provePopSkip = false;
  // For tests: the answers the turn keeps between scans (or within one) against a full scan of the board;
  // empty when they agree, otherwise one line per difference.
  std::string AuditKeptAnswers();
  // Recolours the blocks of popList (never those on the listed cells) with colours from the block mix.
  void ChangeColorToMapSetting(const std::vector<engine::Vector2Int>& etc);
  // The best move on the visible board; null when there is none.
  std::unique_ptr<HintInfo> HintCheck() const;
  // A random plain block in the window, not under a cover, becomes ID at once.
  void SetBlockToItem(EID ID);
  // A start item won by a rewarded video (0 VERTICAL, 1 HORIZONTAL, 2 RHOMBUS, 3 COLOR_BOMB) flies onto a
  // random plain block, which becomes it on landing.
  void AddStartItem(int ranNum);
  static EID StartItemFor(int ranNum);

  // End of a won stage: one remaining move flies from startTransform and turns a random visible plain block
  // into a line bomb (+1500; only the points when there is none).
  void CreateChangeBlockMissile(engine::Transform* startTransform);
  // The next bonus volley: one colour bomb, then up to as many line or area bombs as volleys so far.
  void ShowClearBomb();
  // A special that can still go off lies on the visible board.
  bool IsActiveBomb() const;

  // Forgets the swap pair.
  void ClearSwapBlock();

  // Stage set-up: tables filled, flags set. Runs on a fresh or cleared registry only.
  void Init();
  // Full reset before the editor's test play restarts the stage.
  void Clear();

  // The obstacle turn after each move, and the services around it (BlockManagerObstacle.cpp).
  void ActiveObstacle();
  void ActiveRainbowBox();
  bool IsRainbowBoxBroken() const { return !rainbowBoxList.empty(); }
  void AddRainbowBox(BigObject* bigObject);   // once per object
  void CreateGiftBlock();
  void DestroyInvisibleBox();
  void RelicCountCheck();

 private:
  struct PopSearch;
  bool Search(bool isFirstSetting);
  bool GroupPopCheck(const std::vector<GameBlock*>& floodBlocks, const PopSearch& s);
  // What the last search that found nothing read, taken as it began (on a board without marks or queued
  // groups), and the pieces it marked. The same key again gives the same search: nothing found, those marks.
  struct QuietSearch {
    uint64_t board = 0, pieces = 0, moves = 0, registry = 0;
    const void* cells = nullptr;
    size_t cellCount = 0, chains = 0, horizontal = 0, vertical = 0, seeds = 0;
    int cornerX = 0, cornerY = 0;
    bool wholeBoard = false;
    bool operator==(const QuietSearch&) const = default;
  };
  QuietSearch QuietSearchNow(bool isFirstSetting) const;
  // The move finder's last answer and the key it was found under.
  std::unique_ptr<HintInfo> FindHint() const;
  mutable QuietSearch hintKey_;
  mutable std::optional<std::unique_ptr<HintInfo>> hintKept_;
  QuietSearch quietSearch_;
  std::vector<engine::Ref<GameBlock>> quietMarks_;
  std::vector<engine::Ref<GameBlock>> searchMarks_;
  uint64_t registryChanges_ = 0;   // pieces listed or unlisted
  // What the last EndDrop left. Its marks depend only on the rest of the board and the registry's order,
  // so while none of it has changed, running it again would leave every mark as it stands.
  struct EndDropKey {
    uint64_t board = 0, registry = 0;
    size_t pieces = 0;
    bool operator==(const EndDropKey&) const = default;
  };
  EndDropKey endDrop_;
  // Scratch of the match search, kept between calls.
  std::vector<GameBlock*> searchGroup_;
  std::vector<const GameTile*> searchPath_;

  engine::Sequence ClearBombVolley(int volley);
  void InitCombine();
  void InitBlockKind();
};
