#pragma once
// One cell of the board: its layout record, its stack of pieces (one per layer), neighbour and tunnel
// links and the per-wave flags.
#include <array>
#include <cstdint>
#include <vector>

#include "board/DropState.h"
#include "board/Tile.h"
#include "core/CountedFlag.h"
#include "core/EColor.h"
#include "core/ECombine.h"
#include "core/EDepth.h"
#include "core/EDirection.h"
#include "core/ETileKind.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}
class GameBlock;

class GameTile : public engine::Component {
 public:
  GameTile();
  ~GameTile() override;

  // Scene-set parts of the "GameTile" template.
  engine::Ref<engine::SpriteRenderer> _renderer;
  // 0 top, 1 left, 2 right, 3 bottom edge (= the EDirection of the side); 4..7 the corners TL, TR, BL, BR.
  // Made by LineSetting.
  std::array<engine::Ref<engine::GameObject>, 8> lines;

  EDirection SideDropDirection = EDirection::NONE;
  CountedFlag<struct DamagedCells> IsDamagedThisTurn = false;
  bool IsSideDrop = false;
  bool IsDroppedBlock = false;
  CountedFlag<struct BombActiveCells> IsBombActive = false;
  CountedFlag<struct DoubleRainbowCells> IsDoubleRainbow = false;
  bool IsSwap = false;
  bool IsSpecialTile = false;
  int SpecialTileValue = -1;
  CountedFlag<struct RelicTargetCells> IsRelicTarget = false;

  std::vector<std::vector<engine::Ref<GameTile>>> bombPopList;
  std::vector<engine::Ref<GameBlock>> blocks;                // insertion order, at most one per depth
  std::array<engine::Ref<GameTile>, 8> connectTiles;         // indexed by EDirection; empty = no cell there
  engine::Ref<GameTile> tunnelExitGameTile;
  engine::Ref<GameTile> tunnelEntranceGameTile;
  Tile tile;
  EDirection reverseDirection = EDirection::UP;
  CountedFlag<struct BombingCells, int> bomingCount = 0;
  // The cell's first place in the drop chains, stamped by TileManager when the chains are built.
  uint32_t chainBuild = 0;
  uint32_t chainNumber = 0;
  uint32_t chainIndex = 0;
  uint32_t chainCell = 0;   // numbers the stamped cells of one build
  engine::Ref<GameTile> chainNext;       // one step downstream on that chain (none at its end)
  engine::Ref<GameTile> chainPrevious;   // one step upstream (none at its start)

  // The match search's answers for this cell (BlockManager::PopCheck), valid while popSearch is its number.
  mutable uint64_t popSearch = 0;
  mutable uint32_t popFallSteps = 0;
  mutable uint8_t popKnown = 0;
  mutable uint8_t popValue = 0;
  mutable bool popOnWalk = false;
  mutable uint8_t popSide = 0;
  mutable GameBlock* popNormal = nullptr;

  // Prepares the cell for a new board.
  void Setting(engine::Vector2Int _matrix, ETileKind _tileKind, EDirection _dropDirection);
  void ApplyImage();
  void LineSetting();
  engine::GameObject& MakeLine(int i);  // edge or corner piece i, under the cell
  void ConnectTile(GameTile* tile, EDirection direction);   // keeps the first neighbour of a direction
  GameTile* GetConnectTileOrNull(EDirection direction) const {
    const int i = static_cast<int>(direction);
    return i >= 0 && i < 8 ? connectTiles[static_cast<size_t>(i)].get() : nullptr;
  }
  void SetEntranceTunnel(GameTile* entranceGameTile);
  void SetExitTunnel(GameTile* exitGameTile);
  engine::Vector3 GetPosition() const;

  engine::Vector2Int Matrix() const { return tile.Matrix(); }
  ETileKind TileKind() const { return tile.TileKind(); }
  EDirection DropDirection() const { return tile.DropDirection(); }
  EDirection ReverseDirection() const { return reverseDirection; }
  GameTile* EntranceTile() const { return tunnelEntranceGameTile.get(); }
  GameTile* ExitTile() const { return tunnelExitGameTile.get(); }

  // A counter: each true adds a running bomb sequence, each false ends one (never below 0).
  bool IsBombing() const { return bomingCount != 0; }
  void SetIsBombing(bool value);

  // The stack of pieces.
  GameBlock* GetBlockOrNULL(EDepth depth) const;   // first piece of that layer
  GameBlock* GetTopBlockOrNull() const { return ReadLayers().top; }   // the cover (layer TOP), last one if several
  // The piece at layer NORMAL: the one that falls, swaps, matches.
  GameBlock* NormalBlock() const { return ReadLayers().normal; }
  GameBlock* GetUppermostBlockOrNull() const;      // largest layer; ties keep the earlier piece
  void AddBlock(GameBlock* newBlock);              // replaces the piece of the same layer (not destroyed)
  void RemoveBlock(GameBlock* block);
  // Stops the cell's sequences and empties its pieces, bomb waves and neighbour links.
  void Clear();

