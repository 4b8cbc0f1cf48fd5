// The obstacle kinds with behaviour of their own: fizz, chameleon, clam, double block, turn box, sea
// anemone, and the two creators.
#include <gtest/gtest.h>

#include <set>

#include "blocks/BlockManager.h"
#include "blocks/ChameleonBlock.h"
#include "blocks/Clam.h"
#include "blocks/Cloud.h"
#include "blocks/Dice.h"
#include "blocks/DuckPond.h"
#include "engine/anim/Animator.h"
#include "blocks/GiftBox.h"
#include "engine/render/SpriteRenderer.h"
#include "blocks/DoubleBlock.h"
#include "blocks/Fizz.h"
#include "blocks/GameBlock.h"
#include "blocks/ObBombCreator.h"
#include "blocks/TurnBox.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "play/StageManager.h"
#include "support/BoardText.h"

namespace {
// Drives single obstacle pieces through their hit calls (SidePop, BombPop, Pop) and their turn
// call (ActiveAbility) on small boards written as text, then reads back layers, sprites, sorting
// orders and mission entries. SetUp gives each test a new StageManager, whose collectedMissions
// list the checks read, and TearDown resets the engine. The static counters in AnimationManager
// show that work is still running, so the tests step frames until those fall to zero before
// reading a result. Where a test needs two hits in separate pop phases, it calls TileBombEnd
// between them.
class ObstacleKindsTest : public ::testing::Test {
 protected:
  void SetUp() override { stage = &engine::CreateObject("StageManager").AddComponent<StageManager>(); }
  void TearDown() override { engine::App::Reset(); }
  // Counts list entries, not amounts: each match adds 1, so a kind recorded by three separate hits
  // gives 3.
  int Collected(EID id) const {
    int n = 0;
    for (const auto& c : stage->collectedMissions) n += c.id == id;
    return n;
  }
  StageManager* stage = nullptr;
};

// Waits on all three signs of a busy board: the tiles' bombing state and both animation counters.
// The cap of 600 frames makes a counter that never returns to zero end in a failed expectation
// instead of an endless loop.
void RunOut(BoardText& b) {
  for (int i = 0; i < 600 && (b.tiles().IsBombing() || AnimationManager::AnimCount > 0 || AnimationManager::RainbowCount > 0);
       ++i)
    b.Step(1);
}
}  // namespace

// Traces two layers: the bomb hit takes HP from 2 to 1, and the side hit on the last layer sets
// the fizz off. The board is 3 by 3 with the fizz in the middle, so its blast empties all nine
// cells, its own included.
TEST_F(ObstacleKindsTest, FizzLosesLayersThenGoesOffOverItsEightNeighbours) {
  BoardText b(R"(
    .r .g      .b
    .y .FIZZ*2 .p
    .b .r      .g
  )");
  auto* fizz = dynamic_cast<Fizz*>(b.Block(1, 1));
  ASSERT_NE(fizz, nullptr);
  fizz->BombPop();
  EXPECT_EQ(fizz->HP(), 1);
  // Both ends are called so that the side hit below belongs to a new pop phase. Without them this
  // would be the same-phase case that the next test covers.
  b.tiles().TileBombEnd();
  b.blocks().BombEnd();
  fizz->SidePop(EColor::RED, EDirection::UP);
  RunOut(b);
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.Block(x, y), nullptr) << x << "," << y;
  EXPECT_EQ(Collected(EID::FIZZ), 1);
}

