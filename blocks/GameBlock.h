#pragma once
// One piece on one cell: coloured blocks, specials and one-cell obstacles share this base.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "blocks/Block.h"
#include "blocks/BlockHandle.h"
#include "blocks/ItemBlockList.h"
#include "blocks/PieceState.h"
#include "board/DropState.h"
#include "core/BlockProperty.h"
#include "core/CountedFlag.h"
#include "core/EColor.h"
#include "core/EDirection.h"
#include "core/EID.h"
#include "core/EItem.h"
#include "engine/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}
class GameTile;

class GameBlock : public Block {
 public:
  GameBlock();
  ~GameBlock() override;

  engine::Ref<engine::BoxCollider2D> collider;
  engine::Ref<engine::Animator> animator;
  CountedFlag<struct MatchMarkedPieces> IsMatchMark = false;
  DropMark IsDropped;
  Watched<bool> IsCombine = false;
  int RainbowLightningCount = 0;
  CountedFlag<struct BombedPieces> IsBombed = false;
  std::map<EDirection, int> directionMatchCounts;
  std::vector<BlockHandle> serventBlocks;

  // Read-only views of the state below.
  EID ID() const { return id; }
  EColor Color() const { return color; }
  int HP() const { return hp; }
  void SetHP(int v) { hp = v; }
  bool IsPopConditionClear() const { return isPopConditionClear; }
  void SetIsPopConditionClear(bool v) { isPopConditionClear = v; }
  GameTile* Tile() const { return tile.get(); }
  bool IsMoving() const { return isMoving; }
  bool IsMasterBlock() const { return isMasterBlock; }
  void SetIsMasterBlock(bool v) { isMasterBlock = v; }
  EID MasterItemKind() const { return masterID; }
  const BlockProperty& Property() const { return property; }
  int ETC() const { return etc; }
  void SetETC(int v) { etc = v; }
  engine::SpriteRenderer* Renderer() const { return blockRenderer.get(); }
  void SetBlockRenderer(engine::SpriteRenderer* r);
  bool IsDropMoving() const { return isDropMoving; }
  void SetIsDropMoving(bool v) {
    isDropMoving = v;
    if (v) RejoinPass(FramePass::FixedUpdate);
  }
  bool IsTunnel() const { return isTunnel; }
  float Speed() const { return speed; }
  const std::vector<engine::Vector3>& Destination() const { return destination; }

  // Each time the piece goes back to the pool its incarnation ends; a handle taken before that no longer
  // names it, even when the pool hands the same object out again (see BlockHandle).
  uint32_t Incarnation() const { return incarnation; }
  bool IsInPool() const { return inPool; }

  // Whether any live piece (on a board or not) has the flag set; when none has, a scan of the registry
  // for it would find nothing.
  static bool AnyMatchMarkOrPopCondition() {
    return decltype(IsMatchMark)::Set() != 0 || decltype(isPopConditionClear)::Set() != 0;
  }
  static bool AnyBombed() { return decltype(IsBombed)::Set() != 0; }
  static bool AnyMaster() { return decltype(isMasterBlock)::Set() != 0; }
  static bool AnyMoving() { return decltype(isMoving)::Set() != 0; }
  static bool AnyDropMoving() { return decltype(isDropMoving)::Set() != 0; }
  // Grows with every change of any piece's moving or falling flag (both counts only grow).
  static uint64_t MoveChanges() { return decltype(isMoving)::Changes() + decltype(isDropMoving)::Changes(); }

