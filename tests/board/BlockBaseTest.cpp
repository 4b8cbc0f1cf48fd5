// The block base: set-up, the fall, moves, damage rules and the return to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "blocks/BlockHandle.h"
#include "core/DynamicObjectPool.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardText.h"

using engine::Vector3;

namespace {
class BlockBase : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// Records the fall of one piece every fixed step.
struct FallProbe {
  std::vector<float> speeds;
  int landings = 0;
  bool wasFalling = false;
};
}  // namespace

TEST_F(BlockBase, ThreeCellFallKeepsItsSpeedAndLandsOnce) {
  BoardText board(R"(
    .r
    .
    .
    E
  )");
  board.AddChain({{0, 3}, {0, 2}, {0, 1}, {0, 0}});
  // A scene may set its own limit; a low one is reached within three cells.
  AnimationManager* am = Singleton<AnimationManager>::GetInstance();
  am->dropMaxSpeed = 6.5f;
  GameBlock* b = board.Block(0, 0);
  GameTile* path[] = {board.Tile(0, 1), board.Tile(0, 2), board.Tile(0, 3)};
  int next = 0;
  FallProbe probe;
  // Gravity's part, by hand: each time the piece reaches its waypoint it is dropped one cell on.
  auto drop = [&] {
    if (next < 3 && b->Destination().empty()) {
      board.Tile(0, next)->RemoveBlock(b);
      ASSERT_TRUE(b->Drop(path[next]));
      ++next;
    }
  };
  drop();
  engine::Audio::SetPlayLogOn(true);
  engine::Audio::ClearPlayLog();
  int hook = engine::App::AddFixedStepHook([&] {
    if (b->IsDropMoving()) probe.speeds.push_back(b->Speed());
    if (probe.wasFalling && !b->IsDropMoving()) ++probe.landings;
    probe.wasFalling = b->IsDropMoving();
    drop();
  });
  board.Step(120);
  engine::App::RemovePhaseHook(hook);

  EXPECT_EQ(next, 3);
  EXPECT_EQ(probe.landings, 1);
  int drops = 0;
  for (const auto& play : engine::Audio::playLog()) drops += play.clip == "BlockDrop";
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(b->IsDropMoving());
  EXPECT_EQ(b->Tile(), board.Tile(0, 3));
  EXPECT_EQ(b->transform().localPosition(), board.Tile(0, 3)->GetPosition());
  // min(max, 5 + 11 t) after t seconds of moving: it never drops back between cells and stops at the limit.
  ASSERT_GT(probe.speeds.size(), 5u);
  const float dt = engine::Time::fixedDeltaTime();
  for (size_t i = 0; i < probe.speeds.size(); ++i)
    EXPECT_NEAR(probe.speeds[i], std::min(6.5f, 5 + 11 * dt * (i + 1)), 1e-4f) << "step " << i;
  EXPECT_FLOAT_EQ(probe.speeds.back(), 6.5f);
  EXPECT_EQ(board.Print(), ".\n.\n.\nEr\n");
}

TEST_F(BlockBase, WaypointsQueuedAtOnceAreOneFallCappedAtTheMaximum) {
  BoardText board(". . . . . . . . .");
  GameBlock* b = board.Place(0, 0, "g");
  for (int x = 1; x <= 8; ++x) {
    board.Tile(x - 1, 0)->RemoveBlock(b);
    ASSERT_TRUE(b->Drop(board.Tile(x, 0)));
  }
  EXPECT_EQ(b->Destination().size(), 8u);
  float top = 0;
  int hook = engine::App::AddFixedStepHook([&] { top = std::max(top, b->Speed()); });
  board.Step(100);
  engine::App::RemovePhaseHook(hook);
  EXPECT_FLOAT_EQ(top, 8.f);
  EXPECT_FALSE(b->IsDropMoving());
  EXPECT_TRUE(b->Destination().empty());
  EXPECT_EQ(b->transform().localPosition(), board.Tile(8, 0)->GetPosition());
}