// The second hit lands on a cell already hit in this pop phase; the blast must still take the fizz away.
TEST_F(ObstacleKindsTest, AFizzWornDownAndHitAgainInOnePopPhaseStillGoesOff) {
  BoardText b(R"(
    .r .g      .b
    .y .FIZZ*2 .p
    .b .r      .g
  )");
  auto* fizz = dynamic_cast<Fizz*>(b.Block(1, 1));
  ASSERT_NE(fizz, nullptr);
  // No TileBombEnd stands between this hit and the next, which is the point of the test: HP drops
  // to 1 here, and the second hit must set the fizz off although the cell is already marked.
  fizz->SidePop(EColor::RED, EDirection::UP);
  EXPECT_EQ(fizz->HP(), 1);
  fizz->SidePop(EColor::RED, EDirection::LEFT);
  RunOut(b);
  EXPECT_EQ(b.Block(1, 1), nullptr);
  EXPECT_FALSE(fizz->isBomb);
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_EQ(Collected(EID::FIZZ), 1);
}

TEST_F(ObstacleKindsTest, AFizzGoingOffTakesNoFurtherHits) {
  BoardText b(".FIZZ");
  auto* fizz = dynamic_cast<Fizz*>(b.Block(0, 0));
  ASSERT_NE(fizz, nullptr);
  // The flag is set by hand, so no animation runs and no end event will come. Both kinds of hit
  // must leave the one layer and the cell as they are.
  fizz->isBomb = true;   // its "Destroy" animation is running
  fizz->SidePop(EColor::RED, EDirection::UP);
  fizz->BombPop();
  EXPECT_EQ(fizz->HP(), 1);
  EXPECT_EQ(b.Block(0, 0), fizz);
}

