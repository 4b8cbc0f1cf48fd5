/*
 * Creates pieces through the object pool, keeps them in one list in the order they were added, and
 * answers questions about the board by walking that list. Init fills the kind, size and
 * combination tables that the lookups read, and Clear empties them again together with the list.
 * An entry's reference can read null, so the walks test it before use. Adding or removing an entry
 * raises registryChanges_, which is part of the key that lets EndDrop skip a board it has already
 * marked.
 */
#include "blocks/BlockManager.h"

#include <algorithm>
#include <string>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "core/EItem.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/io/Log.h"

using engine::Ref;
using engine::Vector2Int;

BlockManager::BlockManager() = default;

std::pair<std::string_view, bool> BlockManager::PoolObjectFor(EID id) {
  DataContainer* data = Singleton<DataContainer>::GetInstance();
  // Ids without obstacle data use the plain piece's object, and so does every id while there is no
  // DataContainer.
  if (!data || !data->GetObstacleDataOrNULL(id)) return {"NormalBlock", true};
  switch (id) {
    case EID::OAK: return {"Dice", true};
    case EID::BANDAGE: return {"Cloud", true};
    case EID::GIFTBOX: return {"GiftBox", true};
    case EID::RELIC_IN_INVISIBLE_BOX: return {"DuckPond", true};
    case EID::GEAR_CORE: return {"GearCore", true};
    case EID::ACTINIARIA: return {"Actiniaria", true};
    case EID::CLAM: return {"Clam", true};
    case EID::TURN_BOX: return {"TurnBox", true};
    case EID::FIZZ: return {"Fizz", true};
    case EID::DOUBLE: return {"DoubleBlock", true};
    case EID::CONNECTION: return {"ObConnection", true};
    case EID::CREATOR_LAVA: return {"ObLavaCreator", true};
    case EID::CHAMELEON: return {"ChameleonBlock", true};
    // The bomb creator acts in the obstacle turn, so it needs its own object carrying its behaviour;
    // the generic obstacle object would leave it inert.
    case EID::CREATOR_BOMB: return {"ObBombCreator", true};
    default: return {"ObstacleBlock", false};
  }
}

GameBlock* BlockManager::GetGameBlockOrNull(EID id) {
  if (!IsEIDValue(static_cast<int>(id)) || id == EID::NONE) {
    engine::Log::Warning("BlockManager: no piece kind " + std::to_string(static_cast<int>(id)));
    return nullptr;
  }
  DynamicObjectPool* pool = Singleton<DynamicObjectPool>::GetInstance();
  if (!pool) return nullptr;
  auto [name, reuse] = PoolObjectFor(id);
  engine::GameObject* go = pool->GetObjectForType(std::string(name), reuse);
  if (!go) return nullptr;
  GameBlock* block = go->GetComponent<GameBlock>();
  if (!block) return nullptr;
  block->Init();
  // Appended without the duplicate search of AddBlock, so a piece must have left the list before
  // the pool hands it out again; otherwise it would be listed twice.
  blockList.emplace_back(block);
  ++registryChanges_;
  // These two kinds get a separate counter object as a child. When the pool has none, the piece is
  // still returned, just without it.
  if (id == EID::TIMEBOMB_ICE || id == EID::TIMEBOMB_LAVA) {
    if (engine::GameObject* counter = pool->GetObjectForType("TimeBombText", false))
      counter->transform().SetParent(&go->transform(), false);
  }
  return block;
}

void BlockManager::AddBlock(GameBlock* block) {
  if (!block) return;
  Ref<GameBlock> r(block);
  // Adding a listed piece again changes neither the list nor the counter, so it does not force
  // EndDrop to run anew.
  if (std::find(blockList.begin(), blockList.end(), r) == blockList.end()) {
    blockList.push_back(r);
    ++registryChanges_;
  }
}

void BlockManager::RemoveBlockFromList(GameBlock* block) {
  auto it = std::find(blockList.begin(), blockList.end(), Ref<GameBlock>(block));
  if (it != blockList.end()) {
    blockList.erase(it);
    ++registryChanges_;
  }
}

std::vector<GameBlock*> BlockManager::GetBlocksToUseID(EID id) const {
  std::vector<GameBlock*> out;
  for (const auto& r : blockList)
    if (GameBlock* b = r.get(); b && b->ID() == id) out.push_back(b);
  return out;
}

int BlockManager::GetCountToUseIDandPreview(EID id) const {
  TileManager* tm = Singleton<TileManager>::GetInstance();
  int n = 0;
  for (const auto& r : blockList) {
    GameBlock* b = r.get();
    // Pieces without a tile are not counted, and without a TileManager the result is 0.
    if (b && b->ID() == id && b->Tile() && tm && tm->IsPreViewTile(b->Tile())) ++n;
  }
  return n;
}

