// Board-wide queries of the turn states, the debug entries, and the teardown between editor test plays.
#include "blocks/BigObject.h"
#include "blocks/GameBlock.h"
#include "blocks/Gear.h"
#include "board/GameTile.h"
#include "board/Rail.h"
#include "board/RailUnion.h"
#include "board/TileManager.h"
#include "blocks/ObConnection.h"
#include "engine/core/GameObject.h"

using engine::Ref;

namespace {
// Answers small questions about big objects and sprites, offers two guarded debug entries, and
// empties the board. Clear destroys the objects behind the lists before it drops the references,
// then resets the counters and stops the sequences last. DestroyObject passes over null and
// objects already on their way out.
void DestroyObject(engine::GameObject* go) {
  if (go && !go->isPendingDestroy()) engine::Destroy(*go);
}
}  // namespace

// A big object that is already gone does not hold up the answer, and an empty dictionary counts as
// ended.
bool TileManager::CheckEndBigAnim() const {
  for (const auto& [big, parts] : bigObjectDictionary)
    if (BigObject* b = big.get(); b && !b->IsEndAnim) return false;
  return true;
}

std::shared_ptr<const engine::Sprite> TileManager::GetTileSpriteOrNull(ETileKind kind) const {
  int i = static_cast<int>(kind);
  if (i < 0 || static_cast<size_t>(i) >= tileSprites.size()) return nullptr;
  return tileSprites[static_cast<size_t>(i)];
}

GameBlock* TileManager::GetLeftTopBlockInBigObjOrNull(BigObject* bigObj) const {
  auto it = bigObjectDictionary.find(Ref<BigObject>(bigObj));
  if (!bigObj || it == bigObjectDictionary.end() || it->second.empty()) return nullptr;
  return it->second.front().get();
}

void TileManager::DropTest() {
  if (CheckDrop()) Drop();
}

void TileManager::CreateBlockTest() {
  if (IsAbleToCreateBlock()) CreateBlock();
}

void TileManager::Clear() {
  // The sequences stopped at the end of Clear never reach their own last lines, as
  // MultiCameraWork's, so the end flags are set by hand here.
  isMultiCameraWorkEnd = true;
  ShuffleOn = false;
  IsRailEnd = true;
  settingBlockList.clear();
  startTiles.clear();
  endTiles.clear();

  for (auto& [big, parts] : bigObjectDictionary) {
    parts.clear();
    if (BigObject* b = big.get()) DestroyObject(&b->gameObject());
  }
  bigObjectDictionary.clear();

  // The cell lets go of its sequences and pieces before its object goes.
  for (auto& [m, ref] : tileDictionary) {
    if (GameTile* t = ref.get()) {
      t->Clear();
      DestroyObject(&t->gameObject());
    }
  }
  tileDictionary.clear();

  for (auto& chain : endToStartTiles) chain.clear();
  endToStartTiles.clear();
  // Zero stands for no chains, so Upstream and Downstream give null at once. chainBuilds_ is not
  // reset, so the next build gets a number of its own rather than one stamped on earlier cells.
  chainBuild_ = 0;
  chainCells_ = 0;
  indexedChains_ = 0;
  DropState::Changed();

  for (auto& c : connections)
    if (ObConnection* o = c.get()) DestroyObject(&o->gameObject());
  connections.clear();
  connectionUnions.clear();

  for (auto& [m, go] : barricadesVerticalObjs) DestroyObject(go.get());
  barricadesVerticalObjs.clear();
  for (auto& [m, go] : barricadesHorizontalObjs) DestroyObject(go.get());
  barricadesHorizontalObjs.clear();

  for (auto& r : rails)
    if (Rail* rail = r.get()) DestroyObject(&rail->gameObject());
  rails.clear();
  railUnions.clear();

  for (auto& g : gears)
    if (Gear* gear = g.get()) DestroyObject(&gear->gameObject());
  gears.clear();

  for (auto& go : etcObjects) DestroyObject(go.get());
  etcObjects.clear();

  tunnels.clear();
  tablets.clear();

  // Back to the first entry of multimapOrder, from which GoNextMap counts on.
  preMapNumber = 0;
  // Shuffle, rail and gear turns, boosters, the SubMap start and the gravity hint all run on the board.
  StopAllSequences();
}