TEST_F(BlockBase, DropIsRefusedIntoAnOccupiedCellOrWhileMoving) {
  BoardText board(".r .b .");
  GameBlock* red = board.Block(0, 0);
  red->IsDropped = true;
  EXPECT_FALSE(red->Drop(board.Tile(1, 0)));
  EXPECT_FALSE(red->IsDropped);
  EXPECT_EQ(red->Tile(), board.Tile(0, 0));
  EXPECT_TRUE(red->Destination().empty());
  ASSERT_TRUE(board.Block(1, 0)->Move(board.Tile(2, 0)));
  EXPECT_FALSE(board.Block(2, 0)->Drop(board.Tile(1, 0)));
}

TEST_F(BlockBase, StartCellEntryOffsets) {
  struct Case { const char* cell; Vector3 offset; };
  const Case cases[] = {
      {"S", {0, 0.64f, 0}}, {"S^", {0, -0.64f, 0}}, {"S<", {0.64f, 0, 0}}, {"S>", {-0.64f, 0, 0}},
  };
  for (const auto& c : cases) {
    BoardText board(c.cell);
    GameTile* start = board.Tile(0, 0);
    GameBlock* b = board.blocks().GetGameBlockOrNull(EID::NORMAL);
    b->Init();
    b->Setting(EColor::RED, EID::NORMAL, 1, 0);
    b->SetProperty(nullptr);
    b->SetStartTile(start);
    Vector3 off = b->transform().localPosition() - start->GetPosition();
    EXPECT_NEAR(off.x, c.offset.x, 1e-5f) << c.cell;
    EXPECT_NEAR(off.y, c.offset.y, 1e-5f) << c.cell;
    EXPECT_TRUE(b->IsDropMoving());
    EXPECT_EQ(b->Speed(), 5.f);
    EXPECT_EQ(start->NormalBlock(), b);
    board.Step(40);
    EXPECT_EQ(b->transform().localPosition(), start->GetPosition()) << c.cell;
    engine::App::Reset();
  }
}

TEST_F(BlockBase, StartCellWithoutAStraightDirectionEntersOnTheCell) {
  BoardText board(".");
  GameTile* t = board.Tile(0, 0);
  t->tile.SetDropDirection(EDirection::DOWN_LEFT);
  GameBlock* b = board.blocks().GetGameBlockOrNull(EID::NORMAL);
  b->Init();
  b->SetProperty(nullptr);
  b->SetStartTile(t);
  EXPECT_EQ(b->transform().localPosition(), t->GetPosition());
}

TEST_F(BlockBase, SettingAndProperties) {
  BoardText board(".COLOR_BOMB/r .BOX*3 .");
  EXPECT_EQ(board.Block(0, 0)->Color(), EColor::NONE);   // a colour bomb is colourless whatever it was given
  GameBlock* b = board.Place(2, 0, "o");
  b->SetProperty(nullptr);
  const BlockProperty& p = b->Property();
  EXPECT_EQ(p.depth, EDepth::NORMAL);
  EXPECT_TRUE(p.moveProperty.Swap && p.moveProperty.Drop && p.moveProperty.AnotherDrop && p.moveProperty.AnotherSwap);
  EXPECT_TRUE(p.popProperty.ColorPop && p.popProperty.BombPop && p.popProperty.Break && p.popProperty.AnotherPop);
  EXPECT_FALSE(p.popProperty.SidePop || p.popProperty.SideBombPop || p.popProperty.SideColorPop || p.popProperty.AntiBomb);

  // The touch area is on only for the NORMAL and TOP layers.
  for (EDepth d : kAllDepths) {
    BlockProperty rec;
    rec.depth = d;
    b->SetProperty(&rec);
    EXPECT_EQ(b->collider->enabled(), d == EDepth::NORMAL || d == EDepth::TOP) << static_cast<int>(d);
  }
  // Init clears the flags but keeps the layer.
  b->Init();
  EXPECT_EQ(b->Property().depth, EDepth::SPECIAL);
  EXPECT_FALSE(b->Property().moveProperty.Drop);
}

