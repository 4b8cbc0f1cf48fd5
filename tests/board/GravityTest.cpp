// Gravity: the marking pass flags what can fall, the moving pass moves every such block one cell.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "support/BoardText.h"

namespace {
class Gravity : public ::testing::Test {
 protected:
  void TearDown() override { engine::App::Reset(); }
};

// One marking pass and one moving pass, as the drop state makes them.
bool Step(BoardText& board) {
  TileManager& tm = board.tiles();
  bool flagged = tm.DropCheck();
  tm.Drop();
  return flagged;
}

BoardText Built(const char* text) {
  BoardText board(text);
  board.tiles().ConnectEndToStartTile();
  return board;
}
}  // namespace

TEST_F(Gravity, HoleFillsInOnePass) {
  BoardText board = Built(R"(
    Sr
    .y
    .g
    .
    Eb
  )");
  ASSERT_TRUE(board.tiles().DropCheck());
  for (int y = 0; y < 3; ++y) EXPECT_TRUE(board.Block(0, y)->IsDropped) << y;
  EXPECT_FALSE(board.Block(0, 4)->IsDropped);
  board.tiles().Drop();
  EXPECT_EQ(board.Print(), BoardText::Normalize("S\n.r\n.y\n.g\nEb\n"));
  board.Step(60);
  EXPECT_FALSE(Step(board));
}

TEST_F(Gravity, SideDropPrefersTheLeftAndTakesTheRightOnlyWhenNoLeftIsPossible) {
  struct Case {
    const char* board;
    const char* after;
  };
  // The middle road ends on a pinned END cell, so its block can only slide.
  const Case cases[] = {
      {R"(
        .BOX S     .BOX
        .    .b    .
        E    EBOX  E
      )",
       R"(
        .BOX S     .BOX
        .    .     .
        Eb   EBOX  E
      )"},
      {R"(
        .BOX S     .BOX
        .    .b    .
        EBOX EBOX  E
      )",
       R"(
        .BOX S     .BOX
        .    .     .
        EBOX EBOX  Eb
      )"},
  };
  for (const Case& c : cases) {
    BoardText board = Built(c.board);
    EXPECT_TRUE(Step(board));
    EXPECT_EQ(board.Print(), BoardText::Normalize(c.after)) << c.board;
    engine::App::Reset();
  }
}

TEST_F(Gravity, SideDropWaitsWhileABlockAboveTheTargetCanStillFallIntoIt) {
  // The target (0,2) is fed from (0,0) down its own road, so the block at (1,1) stays.
  BoardText board = Built(R"(
    .r   S     .BOX
    .    .b    .BOX
    E    .BOX  Eg
  )");
  EXPECT_TRUE(board.tiles().DropCheck());
  EXPECT_FALSE(board.tiles().GetTileOrNull(1, 1)->IsSideDrop);
  board.tiles().Drop();
  EXPECT_EQ(board.Block(1, 1)->Color(), EColor::BLUE);
  EXPECT_EQ(board.Block(0, 1)->Color(), EColor::RED);
}

TEST_F(Gravity, WallOnTheDropEdgeStopsTheStraightFall) {
  const char* text = R"(
    Sr
    .
    E
  )";
  BoardText open = Built(text);
  EXPECT_TRUE(Step(open));
  EXPECT_EQ(open.Block(0, 1)->Color(), EColor::RED);
  engine::App::Reset();

  BoardText walled = Built(text);
  // A horizontal wall is kept under the cell whose top edge it lies on.
  walled.tiles().barricadesHorizontalObjs[{0, 1}] = engine::Ref<engine::GameObject>(&engine::CreateObject("Wall"));
  EXPECT_FALSE(walled.Tile(0, 0)->IsDropAble(EDirection::DOWN));
  EXPECT_FALSE(Step(walled));
  EXPECT_EQ(walled.Block(0, 0)->Color(), EColor::RED);
  EXPECT_EQ(walled.Block(0, 1), nullptr);
}

TEST_F(Gravity, StartCellNeverReceivesAFallingBlock) {
  BoardText board = Built(R"(
    Sr
    S
    E
  )");
  EXPECT_FALSE(board.Tile(0, 1)->IsDroppedAble());
  EXPECT_FALSE(board.tiles().DropCheck());
  EXPECT_FALSE(board.Block(0, 0)->IsDropped);
  board.tiles().Drop();
  EXPECT_EQ(board.Print(), BoardText::Normalize("Sr\nS\nE\n"));
}

