// The four boosters used on the board through the real turn machine: what each fires, what it spends, and
// the taps that must spend nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/BoosterCount.h"
#include "core/PlayerData.h"
#include "core/ProfileTestSupport.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "play/DropLogic.h"
#include "play/LogicManager.h"
#include "play/ObstacleLogic.h"
#include "play/StageManager.h"
#include "play/WaitUserInputLogic.h"
#include "support/BoardText.h"

using LogicStates::WaitUserInputLogic;

namespace {
// Cells are (x, y) from 0, with y counted down from the top row, so (0,3) is the ACTINIARIA, (2,2)
// the blue RHOMBUS and (2,3) the COLOR_BOMB. The tests below name these cells, so moving a piece
// here means changing them too.
constexpr const char* kBoard = R"(
  Sg  Sb            Sy            Sb  Sg
  .b  .y            .g            .y  .b
  .y  .g            .RHOMBUS/b    .g  .y
  .ACTINIARIA  .b   .COLOR_BOMB/r .b  .g
  Eb  Eg            Ey            Eg  Eb
)";

// The two table tests call SetUp and TearDown themselves for each case, inside gtest's own pair,
// so both must stand being called twice in a row. SetUp replaces all four pointers; a repeated
// TearDown finds the board already null.
class Booster : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    AnimationManager::ResetCounters();
    profile = &NewProfile();
    stage = &engine::CreateObject("Stage").AddComponent<StageManager>();
    for (int c = 0; c < 4; ++c) stage->stageInfo.AddBasicBlock(BlockInfo(EID::NORMAL, static_cast<EColor>(c), 1, 0), 25);
    stage->stageInfo.missions = {MissionKind(EID::NORMAL, EColor::RED, 50)};
    stage->PreMoveCount = 10;
    logic = &engine::CreateObject("Logic").AddComponent<LogicManager>();
    // The history is switched on before the first Change, so that the opening WAITUSERINPUT is on
    // record and RunToRest can tell it from a later return.
    logic->stateMachine().keepHistory = true;
    board = std::make_unique<BoardText>(kBoard);
    board->tiles().ConnectEndToStartTile();
    ObstacleLogic::ObstacleActive = true;
    logic->Change<WaitUserInputLogic>();
  }
  void TearDown() override {
    board.reset();
    AnimationManager::ResetCounters();
    ProfileTest::TearDown();
  }

  // Runs frames until the machine is back at WAITUSERINPUT. It starts out in that state, so a
  // second history entry is required; without it the first frame could pass for rest before the
  // turn began. AnimCount must be 0 too, or a turn with an animation still running would count as
  // over. The limit is 1,280 frames, 20 s at 64 frames a second.
  bool RunToRest(int maxFrames = 64 * 20) {
    for (int f = 0; f < maxFrames; ++f) {
      engine::App::RunFrame();
      if (logic->GetStateName() == "WAITUSERINPUT" && logic->stateMachine().history.size() > 1 &&
          AnimationManager::AnimCount == 0)
        return true;
    }
    std::string h;
    for (const auto& k : logic->stateMachine().history) h += k + " ";
    ADD_FAILURE() << "turn did not rest: " << h << " anim " << int(AnimationManager::AnimCount) << " rainbow "
                  << int(AnimationManager::RainbowCount) << " bombing " << board->tiles().IsBombing();
    return false;
  }
  // Searches the whole history, so it also holds for a state the machine has already left.
  bool Entered(const std::string& state) const {
    const auto& h = logic->stateMachine().history;
    return std::find(h.begin(), h.end(), state) != h.end();
  }
  bool Shown(const std::string& effect) const {
    const auto& e = AnimationManager::GetInstance()->shownEffects;
    return std::find(e.begin(), e.end(), effect) != e.end();
  }

  PlayerData* profile = nullptr;
  StageManager* stage = nullptr;
  LogicManager* logic = nullptr;
  std::unique_ptr<BoardText> board;
};
}  // namespace