  // Any piece's layer or move rules changed, or a piece went for good: every cell reads its layers again.
  static void PiecesChanged() {
    ++piecesChanged_;
    DropState::Changed();
  }

  // Gravity queries (used by the fall to decide whether a piece keeps going).
  // May the normal piece leave (NONE: the cell alone). Kept answers are read here, without a call.
  bool IsDropAble(EDirection direction) const {
    const int k = direction == EDirection::NONE ? 0 : direction == DropDirection() ? 1 : -1;
    if (k >= 0 && dropAsked_ == DropState::board && leaves_[k].known && !proveDropAnswers) return Answer(leaves_[k]);
    return AskDropAble(direction);
  }
  // May a falling piece enter.
  bool IsDroppedAble() const {
    if (dropAsked_ == DropState::board && takes_.known && !proveDropAnswers && takes_.form != kAllMarked)
      return Answer(takes_);
    return AskDroppedAble();
  }
  // Tests: every kept gravity answer is worked out again, and one that differs is logged as an error.
  static inline bool proveDropAnswers = false;

  // Moves the normal piece one step along its road when it can go.
  void Drop();
  // May a new piece come in here (refill).
  bool IsCreateBlock() const;
  // Swapping: whether the cell's pieces may swap (NONE) or no wall stands on that side (any other
  // direction; callers test NONE first), and the player swap towards a neighbour.
  bool IsSwapAble(EDirection direction) const;
  bool IsSwapAbleToUseDirection(EDirection direction) const;
  void Swap(EDirection _direction);

  // Pop spreading: the cell decides which of its pieces takes a hit.
  bool IsPopAble() const;
  bool IsFreeJam() const;
  bool IsJamHateBlock() const;
  bool IsAntiBomb() const;
  void Pop() {}
  void RegisterSidePop(EColor color);
  void SidePop(EColor color, EDirection direction);
  void RegisterBombSidePop();
  void BombSidePop();
  void RegisterFloorPop();
  void RegisterJamPop();
  void BombPop();
  void RegisterBombPop(GameBlock* block);
  void RegisterCombinePop(ECombine combine, EColor color);

 private:
  // What the layers say, asked for on every pass of gravity and of the move finder. Kept until this
  // cell's AddBlock/RemoveBlock/Clear or PiecesChanged; a change of blocks' size by hand is noticed too.
  struct Layers {
    uint64_t stamp = 0;   // piecesChanged_ when read; 0 = read again
    size_t count = 0;     // blocks.size() when read
    GameBlock* normal = nullptr;   // first piece of layer NORMAL
    GameBlock* top = nullptr;      // last piece of layer TOP
    int normals = 0;
    bool any = false;
    bool allAnotherDrop = true;
    bool normalsDrop = true;
    bool allAnotherSwap = true;
    bool normalSwap = false;
  };
  // The kept answer is read here, without a call; only a stale one is read again.
  const Layers& ReadLayers() const {
    if (layers_.stamp == piecesChanged_ && layers_.count == blocks.size()) return layers_;
    return ReadLayersAgain();
  }
  const Layers& ReadLayersAgain() const;
  mutable Layers layers_;
  static inline uint64_t piecesChanged_ = 1;

  // Gravity's answers (IsDropAble with NONE and with the drop direction, IsDroppedAble), asked many times
  // a frame. Each is kept until DropState::board moves on, in a form that leaves the drop marks to be
  // read when asked: marks are set and cleared all through a drop check, the rest stands still.
  enum : uint8_t { kNo, kYes, kIfMarked, kAllMarked };
  struct Takes {
    bool known = false;
    uint8_t form = kNo;
    const DropMark* mark = nullptr;   // kIfMarked: the one normal piece's mark
  };
  struct Leaves {
    bool known = false;
    bool value = false;
    const GameTile* via = nullptr;   // set: the answer is whether this cell takes a piece
  };
  // A change of the cell's own pieces: other cells' answers read this cell's only through IsDroppedAble.
  void ForgetDropAnswers() const { takes_.known = leaves_[0].known = leaves_[1].known = false; }
  static bool Answer(const Takes& t) { return t.form == kIfMarked ? static_cast<bool>(*t.mark) : t.form == kYes; }
  static bool Answer(const Leaves& l) { return l.via ? l.via->IsDroppedAble() : l.value; }
  bool AskDropAble(EDirection direction) const;
  bool AskDroppedAble() const;
  bool WorkOutDropAble(EDirection direction) const { return Answer(WorkOutLeaves(direction)); }
  bool WorkOutDroppedAble() const;
  Leaves WorkOutLeaves(EDirection direction) const;
  Takes WorkOutTakes() const;
  template <class F>
  bool Kept(bool kept, F workOut) const;
  mutable uint64_t dropAsked_ = 0;   // DropState::board the answers below were worked out at
  mutable Takes takes_;
  mutable Leaves leaves_[2];         // NONE, the drop direction
};
