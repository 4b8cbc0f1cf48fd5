// The block registry: the factory and its pool objects, the registry services and the kind tables.
#include <gtest/gtest.h>

#include <set>

#include "core/DynamicObjectPool.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "support/BoardText.h"

namespace {
// TearDown also runs when an ASSERT leaves a test early, so the reset stays here and not at the
// end of each body.
class Registry : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};
}  // namespace

TEST_F(Registry, PoolObjectOfEachKind) {
  BoardText board(".");
  struct Case { EID id; std::string_view name; bool reuse; };
  // The flag says whether an idle copy may be served again. The next test shows both outcomes on
  // real pieces: a cleared NORMAL comes back, a cleared BOX does not.
  const Case cases[] = {
      {EID::NORMAL, "NormalBlock", true},       {EID::HORIZONTAL, "NormalBlock", true},
      {EID::COLOR_BOMB, "NormalBlock", true},   {EID::BOX, "ObstacleBlock", false},
      {EID::JAIL, "ObstacleBlock", false},      {EID::TIMEBOMB_ICE, "ObstacleBlock", false},
      {EID::OAK, "Dice", true},                 {EID::BANDAGE, "Cloud", true},
      {EID::CHAMELEON, "ChameleonBlock", true}, {EID::CONNECTION, "ObConnection", true},
      {EID::CREATOR_LAVA, "ObLavaCreator", true},
      {EID::CREATOR_BOMB, "ObBombCreator", true},   // its own object, so that it can act
  };
  for (const auto& c : cases) {
    auto [name, reuse] = BlockManager::PoolObjectFor(c.id);
    EXPECT_EQ(name, c.name) << EIDName(c.id);
    EXPECT_EQ(reuse, c.reuse) << EIDName(c.id);
  }
}

TEST_F(Registry, NormalBlocksAreReusedObstaclesMadeFresh) {
  // With no copies made ahead, the piece just cleared is the only idle one of its kind, so
  // comparing pointers is enough to prove reuse.
  BoardText board(".", {.poolCopies = 0});
  BlockManager& bm = board.blocks();
  GameBlock* a = bm.GetGameBlockOrNull(EID::NORMAL);
  a->Clear();
  EXPECT_EQ(bm.GetGameBlockOrNull(EID::NORMAL), a);   // the idle copy is served again

  GameBlock* box = bm.GetGameBlockOrNull(EID::BOX);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->gameObject().name(), "ObstacleBlock");
  box->Clear();
  GameBlock* box2 = bm.GetGameBlockOrNull(EID::BOX);
  // The cleared box still exists in the pool, so its address cannot be taken by a new object. A
  // different pointer really means a different piece.
  EXPECT_NE(box2, box);   // never the idle copy

  GameBlock* creator = bm.GetGameBlockOrNull(EID::CREATOR_BOMB);
  ASSERT_TRUE(creator);
  EXPECT_EQ(creator->gameObject().name(), "ObBombCreator");
}

TEST_F(Registry, FactoryRefusals) {
  BoardText board(".");
  engine::Log::Capture log;
  // A scene whose pool lacks the oak's object.
  for (std::string& name : DynamicObjectPool::GetInstance()->_objectPrefabs)
    if (name == "Dice") name = "NoDice";
  // The kind itself is valid here; the request fails because no pool entry answers to the name
  // "Dice" any more.
  EXPECT_EQ(board.blocks().GetGameBlockOrNull(EID::OAK), nullptr);
  EXPECT_EQ(board.blocks().GetGameBlockOrNull(static_cast<EID>(29)), nullptr);
  EXPECT_EQ(board.blocks().GetGameBlockOrNull(EID::NONE), nullptr);
  EXPECT_TRUE(log.Contains("no piece kind 29"));
  // A refused request must leave no entry behind, since the registry's services walk this list.
  EXPECT_TRUE(board.blocks().blockList.empty());
}

TEST_F(Registry, TimeBombsCarryTheirCounter) {
  BoardText board(".");
  GameBlock* bomb = board.blocks().GetGameBlockOrNull(EID::TIMEBOMB_ICE);
  ASSERT_TRUE(bomb);
  engine::Transform* counter = bomb->transform().Find("TimeBombText");
  ASSERT_TRUE(counter);
  // The reference is taken before Clear, while the counter can still be looked up. No frame runs
  // afterwards, so the object is only marked for destruction and can still be asked about it.
  engine::GameObject& child = counter->gameObject();
  bomb->Clear();
  EXPECT_TRUE(child.isPendingDestroy());   // the counter goes, the piece waits in the pool
  EXPECT_FALSE(bomb->gameObject().isPendingDestroy());
}