// Each case plays on a fresh board. The piece under the tap decides the blast: the cross booster
// gives CROSS on the plain yellow piece at 1,1 but BIG_CROSS on the RHOMBUS at 2,2.
TEST_F(Booster, EachBoosterFiresItsBlastSpendsOneAndNoMove) {
  struct Case {
    EUseItem item;
    int x, y;
    std::vector<std::string> effects;  // shown, in any order among others
  } cases[] = {
      {EUseItem::HAMMER, 1, 1, {"ShowHammer 1,1"}},
      {EUseItem::CROSS, 1, 1, {"ShowCross 1,1", "ShowBomb CROSS YELLOW 1,1"}},
      {EUseItem::CROSS, 2, 2, {"ShowCross 2,2", "ShowBomb BIG_CROSS BLUE 2,2"}},
      {EUseItem::BOMB, 3, 1, {"ShowCircle 3,1", "ShowBomb BIG_RHOMBUS YELLOW 3,1"}},
      {EUseItem::COLOR, 2, 3, {"ShowRainbow 2,3", "ShowBomb RAINBOW_RAINBOW NONE 2,3"}},
  };
  for (const Case& c : cases) {
    SetUp();
    GameBlock* target = board->Block(c.x, c.y);
    ASSERT_TRUE(target);
    // The stock is compared with its value before the tap, so the test does not depend on how many
    // boosters a new profile holds, as long as there is one.
    const int before = BoosterCount(*profile, c.item);
    stage->SelectItem = c.item;
    board->tiles().ClickBlock(target);
    // The choice is spent at the tap: a second tap during the animation spends nothing more.
    EXPECT_EQ(stage->SelectItem, EUseItem::NONE);
    board->tiles().ClickBlock(board->Block(0, 1));
    EXPECT_EQ(BoosterCount(*profile, c.item), before - 1) << static_cast<int>(c.item);
    ASSERT_TRUE(RunToRest()) << static_cast<int>(c.item);
    for (const std::string& e : c.effects) EXPECT_TRUE(Shown(e)) << e << " among " << ::testing::PrintToString(AnimationManager::GetInstance()->shownEffects);
    EXPECT_TRUE(Entered("DROP"));
    EXPECT_EQ(stage->PreMoveCount, 10) << "a booster spends no move";
    EXPECT_EQ(AnimationManager::AnimCount, 0);
    EXPECT_EQ(AnimationManager::RainbowCount, 0);
    EXPECT_FALSE(board->tiles().IsBombing());
    EXPECT_FALSE(board->blocks().HasJamInCombine());
    TearDown();
  }
}

TEST_F(Booster, ColourBoosterOnAPlainPieceTakesEveryPieceOfItsColour) {
  stage->SelectItem = EUseItem::COLOR;
  const int before = profile->ItemColor();
  board->tiles().ClickBlock(board->Block(0, 1));  // blue
  // RainbowCount is expected back at 0 once a turn rests, so it is read after each frame and the
  // loop stops at the first rise. RunToRest then plays out the remaining turn.
  bool ran = false;
  for (int f = 0; f < 64 * 10 && !ran; ++f) {
    engine::App::RunFrame();
    ran = AnimationManager::RainbowCount > 0;
  }
  EXPECT_TRUE(ran) << "the colour run started";
  ASSERT_TRUE(RunToRest());
  EXPECT_EQ(profile->ItemColor(), before - 1);
}

TEST_F(Booster, RefusedTapsSpendNothingAndKeepTheChoice) {
  struct Case {
    const char* what;
    EUseItem item;
    int x, y;
    bool busy;  // the turn machine is not waiting for input
  } cases[] = {
      {"hammer on a piece that cannot break", EUseItem::HAMMER, 0, 3, false},
      {"colour on an obstacle", EUseItem::COLOR, 0, 3, false},
      {"a tap while the board moves", EUseItem::CROSS, 1, 1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // The same cross on 1,1 fires in the first test, so here the DROP state alone is what refuses
    // the tap.
    if (c.busy) logic->Change<LogicStates::DropLogic>();
    GameBlock* target = board->Block(c.x, c.y);
    ASSERT_TRUE(target) << c.what;
    const int before = BoosterCount(*profile, c.item);
    stage->SelectItem = c.item;
    board->tiles().ClickBlock(target);
    EXPECT_EQ(BoosterCount(*profile, c.item), before) << c.what;
    EXPECT_EQ(stage->SelectItem, c.item) << c.what;
    // No frame has run since the tap, so this checks what the click itself started.
    EXPECT_EQ(AnimationManager::AnimCount, 0) << c.what;
    TearDown();
  }
}