  // Virtual operations, in slot order.
  virtual void Init();
  virtual void Setting(EColor _color, EID _id, int _hp, int _etc);
  void FixedUpdate() override;   // the fall
  virtual void SetProperty(const BlockProperty* blockProperty);
  virtual void SetTile(GameTile* _tile);
  virtual void ApplySprite();
  virtual void Pop(bool isShowParticle);
  virtual void Attacked(int damage, bool isShowParticle);
  virtual void BombPop();
  virtual void JamPop();
  virtual void SidePop(EColor _color, EDirection _direction);
  virtual void BombSidePop();
  virtual void ItemCreatePop(GameBlock* masterBlock);
  virtual bool Drop(GameTile* targetTile);
  virtual bool Move(GameTile* targetTile);
  virtual void Remove();
  virtual void Clear();
  virtual void Swap(GameTile* _tile);
  bool OnPointerDown(const engine::PointerEvent& e) override;
  bool OnPointerDrag(const engine::PointerEvent& e) override;
  bool OnPointerUp(const engine::PointerEvent& e) override;
  virtual void ActiveAbility();
  virtual void SetHighlight(bool value);

  // Colour bomb: fires at the targets (kept by identity), one bolt each; see GameBlockRainbow.cpp.
  void StartRainbow(const std::vector<GameBlock*>& blocks, EID targetID, bool isJam);
  void SetEndLightning();
  void SetIDWhenActiveRainbow(EID objectID);
  bool IsRainbowActive() const { return isRainbowActive; }

  void SetTilePosition();
  void SetPosition(GameTile* _tile);
  void SetStartTile(GameTile* _tile);
  bool IsDropAble() const;
  bool IsDropAbleMaybe() const;
  void DropEnd();
  void MoveShuffle(GameTile* tile);
  void SetAnimTrigger(std::string_view animTrigger);
  void SetAnimBool(std::string_view animBool, bool type);
  bool EnterTunnel(GameTile* targetTile, EDirection startDirection, EDirection endDirection);

  // Special creation: the master of a special-making result and its servants.
  void SetMasterBlock(EItem item);
  void AddServentBlock(GameBlock* block);
  void OnEndServentMoving();
  void EndServentMoving(GameBlock* serventBlock);
  GameBlock* MyMasterBlock() const { return myMasterBlock.get(); }
  // The shape judgement of one matched group, called on its first block.
  std::vector<ItemBlockList> ItemCreateCheck(const std::vector<GameBlock*>& PopList);

 protected:
  void Awake() override;
  // A class whose FixedUpdate does more than the fall says so: its pieces then stay in the fixed step at rest.
  virtual bool HasOwnFixedStep() const { return false; }
  // Starts the fall towards the queued waypoints when it is not running yet.
  void StartFall();
  // The passage EnterTunnel starts: reappear half a cell before the target, then fall into it.
  engine::Sequence TunnelPassage(engine::Ref<GameTile> targetTile, EDirection endDirection);
  // The moves of Drop and Move for pieces that really travel: the fall towards the target cell, and the
  // 0.09 s slide onto it. Both refuse what the pieces' Drop and Move refuse.
  bool FallOnto(GameTile* targetTile);
  bool SlideOnto(GameTile* targetTile);
  void AddScoreAtCell(int score);

  BlockProperty property;
  engine::Ref<engine::SpriteRenderer> blockRenderer;
  Watched<EColor> color = EColor::RED;
  CellRef<GameTile> tile;
  Watched<EID> id = EID::NORMAL;
  CountedFlag<struct PopConditionPieces> isPopConditionClear = false;
  int hp = 1;
  engine::Vector2 dragStartPosition;
  engine::Vector2 dragEndPosition;
  bool isMouseDown = false;
  CountedFlag<struct MovingPieces> isMoving = false;
  bool isTunnel = false;
  CountedFlag<struct MasterPieces> isMasterBlock = false;
  bool isRainbowActive = false;
  EID masterID = EID::NONE;
  int etc = 0;
  BlockHandle myMasterBlock;
  float speed = 0;
  float acc = 11;
  CountedFlag<struct DropMovingPieces> isDropMoving = false;
  std::vector<engine::Vector3> destination;
  engine::TweenSequence dropSequence;
  engine::Vector3 bounceVector{0, 0.2f, 0};
  float bounceValue = 0.2f;

 private:
  uint32_t incarnation = 0;
  Watched<bool> inPool = false;
  bool isSwapMoving = false;   // this piece's swap move is running and counted in the registry
};