TEST_F(Registry, BlockListKeepsCreationOrderAndEachPieceOnce) {
  BoardText board(".r .g .b");
  BlockManager& bm = board.blocks();
  std::vector<GameBlock*> want = {board.Block(0, 0), board.Block(1, 0), board.Block(2, 0)};
  // Adding a piece that is already listed must neither append it nor move it: the order stays
  // (0,0), (1,0), (2,0).
  bm.AddBlock(board.Block(1, 0));
  std::vector<GameBlock*> got;
  for (auto& r : bm.blockList) got.push_back(r.get());
  EXPECT_EQ(got, want);
  bm.RemoveBlockFromList(board.Block(1, 0));
  // The second removal finds nothing and must not take a neighbour instead: 3 entries less 1
  // leaves 2.
  bm.RemoveBlockFromList(board.Block(1, 0));
  EXPECT_EQ(bm.blockList.size(), 2u);
}

TEST_F(Registry, QuietRegistry) {
  BoardText board(".");
  // With no pieces on the board, "all moves have ended" holds and "something is falling" does not,
  // so a caller waiting on either is not held up.
  EXPECT_TRUE(board.blocks().IsMovingEnd());
  EXPECT_FALSE(board.blocks().IsDropMoving());
}

TEST_F(Registry, CountsInsideTheWindow) {
  // Ten columns: the last one lies outside the 9x9 window.
  BoardText board(".TABLET_FLOOR . . . . . . . .TABLET_FLOOR .TABLET_FLOOR");
  // The floors stand in columns 0, 8 and 9. The query by kind takes the whole board and finds 3;
  // the count below drops column 9 and gives 2.
  EXPECT_EQ(board.blocks().GetBlocksToUseID(EID::TABLET_FLOOR).size(), 3u);
  EXPECT_EQ(board.blocks().GetCountToUseIDandPreview(EID::TABLET_FLOOR), 2);
}

TEST_F(Registry, RandomNormalBlockSkipsCoveredSpecialAndHiddenPieces) {
  BoardText board(".r+JAIL .HORIZONTAL/g . .b . . . . . .y");
  engine::Random::SeedAll(7);
  // Only (3,0) qualifies: (0,0) is under a jail, (1,0) is a special, and column 9 lies outside the
  // window. Fifty draws make it very unlikely that a wrong candidate is never picked.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(board.blocks().GetRandomNormalBlockOrNull(), board.Block(3, 0));
  board.Block(3, 0)->Clear();
  // The cell's own list is emptied by hand, so the draw cannot meet the cleared piece there. With
  // no candidate left the answer is null, which callers have to expect.
  board.Tile(3, 0)->blocks.clear();
  EXPECT_EQ(board.blocks().GetRandomNormalBlockOrNull(), nullptr);
}

TEST_F(Registry, KindQueries) {
  BoardText board(".");
  BlockManager& bm = board.blocks();
  struct Case { EID id; EBlockKind kind; };
  // NONE is also the answer for real pieces such as GOLD and CHAMELEON, so it does not mean that
  // the cell is empty.
  const Case cases[] = {{EID::GOLD, EBlockKind::NONE},      {EID::CHAMELEON, EBlockKind::NONE},
                        {EID::NONE, EBlockKind::NONE},      {EID::FISH, EBlockKind::BOMB},
                        {EID::CONNECTION, EBlockKind::OBSTACLE}, {EID::NORMAL, EBlockKind::NORMAL}};
  for (const auto& c : cases) EXPECT_EQ(bm.GetBlockKind(c.id), c.kind) << EIDName(c.id);
  EXPECT_EQ(bm.GetBigObjSize(EID::GEAR), engine::Vector2Int(3, 3));
  EXPECT_EQ(bm.GetBigObjSize(EID::BIG_SIDE_DIRECTION), engine::Vector2Int(2, 2));
  // A kind without a big footprint reports size (0, 0), not (1, 1), so the size cannot be used
  // directly as a cell count.
  EXPECT_EQ(bm.GetBigObjSize(EID::TABLET), engine::Vector2Int(0, 0));
  EXPECT_FALSE(bm.IsBigBlock(EID::TABLET));
  EXPECT_TRUE(bm.IsBigBlock(EID::GEAR));
  EXPECT_TRUE(BlockManager::IsJamHater(EID::GIFTBOX));
  EXPECT_FALSE(BlockManager::IsJamHater(EID::JAM));
  EXPECT_EQ(bm.combines.at(4352), ECombine::RAINBOW_NORMAL);
  EXPECT_EQ(bm.combines.size(), 16u);
  EXPECT_EQ(bm.GetBigSideColorSprite(EColor::NONE), nullptr);
}