TEST_F(BlockBase, SortingOrdersFollowTheLayer) {
  BoardText board(".r+JAIL");
  GameBlock* red = board.Block(0, 0);
  GameBlock* jail = board.Tile(0, 0)->GetTopBlockOrNull();
  EXPECT_EQ(red->Renderer()->sortingOrder(), 400);
  EXPECT_EQ(jail->Renderer()->sortingOrder(), 600);
  red->SetHighlight(true);
  EXPECT_EQ(red->Renderer()->sortingOrder(), 1400);
  EXPECT_EQ(red->Renderer()->maskInteraction(), engine::SpriteMaskInteraction::None);
  board.blocks().HighlightOff();
  EXPECT_EQ(red->Renderer()->sortingOrder(), 400);
  EXPECT_EQ(red->Renderer()->maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
}

TEST_F(BlockBase, MoveIsATweenOfNineHundredthsOfASecond) {
  BoardText board(".r .");
  GameBlock* b = board.Block(0, 0);
  board.Tile(0, 0)->RemoveBlock(b);
  ASSERT_TRUE(b->Move(board.Tile(1, 0)));
  EXPECT_TRUE(b->IsMoving());
  EXPECT_FLOAT_EQ(b->Renderer()->color().a, 0.5f);
  EXPECT_FALSE(b->Move(board.Tile(0, 0)));   // refused while moving
  EXPECT_FALSE(board.blocks().IsMovingEnd());
  board.Step(7);
  EXPECT_FALSE(b->IsMoving());
  EXPECT_TRUE(board.blocks().IsMovingEnd());
  EXPECT_EQ(b->transform().localPosition(), board.Tile(1, 0)->GetPosition());
  EXPECT_FLOAT_EQ(b->Renderer()->color().a, 1.f);
  EXPECT_EQ(board.Print(), BoardText::Normalize(". .r"));
}

TEST_F(BlockBase, ShuffleMoveTakesTwentyTwoHundredths) {
  BoardText board(".r .");
  GameBlock* b = board.Block(0, 0);
  b->MoveShuffle(board.Tile(1, 0));
  EXPECT_TRUE(b->IsMoving());
  board.Step(15);
  EXPECT_FALSE(b->IsMoving());
  EXPECT_EQ(b->transform().localPosition(), board.Tile(1, 0)->GetPosition());
  EXPECT_EQ(b->Tile(), board.Tile(0, 0));   // the cell is the caller's business
}

TEST_F(BlockBase, AttackedMarksTheCellExceptForGoldAndTabletFloor) {
  BoardText board(".r .GOLD .TABLET_FLOOR .BOX*3 .g");
  engine::Audio::SetPlayLogOn(true);
  engine::Audio::ClearPlayLog();
  board.Tile(0, 0)->NormalBlock()->Attacked(1, false);
  board.Tile(1, 0)->blocks[0]->Attacked(1, false);
  board.Tile(2, 0)->blocks[0]->Attacked(1, false);
  GameBlock* box = board.Tile(3, 0)->blocks[0].get();
  box->Attacked(5, false);
  EXPECT_TRUE(board.Tile(0, 0)->IsDamagedThisTurn);
  EXPECT_FALSE(board.Tile(1, 0)->IsDamagedThisTurn);
  EXPECT_FALSE(board.Tile(2, 0)->IsDamagedThisTurn);
  EXPECT_EQ(box->HP(), 0);   // never below 0
  // A plain block's hit sounds once and shows its particle only when asked.
  board.Tile(0, 0)->NormalBlock()->Attacked(1, true);   // the cell is already damaged: ignored
  GameBlock* green = board.Block(4, 0);
  green->Attacked(1, true);
  int destroys = 0;
  for (const auto& play : engine::Audio::playLog()) destroys += play.clip == "BlockDestroy";
  EXPECT_EQ(destroys, 2);
  const auto& shown = Singleton<ParticleManager>::GetInstance()->shown;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, EID::NORMAL);
  EXPECT_EQ(shown[0].color, EColor::GREEN);
  EXPECT_EQ(shown[0].hp, 0);
}