TEST_F(Gravity, LadderIsCrossedInOneStep) {
  BoardText board = Built(R"(
    Sr
    L
    L
    .
    E
  )");
  EXPECT_TRUE(Step(board));
  EXPECT_EQ(board.Block(0, 3)->Color(), EColor::RED);
  EXPECT_EQ(board.Block(0, 0), nullptr);
}

TEST_F(Gravity, TunnelEntranceReleasesOnlyIntoAnAcceptingExit) {
  const char* text = R"(
    S    S
    .r   .
    .    .
    E    E%s
  )";
  for (bool exitTaken : {true, false}) {
    std::string t = text;
    t.replace(t.find("%s"), 2, exitTaken ? "y" : "");
    BoardText board(t);
    board.Tile(0, 1)->SetExitTunnel(board.Tile(1, 3));
    board.Tile(1, 3)->SetEntranceTunnel(board.Tile(0, 1));
    board.tiles().ConnectEndToStartTile();
    Step(board);
    if (exitTaken) {
      EXPECT_EQ(board.Block(0, 1)->Color(), EColor::RED) << "the cell below is free, yet the exit decides";
      EXPECT_EQ(board.Block(0, 2), nullptr);
    } else {
      EXPECT_EQ(board.Block(0, 1), nullptr);
      EXPECT_EQ(board.Block(1, 3)->Color(), EColor::RED);
    }
    engine::App::Reset();
  }
}

TEST_F(Gravity, QuietBoardFlagsNothing) {
  BoardText board = Built(R"(
    Sr  Sg
    .y  .b
    Eg  Er
  )");
  EXPECT_FALSE(board.tiles().DropCheck());
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 3; ++y) {
      EXPECT_FALSE(board.Block(x, y)->IsDropped);
      EXPECT_FALSE(board.Tile(x, y)->IsSideDrop);
    }
}

// A board that flagged nothing is not scanned again until something the check reads changes. Each change
// below lets a piece fall; one that did not wake the check would leave that piece hanging.
TEST_F(Gravity, AQuietBoardWakesForEveryChangeThatLetsAPieceFall) {
  struct Case {
    const char* what;
    const char* board;
    bool chained;   // the drop chains are built before the first check
    void (*change)(BoardText&);
  };
  const Case cases[] = {
      {"a piece leaves the cell below", "Sr\n.y\nEg", true,
       [](BoardText& b) { b.Tile(0, 1)->RemoveBlock(b.Block(0, 1)); }},
      {"the piece below is marked to fall", "Sr\n.y\nEg", true, [](BoardText& b) { b.Block(0, 1)->IsDropped = true; }},
      {"a new piece comes in", "S\n.\nE", true, [](BoardText& b) { b.Place(0, 0, "r"); }},
      {"a pinned piece takes rules that let it fall", "SBOX\n.\nE", true,
       [](BoardText& b) { b.Block(0, 0)->SetProperty(nullptr); }},
      {"a piece goes for good", "Sr\n.BOX\nE", true,
       [](BoardText& b) {
         engine::Destroy(b.Block(0, 1)->gameObject());
         b.Step(1);
       }},
      {"a cover is lifted", "Sr+JAIL\n.\nE", true,
       [](BoardText& b) { b.Tile(0, 0)->RemoveBlock(b.Tile(0, 0)->GetTopBlockOrNull()); }},
      {"a wall is taken away", "Sr\n.\nE", true,
       [](BoardText& b) {
         if (b.tiles().barricadesHorizontalObjs.empty())
           b.tiles().barricadesHorizontalObjs[{0, 1}] = engine::Ref<engine::GameObject>(&engine::CreateObject("Wall"));
         else
           b.tiles().barricadesHorizontalObjs.clear();
       }},
      {"a start cell below turns ordinary", "Sr\nS\nE", true,
       [](BoardText& b) { b.Tile(0, 1)->Setting({0, 1}, ETileKind::NORMAL, EDirection::DOWN); }},
      {"a tunnel opens into a free cell", "S  S\n.r .\n.y .\nEg E", true,
       [](BoardText& b) {
         b.Tile(0, 1)->SetExitTunnel(b.Tile(1, 3));
         b.Tile(1, 3)->SetEntranceTunnel(b.Tile(0, 1));
       }},
      {"the chains are built", "Sr\n.\nE", false, [](BoardText& b) { b.tiles().ConnectEndToStartTile(); }},
      {"a chain is added by hand", "Sr\n.\nE", false, [](BoardText& b) { b.AddChain({{0, 2}, {0, 1}, {0, 0}}); }},
  };
  for (const Case& c : cases) {
    BoardText board(c.board);
    if (c.chained) board.tiles().ConnectEndToStartTile();
    // The wall case starts walled in: its first change puts the wall up, the second takes it away.
    if (std::string_view(c.what) == "a wall is taken away") c.change(board);
    ASSERT_FALSE(board.tiles().DropCheck()) << c.what;
    ASSERT_FALSE(board.tiles().DropCheck()) << c.what;
    c.change(board);
    EXPECT_TRUE(board.tiles().DropCheck()) << c.what;
    engine::App::Reset();
  }
}

