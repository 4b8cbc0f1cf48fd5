// Boosters on the board: the tap that spends one and the sequence that fires it on the tapped cell.
#include <string>

#include "blocks/BlockHandle.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/BoosterCount.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "engine/io/Log.h"
#include "play/DropLogic.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"

namespace {
// Which pieces a booster may be used on.
bool Accepts(EUseItem item, const GameBlock& block) {
  // The hammer follows the piece's own Break flag, cross and bomb take whatever piece is tapped,
  // and the colour booster takes only the six kinds listed. A kind missing from that list is
  // refused before anything is spent.
  switch (item) {
    case EUseItem::HAMMER: return block.Property().popProperty.Break;
    case EUseItem::CROSS:
    case EUseItem::BOMB: return true;
    case EUseItem::COLOR:
      switch (block.ID()) {
        case EID::NORMAL: case EID::HORIZONTAL: case EID::VERTICAL: case EID::RHOMBUS: case EID::X:
        case EID::COLOR_BOMB: return true;
        default: return false;
      }
    default: return false;
  }
}

ECombine ColorCombine(EID id) {
  // NORMAL falls to the default. Other kinds would land there too, but Accepts has already turned
  // them away for the colour booster.
  switch (id) {
    case EID::HORIZONTAL:
    case EID::VERTICAL: return ECombine::RAINBOW_DIRECTION;
    case EID::RHOMBUS: return ECombine::RAINBOW_RHOMBUS;
    case EID::X: return ECombine::RAINBOW_X;
    case EID::COLOR_BOMB: return ECombine::RAINBOW_RAINBOW;
    default: return ECombine::RAINBOW_NORMAL;
  }
}

const char* ItemName(EUseItem item) {
  static const char* names[] = {"NONE", "HAMMER", "CROSS", "BOMB", "COLOR"};
  const int i = static_cast<int>(item);
  // The bounds test keeps an unexpected enum value from reading past the five names; such a value
  // is logged as "?".
  return i >= 0 && i < 5 ? names[i] : "?";
}

// Counts a running booster sequence, also when the board stops it on the way.
struct ItemGuard {
  engine::Ref<TileManager> tm;
  explicit ItemGuard(TileManager& t) : tm(&t) { ++t.itemSequences_; }
  ~ItemGuard() {
    // The reference is looked up again here because the board may be gone by the time the sequence
    // is destroyed. ItemCoroutine empties tm on its normal way out, so this decrement is for
    // sequences that are cut short.
    if (TileManager* t = tm.get(); t && t->itemSequences_ > 0) --t->itemSequences_;
  }
};

bool Quiet() { return AnimationManager::AnimCount == 0; }
}  // namespace

void TileManager::ClickBlock(GameBlock* block) {
  if (!block || IsItemRunning()) return;
  // A tap counts only in WAITUSERINPUT. With no LogicManager or no state name the test is passed
  // over and the tap goes on.
  if (LogicManager* lm = LogicManager::GetInstance())
    if (auto state = lm->GetStateName(); state && *state != "WAITUSERINPUT") return;
  StageManager* sm = StageManager::GetInstance();
  const EUseItem item = sm ? sm->SelectItem : EUseItem::NONE;
  // A missing StageManager yields NONE, which this range test must reject: sm is used further down
  // without another null check.
  if (item < EUseItem::HAMMER || item > EUseItem::COLOR) return;
  if (!block->Tile() || !Accepts(item, *block)) return;

  int left = -1;
  if (PlayerData* pd = PlayerData::GetInstance()) {
    SetBoosterCount(*pd, item, BoosterCount(*pd, item) - 1);
    // Read back after the write, so the log shows the stored count; -1 in the log means there was
    // no PlayerData.
    left = BoosterCount(*pd, item);
    sm->SetUI();
  }
  engine::Log::Info(std::string("booster ") + ItemName(item) + " used on " + std::to_string(block->Tile()->Matrix().x) + "," +
                    std::to_string(block->Tile()->Matrix().y) + "; " + std::to_string(left) + " left");
  // Raised before the sequence starts, so that its first wait on Quiet holds until the booster's
  // animation has finished.
  ++AnimationManager::AnimCount;
  AnimationManager* am = AnimationManager::GetInstance();
  switch (item) {
    case EUseItem::HAMMER: if (am) am->ShowHammer(block); break;
    case EUseItem::CROSS: if (am) am->ShowCross(block); break;
    case EUseItem::BOMB: if (am) am->ShowCircle(block); break;
    default: if (am) am->ShowRainbow(block); break;
  }
  // Without a spawner no animation would ever give the count back.
  if (!am) --AnimationManager::AnimCount;
  // The sequence gets a handle and not the raw pointer, since the piece can disappear while the
  // animation plays.
  StartSequence(ItemCoroutine(BlockHandle(block), item));
}