// Starts from orange, a colour the change may leave but not choose. The 200 rounds give the choice
// room to reach all five permitted colours, which the set's size confirms at the end.
TEST_F(ObstacleKindsTest, AChameleonNeverTurnsOrangeAndNeverKeepsItsColour) {
  BoardText b(".CHAMELEON/o");
  auto* c = dynamic_cast<ChameleonBlock*>(b.Block(0, 0));
  ASSERT_NE(c, nullptr);
  std::set<EColor> seen;
  for (int i = 0; i < 200; ++i) {
    EColor before = c->Color();
    c->ActiveAbility();
    ASSERT_NE(c->Color(), before);
    ASSERT_NE(c->Color(), EColor::ORANGE);
    seen.insert(c->Color());
    // The change holds the board until its animation's end event.
    ASSERT_EQ(AnimationManager::AnimCount, 1);
    // The change has to finish within the round: a leftover count would make the next round's
    // check read 2 instead of 1.
    for (int f = 0; f < 64 && AnimationManager::AnimCount > 0; ++f) engine::App::RunFrame();
    ASSERT_EQ(AnimationManager::AnimCount, 0) << "the colour change's end event never came";
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ObstacleKindsTest, AChameleonMadeASpecialKeepsItsPlaceWhileItIsAMaster) {
  BoardText b(".CHAMELEON/r .g");
  GameBlock* c = b.Block(0, 0);
  // Turns the same piece object into a red horizontal special in place, so the pointer stays valid
  // for the checks below.
  c->Setting(EColor::RED, EID::HORIZONTAL, 1, 0);
  c->SetIsMasterBlock(true);
  // While the master flag is set, neither a bomb hit nor a colour pop may take the piece off its
  // cell. Once the flag is cleared, the same bomb hit removes it.
  c->BombPop();
  c->Pop(true);
  EXPECT_EQ(b.Block(0, 0), c);
  c->SetIsMasterBlock(false);
  c->BombPop();
  RunOut(b);
  EXPECT_EQ(b.Block(0, 0), nullptr);
}

// ActiveAbility stands for the end of a turn. The right block goes 2 to 1 by the hit, stays at 1
// through the turn of that hit, and returns to 2 in the next turn. The left block is hit later and
// keeps its 1 in its own first turn.
TEST_F(ObstacleKindsTest, ADoubleBlockHealsUnlessHitDuringTheMove) {
  BoardText b(".DOUBLE*2 .DOUBLE*2");
  GameBlock* hitNow = b.Block(0, 0);
  GameBlock* hitBefore = b.Block(1, 0);
  hitBefore->SidePop(EColor::RED, EDirection::UP);
  hitBefore->ActiveAbility();   // the turn after that move: it stays
  b.tiles().TileBombEnd();
  EXPECT_EQ(hitBefore->HP(), 1);
  hitBefore->ActiveAbility();   // a turn with no hit: it heals
  EXPECT_EQ(hitBefore->HP(), 2);
  hitNow->SidePop(EColor::RED, EDirection::UP);
  hitNow->ActiveAbility();
  EXPECT_EQ(hitNow->HP(), 1);
}

TEST_F(ObstacleKindsTest, ATurnBoxTakesHitsOnlyWhileOpen) {
  BoardText b(".TURN_BOX/r*2");
  GameBlock* box = b.Block(0, 0);
  // Each call flips the box between closed, where its colour reads NONE, and open, where its own
  // red comes back.
  box->ActiveAbility();
  EXPECT_EQ(box->Color(), EColor::NONE);
  box->SidePop(EColor::RED, EDirection::UP);
  box->BombPop();
  EXPECT_EQ(box->HP(), 2);
  box->ActiveAbility();
  EXPECT_EQ(box->Color(), EColor::RED);
  // This hit counts with no TileBombEnd before it, so the two hits refused while the box was
  // closed must not have marked the cell as damaged.
  box->SidePop(EColor::RED, EDirection::UP);
  EXPECT_EQ(box->HP(), 1);
  EXPECT_TRUE(box->Property().moveProperty.Swap == false);   // the record's other flags stay
}

// The three side hits add three mission entries with no phase end between them, while the two bomb
// hits add only one, giving 4. The piece keeps its single layer and its cell throughout.
TEST_F(ObstacleKindsTest, ASeaAnemoneCountsEverySideHitAndOneBombPerPhase) {
  BoardText b(".ACTINIARIA");
  GameBlock* a = b.Block(0, 0);
  for (int i = 0; i < 3; ++i) a->SidePop(EColor::RED, EDirection::UP);
  EXPECT_EQ(Collected(EID::ACTINIARIA), 3);
  a->BombPop();
  a->BombPop();
  EXPECT_EQ(Collected(EID::ACTINIARIA), 4);
  EXPECT_EQ(b.Block(0, 0), a);
  EXPECT_EQ(a->HP(), 1);
}

TEST_F(ObstacleKindsTest, ABombCreatorFiresAtItsLastLayerAndRearms) {
  BoardText b(".CREATOR_BOMB*2 .r .g .b .y");
  auto* creator = dynamic_cast<ObBombCreator*>(b.Block(0, 0));
  ASSERT_NE(creator, nullptr);
  creator->SidePop(EColor::RED, EDirection::RIGHT);
  EXPECT_EQ(creator->HP(), 1);
  b.tiles().TileBombEnd();
  creator->SidePop(EColor::RED, EDirection::RIGHT);
  EXPECT_EQ(creator->HP(), 1);   // the last layer is never taken: it fires
  EXPECT_TRUE(creator->IsActive());
  // The raised counter is also what makes RunOut wait until the creator has finished firing.
  EXPECT_EQ(AnimationManager::RainbowCount, 1);
  creator->BombPop();            // hits while it fires do nothing
  creator->SidePop(EColor::RED, EDirection::RIGHT);
  EXPECT_EQ(creator->HP(), 1);
  RunOut(b);
  EXPECT_FALSE(creator->IsActive());
  // Firing reloads the creator to four layers, whatever number it was placed with; here it was
  // two.
  EXPECT_EQ(creator->HP(), 4);
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  // Of the four plain blocks to the right, between one and three must have become line specials.
  // Which ones is left open, so only the count is checked.
  int lines = 0;
  for (int x = 1; x < 5; ++x)
    if (GameBlock* n = b.Block(x, 0); n && (n->ID() == EID::HORIZONTAL || n->ID() == EID::VERTICAL)) ++lines;
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 3);
}