// Each cell keeps its gravity answers between changes. Every change below alters some cell's answer; asked
// again with the proof on, every kept answer must still be the one the board gives.
TEST_F(Gravity, KeptAnswersFollowEveryChange) {
  struct Case {
    const char* what;
    const char* board;
    void (*change)(BoardText&);
    bool marked = false;   // the piece at (0, 1) starts marked to fall
  };
  const Case cases[] = {
      {"the piece below is marked to fall", "Sr\n.y\nEg", [](BoardText& b) { b.Block(0, 1)->IsDropped = true; }},
      {"the mark comes off", "Sr\n.y\nEg", [](BoardText& b) { b.Block(0, 1)->IsDropped = false; }, true},
      {"a piece leaves", "Sr\n.y\nEg", [](BoardText& b) { b.Tile(0, 1)->RemoveBlock(b.Block(0, 1)); }},
      {"a piece comes in", "Sr\n.\nEg", [](BoardText& b) { b.Place(0, 1, "y"); }},
      {"pieces fall a cell", "Sr\n.y\nE", [](BoardText& b) { b.tiles().Drop(); }},
      {"a pinned piece takes falling rules", "SBOX\n.\nE", [](BoardText& b) { b.Block(0, 0)->SetProperty(nullptr); }},
      {"a cover is lifted", "Sr+JAIL\n.\nE",
       [](BoardText& b) { b.Tile(0, 0)->RemoveBlock(b.Tile(0, 0)->GetTopBlockOrNull()); }},
      {"a wall goes up", "Sr\n.\nE",
       [](BoardText& b) {
         b.tiles().barricadesHorizontalObjs[{0, 1}] = engine::Ref<engine::GameObject>(&engine::CreateObject("Wall"));
       }},
      {"a cell below turns into a start cell", "Sr\n.\nE",
       [](BoardText& b) { b.Tile(0, 1)->Setting({0, 1}, ETileKind::START, EDirection::DOWN); }},
      {"a tunnel opens", "S  S\n.r .\n.y .\nEg E",
       [](BoardText& b) {
         b.Tile(0, 1)->SetExitTunnel(b.Tile(1, 3));
         b.Tile(1, 3)->SetEntranceTunnel(b.Tile(0, 1));
       }},
  };
  auto askAll = [](BoardText& b) {
    for (int x = 0; x < b.width(); ++x)
      for (int y = 0; y < b.height(); ++y)
        if (GameTile* t = b.Tile(x, y)) {
          (void)t->IsDropAble(EDirection::NONE);
          (void)t->IsDropAble(t->DropDirection());
          (void)t->IsDroppedAble();
        }
  };
  for (const Case& c : cases) {
    engine::Log::Capture log;
    BoardText board(c.board);
    board.tiles().ConnectEndToStartTile();
    if (c.marked) board.Block(0, 1)->IsDropped = true;
    askAll(board);
    c.change(board);
    GameTile::proveDropAnswers = true;
    askAll(board);
    GameTile::proveDropAnswers = false;
    EXPECT_EQ(log.Count("kept gravity answer differs"), 0) << c.what;
    engine::App::Reset();
  }
}

// Both side passes in one walk (the right pass only where the left one flagged nothing) flag exactly what
// the left pass and then, when it flagged nothing, the right pass flag.
TEST_F(Gravity, OneWalkForBothSidesFlagsWhatTwoPassesFlag) {
  const char* boards[] = {
      // nothing can slide
      "Sr Sg\n.y .b\nEg Er",
      // one piece, left only / right only
      ".BOX S    .BOX\n.    .b   .\nE    EBOX  E",
      ".BOX S    .BOX\n.    .b   .\nEBOX EBOX  E",
      // two pieces that can only go right, far apart in the chains
      ".BOX S    .BOX .BOX S    .BOX\n.    .b   .    .    .g   .\nEBOX EBOX E    EBOX EBOX E",
      // one piece may go left, another only right: the left pass wins, the right one waits
      ".BOX S    .BOX .BOX S    .BOX\n.    .b   .    .    .g   .\nE    EBOX EBOX EBOX EBOX E",
  };
  for (const char* text : boards) {
    BoardText one = Built(text), two = Built(text);
    const bool walked = one.tiles().CheckSideDrops();
    bool passes = two.tiles().CheckDirectionDrop(EDirection::LEFT);
    if (!passes) passes = two.tiles().CheckDirectionDrop(EDirection::RIGHT);
    EXPECT_EQ(walked, passes) << text;
    one.tiles().Drop();
    two.tiles().Drop();
    EXPECT_EQ(one.Print(), two.Print()) << text;
    engine::App::Reset();
  }
}