TEST_F(Registry, ClearEmptiesEverythingAndPoolsThePieces) {
  BoardText board(".r .BOX .g");
  BlockManager& bm = board.blocks();
  // The counter is static and would carry over into the next stage if Clear did not set it back.
  BlockManager::FireworkCount = 3;
  bm.firstBlock = board.Block(0, 0);
  board.Block(2, 0)->SetIsPopConditionClear(true);
  bm.itemList.push_back(ItemInfo(board.Block(0, 0)));   // a special still waiting to be made
  // The raw pointers are gathered first because Clear empties blockList. They stay valid
  // afterwards, as the pieces go to the pool and are not destroyed.
  std::vector<GameBlock*> pieces;
  for (auto& r : bm.blockList) pieces.push_back(r.get());
  bm.Clear();
  EXPECT_TRUE(bm.itemList.empty());
  EXPECT_TRUE(bm.blockList.empty());
  EXPECT_TRUE(bm.combines.empty());
  EXPECT_TRUE(bm.blockKindList.empty());
  EXPECT_EQ(BlockManager::FireworkCount, 0);
  EXPECT_FALSE(bm.firstBlock);
  // With the kind table emptied, a lookup falls back to NONE instead of failing. Init has to run
  // again before kinds can be told apart.
  EXPECT_EQ(bm.GetBlockKind(EID::FISH), EBlockKind::NONE);
  for (GameBlock* b : pieces) EXPECT_TRUE(b->IsInPool());
  for (GameBlock* b : pieces) EXPECT_FALSE(b->IsPopConditionClear());
  bm.Clear();   // safe twice
  bm.Init();
  EXPECT_EQ(bm.GetBlockKind(EID::FISH), EBlockKind::BOMB);
}

TEST_F(Registry, EndDropFlagsPiecesThatCanFallOn) {
  BoardText board(R"(
    S  .r
    .g .b
    .y .
  )");
  board.blocks().EndDrop();
  // (1,0)'s cell ahead holds a block that can leave; (0,1) and (1,1) cannot release into anything below.
  EXPECT_TRUE(board.Block(1, 0)->IsDropped);
  // Column 0 is stuck: (0,2) stands on the last row, so (0,1) above it has nowhere to go either.
  EXPECT_FALSE(board.Block(0, 1)->IsDropped);
  EXPECT_FALSE(board.Block(0, 2)->IsDropped);
}

// EndDrop stops clearing once no mark is left set: a mark anywhere in the list, on a piece gone for
// good or on a copy must still be counted, or a stale mark would survive the end of a drop.
TEST_F(Registry, EndDropClearsMarksWhereverTheyStand) {
  BoardText board(R"(
    .r .g .b
    .y .r .g
  )");
  BlockManager& bm = board.blocks();
  // Set() counts the marks that are set anywhere, not only in this list. The test therefore
  // compares with the count at its start and does not assume zero.
  const int64_t none = DropMark::Set();
  std::vector<GameBlock*> pieces;
  for (auto& r : bm.blockList) pieces.push_back(r.get());
  // The cases below index up to 5, so a shorter list has to end the test here.
  ASSERT_EQ(pieces.size(), 6u);
  // First entry, last entry, two neighbours in the middle, then all. The last entry alone is the
  // hardest for an early stop, because five clean pieces come before the marked one.
  const std::vector<std::vector<size_t>> cases = {{0}, {5}, {2, 3}, {0, 1, 2, 3, 4, 5}};
  for (const auto& marked : cases) {
    for (size_t i : marked) pieces[i]->IsDropped = true;
    EXPECT_EQ(DropMark::Set(), none + static_cast<int64_t>(marked.size()));
    bm.EndDrop();   // every cell is full: nothing is marked to fall
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_FALSE(pieces[i]->IsDropped) << marked.size() << " " << i;
    EXPECT_EQ(DropMark::Set(), none);
  }
  {
    // Each mark that is true counts for itself, however it became true: one constructed, one
    // copied, one assigned, which makes 3. Setting one to false gives back 1.
    DropMark set = true;
    DropMark copy = set;
    DropMark later;
    later = copy;
    EXPECT_EQ(DropMark::Set(), none + 3);
    later = false;
    EXPECT_EQ(DropMark::Set(), none + 2);
  }
  // The two marks still set went out of scope, and their destruction must lower the count as well.
  // Otherwise it would never return to its start and EndDrop could not stop early.
  EXPECT_EQ(DropMark::Set(), none);
}