TEST_F(ObstacleKindsTest, ABombCreatorClearedWhileFiringGivesTheCounterBack) {
  BoardText b(".CREATOR_BOMB .r");
  GameBlock* creator = b.Block(0, 0);
  creator->BombPop();
  EXPECT_EQ(AnimationManager::RainbowCount, 1);
  // The piece leaves its cell first and is then cleared, in the middle of firing. If the counter
  // stayed at 1, everything that waits for it would go on seeing a busy board.
  creator->Tile()->RemoveBlock(creator);
  creator->Clear();
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  // Sixty more frames show that nothing from the cancelled firing still reaches the red block.
  b.Step(60);
  EXPECT_EQ(b.Block(1, 0)->ID(), EID::NORMAL);
}

// The relic shows under its cover until the last layer, then above it.
TEST_F(ObstacleKindsTest, TheRelicPondDrawsItsRelicAboveTheCoverOnlyAtTheLastLayer) {
  BoardText b(".RELIC_IN_INVISIBLE_BOX*2 .r");
  auto* pond = dynamic_cast<DuckPond*>(b.blocks().GetBlocksToUseID(EID::RELIC_IN_INVISIBLE_BOX).front());
  ASSERT_NE(pond, nullptr);
  ASSERT_TRUE(pond->duckRender && pond->coverRender);
  // The orders are measured from the pond's own picture, so the checks follow its depth. The relic
  // moves from base - 1 to base + 1, from behind that picture to in front of it.
  const int base = pond->Renderer()->sortingOrder();
  EXPECT_EQ(pond->duckRender->sortingOrder(), base - 1);
  EXPECT_EQ(pond->coverRender->sortingOrder(), base + 2);
  pond->BombPop();
  pond->DuckSortingLayer();
  EXPECT_EQ(pond->HP(), 1);
  EXPECT_EQ(pond->duckRender->sortingOrder(), base + 1);
  pond->SetHighlight(true);
  // The lift adds 1000 to the depth and keeps the relic's + 1, so the last-layer arrangement
  // survives a highlight.
  EXPECT_EQ(pond->duckRender->sortingOrder(), static_cast<int>(pond->Property().depth) + 1000 + 1);
  EXPECT_EQ(pond->coverRender->maskInteraction(), engine::SpriteMaskInteraction::None);
  pond->SetHighlight(false);
  // A state the pond's animator enters puts the layers right again, whoever moved them.
  pond->duckRender->SetSortingOrder(0);
  pond->animator->SetTrigger("Around");
  b.Step(2);
  EXPECT_EQ(pond->duckRender->sortingOrder(), base + 1);
}