// Until it flags, a side pass asks only the cells beside a cell that takes a piece; the proof walks every
// cell as well and logs a first slide found elsewhere. Boards with slides one after another in a pass, and
// changes between passes to what a cell takes, which way it falls and the chains.
TEST_F(Gravity, SideWalkFindsTheFirstSlideTheFullWalkFinds) {
  struct Case {
    const char* what;
    const char* board;
    int slides;   // cells flagged to slide
    void (*change)(BoardText&) = nullptr;   // made after a first pass that found nothing
  };
  const Case cases[] = {
      {"nothing can slide", "Sr Sg\n.y .b\nEg Er", 0},
      {"one slide", ".BOX S    .BOX\n.    .b   .\nE    EBOX  E", 1},
      {"two slides in one pass", ".BOX S    .BOX .BOX S    .BOX\n.    .b   .    .    .g   .\nE    EBOX E    E    EBOX E",
       2},
      {"a slide makes room for the next", ".BOX .BOX  .g\n.    .b    .BOX\nE    EBOX  E", 2},
      {"the side cell empties", ".BOX S    .BOX\n.    .b   .\nEr   EBOX  Eg", 1,
       [](BoardText& b) { b.Tile(0, 2)->RemoveBlock(b.Block(0, 2)); }},
      {"a cell is set to fall the other way", ".BOX S    .\n.    .b   .BOX\nEBOX EBOX EBOX", 1,
       [](BoardText& b) { b.Tile(1, 1)->Setting({1, 1}, ETileKind::NORMAL, EDirection::RIGHT); }},
      {"every chain twice", ".BOX S    .BOX\n.    .b   .\nEr   EBOX  Eg", 1,
       [](BoardText& b) {
         b.Tile(0, 2)->RemoveBlock(b.Block(0, 2));
         b.tiles().ConnectEndToStartTile();
       }},
  };
  TileManager::proveSideWalk = true;
  for (const Case& c : cases) {
    engine::Log::Capture log;
    BoardText board = Built(c.board);
    if (c.change) {
      ASSERT_FALSE(board.tiles().CheckSideDrops()) << c.what;
      c.change(board);
    }
    EXPECT_EQ(board.tiles().CheckSideDrops(), c.slides > 0) << c.what;
    int flagged = 0;
    for (int x = 0; x < board.width(); ++x)
      for (int y = 0; y < board.height(); ++y) flagged += board.Tile(x, y)->IsSideDrop;
    EXPECT_EQ(flagged, c.slides) << c.what;
    EXPECT_EQ(log.Count("first slide elsewhere"), 0) << c.what;
    engine::App::Reset();
  }
  TileManager::proveSideWalk = false;
}

// An end of drop on a board that has not changed since the last one is skipped: its marks would come out as
// they stand. Each change below alters a mark the next end of drop leaves on the top piece.
TEST_F(Gravity, AnEndOfDropRunsAgainAfterEveryChangeOfTheBoard) {
  struct Case {
    const char* what;
    const char* board;
    void (*change)(BoardText&);
    bool before, after;   // the piece at (0, 0) marked after the first and the second end of drop
  };
  const Case cases[] = {
      {"nothing", "Sr\n.y\nEg", [](BoardText&) {}, false, false},
      {"a mark set by hand", "Sr\n.y\nEg", [](BoardText& b) { b.Block(0, 0)->IsDropped = true; }, false, false},
      {"the piece at the end leaves", "Sr\n.y\nEg", [](BoardText& b) { b.Tile(0, 2)->RemoveBlock(b.Block(0, 2)); },
       false, true},
      {"a piece comes in at the end", "Sr\n.y\nE", [](BoardText& b) { b.Place(0, 2, "g"); }, true, false},
  };
  for (const Case& c : cases) {
    BoardText board = Built(c.board);
    board.blocks().EndDrop();
    ASSERT_EQ(static_cast<bool>(board.Block(0, 0)->IsDropped), c.before) << c.what;
    c.change(board);
    board.blocks().EndDrop();
    EXPECT_EQ(static_cast<bool>(board.Block(0, 0)->IsDropped), c.after) << c.what;
    engine::App::Reset();
  }
}