GameBlock* BlockManager::GetRandomNormalBlockOrNull() const {
  TileManager* tm = Singleton<TileManager>::GetInstance();
  std::vector<GameBlock*> candidates;
  for (const auto& r : blockList) {
    GameBlock* b = r.get();
    if (!b || b->ID() != EID::NORMAL) continue;
    GameTile* t = b->Tile();
    // A candidate needs a tile in the visible window with no top block over it; pieces under a
    // cover or outside the window are passed over.
    if (!t || !tm || !tm->IsPreViewTile(t) || t->GetTopBlockOrNull()) continue;
    candidates.push_back(b);
  }
  if (candidates.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: three candidates must give an index from 0 to 2.
  return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

bool BlockManager::IsMovingEnd() const {
  // The class-wide check saves the walk when nothing moves. Otherwise only listed pieces decide,
  // so a moving piece that is not in the list does not hold up the answer.
  if (!GameBlock::AnyMoving()) return true;
  for (const auto& r : blockList)
    if (GameBlock* b = r.get(); b && b->IsMoving()) return false;
  return true;
}

bool BlockManager::IsDropMoving() const {
  if (!GameBlock::AnyDropMoving()) return false;
  for (const auto& r : blockList)
    if (GameBlock* b = r.get(); b && b->IsDropMoving()) return true;
  return false;
}

void BlockManager::EndDrop() {
  const EndDropKey now{DropState::value, registryChanges_, blockList.size()};
  // An equal key means the board's drop state and the list are as the last run left them, so the
  // marks would come out the same. With proveQuietDrop set, the work is done anyway and the marks
  // before and after are compared.
  const bool same = now == endDrop_;
  if (same && !TileManager::proveQuietDrop) return;
  std::vector<bool> before;
  if (same)
    for (const auto& r : blockList) before.push_back(r.get() && r->IsDropped);
  // Once no live mark is set, the rest of the list has none to clear.
  for (auto it = blockList.begin(); it != blockList.end() && DropMark::Set() != 0; ++it)
    if (GameBlock* b = it->get()) b->IsDropped = false;
  // Marks afresh each piece whose next tile can itself pass a piece on. The next tile lies along
  // the piece's own tile's drop direction, but is then asked about its own direction, so the path
  // may bend there. A START tile ahead never gives a mark.
  for (const auto& r : blockList) {
    GameBlock* b = r.get();
    GameTile* t = b ? b->Tile() : nullptr;
    if (!t) continue;
    GameTile* ahead = t->GetConnectTileOrNull(t->DropDirection());
    if (ahead && ahead->TileKind() != ETileKind::START && ahead->IsDropAble(ahead->DropDirection())) b->IsDropped = true;
  }
  if (same)
    for (size_t i = 0; i < blockList.size(); ++i)
      if (before[i] != (blockList[i].get() && blockList[i]->IsDropped)) {
        engine::Log::Error("BlockManager: an end of drop skipped on a board that had not changed would have marked otherwise");
        break;
      }
  // The key is taken again after the marks are written, so that any change they make to
  // DropState::value is included and the next call on an untouched board can match.
  endDrop_ = EndDropKey{DropState::value, registryChanges_, blockList.size()};
}

void BlockManager::BombEnd() {
  // With no bombed piece anywhere there is no flag to lower, so the walk is skipped.
  if (!GameBlock::AnyBombed()) return;
  for (const auto& r : blockList)
    if (GameBlock* b = r.get()) b->IsBombed = false;
}

void BlockManager::SetBlockPosition() {
  for (const auto& r : blockList)
    if (GameBlock* b = r.get()) b->SetTilePosition();
}

void BlockManager::HighlightOff() {
  for (const auto& r : blockList)
    if (GameBlock* b = r.get()) b->SetHighlight(false);
}

SpriteContainer::SpritePtr BlockManager::GetBlockSprite(EID _id, EColor _color, int _hp) const {
  SpriteContainer* sc = spriteContainer.get();
  return sc ? sc->GetSpriteOrNull(_id, _color, _hp) : nullptr;
}

SpriteContainer::SpritePtr BlockManager::GetMissionSprite(EID _id) const {
  SpriteContainer* sc = spriteContainer.get();
  return sc ? sc->GetMissionImage(_id) : nullptr;
}

SpriteContainer::SpritePtr BlockManager::GetTileSprite(int num) const {
  SpriteContainer* sc = spriteContainer.get();
  return sc ? sc->GetTileSprite(num) : nullptr;
}

SpriteContainer::SpritePtr BlockManager::GetBigSideColorSprite(EColor color) const {
  int i = static_cast<int>(color);
  if (color == EColor::NONE || i < 0) return nullptr;
  // The colour's number is used directly as the index, so with five pictures values 0 to 4 are
  // served and 5 gives null with a warning.
  if (static_cast<size_t>(i) >= bigSideColorPartSprite.size()) {
    engine::Log::Once("bigside-colour-sprites", engine::LogLevel::Warning,
                      "BlockManager: no part picture for colour " + std::to_string(i));
    return nullptr;
  }
  return bigSideColorPartSprite[i];
}

EBlockKind BlockManager::GetBlockKind(EID id) const {
  // Lists are searched in insertion order, so an id found in two of them gets the kind of the
  // earlier one.
  for (const auto& [kind, ids] : blockKindList)
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return kind;
  return EBlockKind::NONE;
}

Vector2Int BlockManager::GetBigObjSize(EID id) const {
  auto it = bigSizeDictionary.find(id);
  // An id that is not a big object gives {0, 0}, which callers can tell from a real footprint.
  return it == bigSizeDictionary.end() ? Vector2Int{0, 0} : it->second;
}

engine::GameObject* BlockManager::GetBigObject(EID id) const {
  std::string_view name;
  for (const auto& e : kBigObjects)
    if (e.id == id) name = e.templateName;
  // Set after the table has been read, so this name wins for the tablet whatever the table holds.
  // Ids with no name end in null below.
  if (id == EID::TABLET) name = kTabletTemplateName;
  DynamicObjectPool* pool = Singleton<DynamicObjectPool>::GetInstance();
  if (name.empty() || !pool) return nullptr;
  return pool->GetObjectForType(std::string(name), false);
}

bool BlockManager::IsBigBlock(EID id) const {
  return std::find(bigObjList.begin(), bigObjList.end(), id) != bigObjList.end();
}


void BlockManager::InitCombine() {
  const std::pair<int, ECombine> table[] = {
      {2, ECombine::CROSS},           {8, ECombine::CROSS},
      {5, ECombine::CROSS},           {65, ECombine::ASTERISK},
      {68, ECombine::ASTERISK},       {128, ECombine::X_X},
      {17, ECombine::BIG_CROSS},      {20, ECombine::BIG_CROSS},
      {80, ECombine::BIG_X},          {32, ECombine::BIG_RHOMBUS},
      {4352, ECombine::RAINBOW_NORMAL}, {260, ECombine::RAINBOW_DIRECTION},
      {257, ECombine::RAINBOW_DIRECTION}, {320, ECombine::RAINBOW_X},
      {272, ECombine::RAINBOW_RHOMBUS}, {512, ECombine::RAINBOW_RAINBOW}};
  // Several keys may share a result, as 2, 8 and 5 all give CROSS. emplace leaves an existing key
  // alone, so filling the map twice changes nothing.
  for (const auto& [key, value] : table) combines.emplace(key, value);
}

void BlockManager::InitBlockKind() {
  // Unlike the combination map, blockKindList and bigObjList simply grow, so a second Init without
  // Clear between would list each entry twice.
  for (const auto& list : kBlockKindLists) blockKindList.emplace_back(list.kind, std::vector<EID>(list.ids.begin(), list.ids.end()));
  for (const auto& e : kBigObjects) {
    bigObjList.push_back(e.id);
    bigSizeDictionary.emplace(e.id, Vector2Int{e.width, e.height});
  }
}

void BlockManager::ClearSwapBlock() {
  firstBlock.Reset();
  secondBlock.Reset();
}

void BlockManager::Init() {
  // Looked up by object name only while the reference is empty; Clear leaves it in place, so a
  // restart normally keeps the container it had.
  if (!spriteContainer)
    if (engine::GameObject* go = engine::GameObject::Find("SpriteContainer"))
      spriteContainer = Ref<SpriteContainer>(go->GetComponent<SpriteContainer>());
  RelicCoolTime1 = 1;
  RelicCoolTime2 = 1;
  InitCombine();
  InitBlockKind();
  IsEndObstacleActive = true;
  FireworkCount = 0;
}

void BlockManager::Clear() {
  clearBombCount = 0;
  StopAllSequences();
  ClearSwapBlock();
  ClearPopCondition();
  combines.clear();
  itemList.clear();
  blockKindList.clear();
  giftList.clear();
  // Walks a copy because a piece's Clear may take it out of blockList, which would invalidate
  // iterators of a loop over the list itself.
  std::vector<Ref<GameBlock>> copy = blockList;
  for (const auto& r : copy)
    if (GameBlock* b = r.get()) b->Clear();
  hasJamInCombine = false;
  combine = ECombine::NONE;
  FireworkCount = 0;
  swapCount = 0;
  rainbowBoxList.clear();
  blockList.clear();
  // Raised even though the list is emptied in one go, so no key stored before the reset can match
  // the registry afterwards.
  ++registryChanges_;
  bigObjList.clear();
  bigSizeDictionary.clear();
  engine::Tweens::KillAll();
}