TEST_F(BlockBase, BombPopTwiceInOnePhaseDamagesOnce) {
  BoardText board(".NORMAL/g*2 .r");
  GameBlock* tough = board.Block(0, 0);
  tough->BombPop();
  board.Tile(0, 0)->IsDamagedThisTurn = false;   // only the piece's own mark may stop the second hit
  tough->BombPop();
  EXPECT_EQ(tough->HP(), 1);
  EXPECT_TRUE(tough->IsBombed);
  board.blocks().BombEnd();
  EXPECT_FALSE(tough->IsBombed);

  // A plain block at its last hit leaves the board; a second hit finds it in the pool and does nothing.
  GameBlock* red = board.Block(1, 0);
  BlockHandle handle(red);
  red->BombPop();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(red->IsInPool());
  red->BombPop();
  EXPECT_EQ(red->ID(), EID::NONE);
  EXPECT_EQ(board.Print(), ".g .\n");
}

TEST_F(BlockBase, APopUnderAJailPopsTheJailAndKeepsTheBlock) {
  BoardText board(".r+JAIL .b");
  GameBlock* red = board.Block(0, 0);
  red->Pop(true);
  EXPECT_EQ(red->HP(), 1);
  EXPECT_EQ(board.Block(0, 0), red);
  EXPECT_EQ(red->ID(), EID::NORMAL);
  // A plain pop without a jail takes the block away.
  board.Block(1, 0)->Pop(true);
  EXPECT_EQ(board.Block(1, 0), nullptr);
}

TEST_F(BlockBase, APopOnADamagedCellIsIgnored) {
  BoardText board(".r");
  board.Tile(0, 0)->IsDamagedThisTurn = true;
  board.Block(0, 0)->Pop(true);
  board.Block(0, 0)->BombPop();
  EXPECT_EQ(board.Print(), ".r\n");
}

TEST_F(BlockBase, ClearEndsTheIncarnationEvenMidFall) {
  BoardText board(".r . .", {.poolCopies = 0});
  GameBlock* b = board.Block(0, 0);
  board.Tile(0, 0)->RemoveBlock(b);
  b->Drop(board.Tile(1, 0));
  b->Drop(board.Tile(2, 0));
  board.Step(2);
  ASSERT_TRUE(b->IsDropMoving());
  BlockHandle handle(b);
  board.Tile(2, 0)->RemoveBlock(b);
  b->Clear();
  EXPECT_EQ(b->ID(), EID::NONE);
  EXPECT_EQ(b->Tile(), nullptr);
  EXPECT_TRUE(b->Destination().empty());
  EXPECT_FALSE(b->IsDropMoving());
  EXPECT_FALSE(handle);
  EXPECT_TRUE(board.blocks().blockList.empty());

  BlockHandle taken(b);   // a piece waiting in the pool is no piece, also once it is handed out again
  EXPECT_FALSE(taken);

  // Cleared twice, it is still in the pool only once: the next two pieces are two different objects.
  b->Clear();
  GameBlock* first = board.blocks().GetGameBlockOrNull(EID::NORMAL);
  GameBlock* second = board.blocks().GetGameBlockOrNull(EID::NORMAL);
  EXPECT_NE(first, second);
  // The pool may hand the same object out again, but the old handle does not name the new piece.
  EXPECT_EQ(first, b);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(taken);
  EXPECT_TRUE(BlockHandle(first));
  EXPECT_EQ(handle.get(), nullptr);
  board.Step(20);
  EXPECT_EQ(b->transform().localPosition(), Vector3(0, 0, 0));   // no stale fall moves it
}