TEST_F(ObstacleKindsTest, LiftedPicturesOfTheArrangingKinds) {
  BoardText b(".BANDAGE .OAK .GIFTBOX/r");
  // front() on an empty list is undefined, so each list is first checked to hold exactly one
  // piece.
  for (EID id : {EID::BANDAGE, EID::OAK, EID::GIFTBOX}) ASSERT_EQ(b.blocks().GetBlocksToUseID(id).size(), 1u);
  auto* cloud = dynamic_cast<Cloud*>(b.blocks().GetBlocksToUseID(EID::BANDAGE).front());
  auto* dice = dynamic_cast<Dice*>(b.blocks().GetBlocksToUseID(EID::OAK).front());
  auto* gift = dynamic_cast<GiftBox*>(b.blocks().GetBlocksToUseID(EID::GIFTBOX).front());
  ASSERT_TRUE(cloud && dice && gift);
  EXPECT_EQ(cloud->Renderer(), cloud->cloudRender.get());
  struct Case {
    engine::SpriteRenderer* r;
    int lifted, rest;
  };
  const int giftDepth = static_cast<int>(gift->Property().depth);
  // The lift comes first, so the second pass proves that the resting values are restored and not
  // merely still at their start. The dice rests at 401 but lifts to 1400, so a lift is not a plain
  // + 1000 for every picture.
  for (bool v : {true, false}) {
    cloud->SetHighlight(v);
    dice->SetHighlight(v);
    gift->SetHighlight(v);
    for (Case c : {Case{cloud->cloudRender.get(), 1600, 600}, Case{dice->diceRender.get(), 1400, 401},
                   Case{gift->giftRenderer.get(), giftDepth + 1000, giftDepth},
                   Case{gift->giftTagRenderer.get(), giftDepth + 1001, giftDepth + 1}}) {
      EXPECT_EQ(c.r->sortingOrder(), v ? c.lifted : c.rest);
      EXPECT_EQ(c.r->maskInteraction(), v ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
    }
  }
  // Swept into a new special, the gift box loses its tag.
  gift->ItemCreatePop(dice);
  EXPECT_FALSE(gift->giftTagRenderer->gameObject().activeSelf());
}

// The colour overlay: the old colour fades out over the new one, and the base stays; a special drops it.
TEST_F(ObstacleKindsTest, AChameleonFadesItsOldColourOutOverTheNewOne) {
  BoardText b(".CHAMELEON/r .g");
  auto* c = dynamic_cast<ChameleonBlock*>(b.Block(0, 0));
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->baseRenderer && c->ChangeColorSprite && c->nextColorSprite);
  auto colour = [&](EColor k) { return b.blocks().GetBlockSprite(EID::CHAMELEON, k, 1); };
  EXPECT_EQ(c->baseRenderer.get(), c->Renderer());
  EXPECT_EQ(c->baseRenderer->sprite(), c->chameleonBaseSprite);
  EXPECT_EQ(c->ChangeColorSprite->sprite(), colour(EColor::RED));
  EXPECT_FLOAT_EQ(c->nextColorSprite->color().a, 0);
  c->ActiveAbility();
  const EColor next = c->Color();
  // Color() already gives the new colour here while the overlay still shows the old one: the rules
  // change at once, the picture follows.
  EXPECT_EQ(c->ChangeColorSprite->sprite(), colour(EColor::RED));
  EXPECT_EQ(c->nextColorSprite->sprite(), colour(next));
  // The limits of 0.2 and 0.8 are wide so that the check holds for any frame near the middle of
  // the fade.
  b.Step(14);   // about half way
  EXPECT_GT(c->ChangeColorSprite->color().a, 0.2f);
  EXPECT_LT(c->ChangeColorSprite->color().a, 0.8f);
  EXPECT_GT(c->nextColorSprite->color().a, 0.2f);
  EXPECT_EQ(AnimationManager::AnimCount, 1);
  b.Step(30);
  EXPECT_EQ(AnimationManager::AnimCount, 0) << "leaving the change's state ends it";
  // At the end the overlay takes over the new sprite at full alpha and the second one returns to
  // 0, which is the starting arrangement for another change.
  EXPECT_EQ(c->ChangeColorSprite->sprite(), colour(next));
  EXPECT_FLOAT_EQ(c->ChangeColorSprite->color().a, 1);
  EXPECT_FLOAT_EQ(c->nextColorSprite->color().a, 0);
  EXPECT_EQ(c->baseRenderer->sprite(), c->chameleonBaseSprite);
  // Lifted and back: base under the overlay both times.
  for (bool v : {true, false}) {
    c->SetHighlight(v);
    EXPECT_EQ(c->baseRenderer->sortingOrder(), v ? 1400 : 400);
    EXPECT_EQ(c->ChangeColorSprite->sortingOrder(), v ? 1401 : 401);
    EXPECT_EQ(c->nextColorSprite->maskInteraction(), v ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
  }
  c->Setting(next, EID::HORIZONTAL, 1, 0);
  c->ApplySprite();
  EXPECT_EQ(c->baseRenderer->sprite(), b.blocks().GetBlockSprite(EID::HORIZONTAL, next, 1));
  EXPECT_FALSE(c->ChangeColorSprite->gameObject().activeInHierarchy()) << "a special shows no colour overlay";
}

// Opened, the clam's front frond drops behind the shell; a clam made again from the pool starts shut.
TEST_F(ObstacleKindsTest, AnOpenedClamLayersItsPicturesAndAReusedOneStartsShut) {
  BoardText b(".CLAM*2 .r");
  auto* clam = dynamic_cast<Clam*>(b.Block(0, 0));
  ASSERT_NE(clam, nullptr);
  ASSERT_EQ(clam->renderers.size(), 2u);
  ASSERT_TRUE(clam->Image_Top && clam->clamRender);
  EXPECT_EQ(clam->Renderer(), clam->leafRender.get());
  EXPECT_EQ(clam->clamRender->sortingOrder(), 401);
  // A copy, because opening changes the clam's own offsets; the copy is what Init must bring back.
  const std::vector<int> rest = clam->correctionValue;
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(clam->Image_Top->sortingOrder(), 400 + rest[0]);
  EXPECT_GT(clam->Image_Top->sortingOrder(), clam->Renderer()->sortingOrder()) << "shut: the frond is in front";
  clam->BombPop();
  ASSERT_EQ(clam->HP(), 1);
  b.Step(64);   // the hit's wobble, then the opening shake with its layering event
  // 399 is one below the shell's 400. Only the front frond moves; the other keeps its offset, also
  // when lifted.
  EXPECT_EQ(clam->Image_Top->sortingOrder(), 399) << "open: the frond is behind the shell";
  EXPECT_EQ(clam->renderers[1]->sortingOrder(), 400 + rest[1]);
  clam->SetHighlight(true);
  EXPECT_EQ(clam->renderers[1]->sortingOrder(), 1400 + rest[1]);
  clam->SetHighlight(false);
  clam->Init();
  EXPECT_EQ(clam->correctionValue, rest);
  EXPECT_EQ(clam->Image_Top->sortingOrder(), 400 + rest[0]);
}

// The bomb creator's sparks step along only while it fires, by a sixth of the picture, wrapping at the top.
TEST_F(ObstacleKindsTest, ABombCreatorsSparksRunOnlyWhileItFires) {
  BoardText b(".CREATOR_BOMB .r .g .b .y");
  auto* creator = dynamic_cast<ObBombCreator*>(b.Block(0, 0));
  ASSERT_NE(creator, nullptr);
  ASSERT_EQ(creator->Renderer(), creator->mainRenderer.get());
  ASSERT_EQ(creator->LightningMat.size(), 1u);
  engine::Material& sparks = *creator->LightningMat[0];
  // 0.9 lies so near the top that the first step must wrap, and x gets a value of its own to show
  // that only y moves.
  sparks.SetTextureOffset("_MainTex", {0.25f, 0.9f});
  b.Step(20);
  EXPECT_FLOAT_EQ(sparks.mainTextureOffset().y, 0.9f) << "idle sparks stand still";
  creator->BombPop();
  ASSERT_TRUE(creator->IsActive());
  std::vector<float> seen;
  for (int f = 0; f < 400 && creator->IsActive(); ++f) {
    b.Step(1);
    // Records y only when it changes, since a step may last several frames. The list then reads
    // 0.9, 0, 0.167, 0.334, 0.501, 0.668, 0.835, 0. Passing the top restarts at 0 instead of
    // keeping the remainder.
    if (seen.empty() || seen.back() != sparks.mainTextureOffset().y) seen.push_back(sparks.mainTextureOffset().y);
  }
  ASSERT_GE(seen.size(), 8u);
  EXPECT_FLOAT_EQ(seen[1], 0.f) << "0.9 + 0.167 wraps to 0";
  for (size_t i = 2; i < 8; ++i) EXPECT_NEAR(seen[i], i == 7 ? 0.f : 0.167f * (i - 1), 1e-4) << i;
  EXPECT_FLOAT_EQ(sparks.mainTextureOffset().x, 0.25f);
  const float last = sparks.mainTextureOffset().y;
  b.Step(20);
  EXPECT_FLOAT_EQ(sparks.mainTextureOffset().y, last);
}