engine::Sequence TileManager::ItemCoroutine(BlockHandle handle, EUseItem item) {
  ItemGuard guard(*this);
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->CashBlockSelect);
  // Cleared before the first wait, so a second tap during the animation spends nothing.
  if (StageManager* sm = StageManager::GetInstance()) {
    sm->CancelItem();
    sm->CloseItemPopup();
  }
  co_await engine::WaitUntil(Quiet);

  // Resolved only after the wait. If the piece or its cell is gone, nothing fires, yet the booster
  // stays spent and the sequence still runs on to DropLogic.
  GameBlock* block = handle.get();
  GameTile* tile = block ? block->Tile() : nullptr;
  if (!tile) {
    engine::Log::Info("booster: the piece left its cell during the animation; nothing fires");
  } else {
    BlockManager* bm = BlockManager::GetInstance();
    const EColor color = block->Color();
    switch (item) {
      case EUseItem::HAMMER:
        if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->UseHammer);
        tile->BombPop();
        break;
      case EUseItem::CROSS: {
        if (bm) bm->MoneyItemJamApply(tile);
        // A rhombus under the cross booster gives the bigger cross; every other kind gives the
        // plain one.
        const ECombine combine = block->ID() == EID::RHOMBUS ? ECombine::BIG_CROSS : ECombine::CROSS;
        tile->RegisterCombinePop(combine, color);
        // The handle is asked again because the combine pop just registered may already have taken
        // the piece away.
        if (GameBlock* still = handle.get()) still->BombPop();
        break;
      }
      case EUseItem::BOMB:
        if (bm) bm->MoneyItemJamApply(tile);
        tile->RegisterCombinePop(ECombine::BIG_RHOMBUS, color);
        break;
      // This is the colour booster, the only other item ClickBlock lets through.
      default: {
        if (bm) bm->MoneyItemJamApply(tile);
        GameTile* at = GetTileOrNull(tile->Matrix());
        if (!at) at = tile;
        const ECombine combine = ColorCombine(block->ID());
        if (combine == ECombine::RAINBOW_RAINBOW) {
          // The colour bomb makes way for the double colour blast on its own cell.
          block->Remove();
          at->RemoveBlock(block);
          block->Clear();
        }
        at->RegisterCombinePop(combine, color);
        break;
      }
    }
    // The position comes from the tile, because the colour bomb branch may have cleared the block
    // by now.
    engine::Log::Info(std::string("booster ") + ItemName(item) + " fired at " + std::to_string(tile->Matrix().x) + "," +
                      std::to_string(tile->Matrix().y));
    // Read by the blast above; never left for a later, unrelated one.
    if (bm) bm->hasJamInCombine = false;
  }
  co_await engine::WaitUntil(Quiet);

  // The bomb's own piece is hit only after the big rhombus has played out, on whichever cell it
  // then occupies, and only if it still exists.
  if (item == EUseItem::BOMB)
    if (GameBlock* still = handle.get(); still && still->Tile()) still->Tile()->BombPop();
  co_await engine::WaitUntil([] { return AnimationManager::RainbowCount == 0; });
  co_await engine::WaitUntil([this] { return !IsBombing(); });
  // The board is handed to the drop phase only after animations, rainbow effects and bombing have
  // all ended.
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Change<LogicStates::DropLogic>();
  --itemSequences_;
  // Emptying the reference disarms the guard. Otherwise its destructor would count this sequence
  // down a second time and could cancel out another one still running.
  guard.tm = engine::Ref<TileManager>();
}
