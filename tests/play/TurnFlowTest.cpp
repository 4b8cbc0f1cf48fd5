// Whole turns on text boards through the real turn machine: a counted move, a swap taken back, the hint and
// gravity timers, the reshuffle, the waits at the end of a stage and the skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/BigObject.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "play/DropLogic.h"
#include "play/LogicManager.h"
#include "play/ObstacleLogic.h"
#include "play/PopLogic.h"
#include "play/StageManager.h"
#include "play/WaitUserInputLogic.h"
#include "support/BoardText.h"

using LogicStates::WaitUserInputLogic;

namespace {
// No matches; swapping (2,3) with (3,3) lines up three reds on the bottom row.
constexpr const char* kBoard = R"(
  Sg  Sb  Sy  Sb
  .b  .y  .g  .y
  .y  .g  .b  .g
  Er  Er  Eg  Er
)";

// Builds a stage and a turn machine without loading a scene. LogicManager::Init is not called, so
// no opening runs: a test lays out its BoardText and then enters the machine through Rest() or a
// Change to the state it needs. The stage and logic pointers belong to engine objects and go stale
// at App::Reset, after which SetUp has to run again before they are used.
class TurnFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = &engine::CreateObject("Stage").AddComponent<StageManager>();
    for (int c = 0; c < 4; ++c) stage->stageInfo.AddBasicBlock(BlockInfo(EID::NORMAL, static_cast<EColor>(c), 1, 0), 25);
    // With 50 reds still to collect the stage is not won when the turn rests; tests about winning
    // or sub-maps replace this mission.
    stage->stageInfo.missions = {MissionKind(EID::NORMAL, EColor::RED, 50)};
    stage->PreMoveCount = 10;
    logic = &engine::CreateObject("Logic").AddComponent<LogicManager>();
    // RunToRest and History both read the recorded keys, so recording must be on before the first
    // state is entered.
    logic->stateMachine().keepHistory = true;
  }
  void TearDown() override {
    engine::App::Reset();
    // showGravity and CollectAnimCount are static; a hook left behind would still refer to a local
    // variable of a finished test.
    WaitUserInputLogic::showGravity = nullptr;
    StageManager::CollectAnimCount = 0;
  }

  // Starts the turn at rest, as the end of the opening does.
  void Rest() { logic->Change<WaitUserInputLogic>(); }
  // Null while another state is current. The state object is dropped after a change, so call this
  // again instead of keeping the pointer.
  WaitUserInputLogic* Wait() const { return dynamic_cast<WaitUserInputLogic*>(logic->stateMachine().GetCurrentState()); }
  // Frames until the turn rests again after having left "WAITUSERINPUT"; false past the limit.
  bool RunToRest(int maxFrames = 64 * 20) {
    for (int f = 0; f < maxFrames; ++f) {
      engine::App::RunFrame();
      // Right after Rest() the machine is already in WAITUSERINPUT with one key recorded, so a
      // second distinct key is needed to show that the turn really left. The history is not
      // cleared here, so a later call in the same test would accept the first frame that ends at
      // rest.
      if (logic->GetStateName() == "WAITUSERINPUT" && History().size() > 1) return true;
    }
    return false;
  }
  // The keys entered, repeats in a row counted once.
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    // Folds direct repeats only: POP, POP, DROP, POP becomes POP, DROP, POP.
    for (const std::string& k : logic->stateMachine().history)
      if (out.empty() || out.back() != k) out.push_back(k);
    return out;
  }

  StageManager* stage = nullptr;
  LogicManager* logic = nullptr;
};
}  // namespace

TEST_F(TurnFlow, AMatchingSwapRunsTheTurnAndSpendsOneMove) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  Rest();
  ASSERT_TRUE(board.blocks().IsSwapAble);
  ObstacleLogic::ObstacleActive = true;
  // The green at (2,3) trades places with the red at (3,3), turning the bottom row from r r g r
  // into r r r g.
  board.Tile(2, 3)->Swap(EDirection::RIGHT);
  ASSERT_TRUE(RunToRest());
  std::vector<std::string> h = History();
  ASSERT_GE(h.size(), 6u);
  // Only the first five and the last four keys are compared, since refilled pieces may match again
  // and add rounds in between.
  EXPECT_EQ(std::vector<std::string>(h.begin(), h.begin() + 5),
            (std::vector<std::string>{"WAITUSERINPUT", "POP", "ITEM_CREATE", "DROP", "POP"}));
  // The obstacle turn runs once (then the board settles again), the second visit goes to rest.
  EXPECT_EQ(std::vector<std::string>(h.end() - 4, h.end()),
            (std::vector<std::string>{"OBSTACLE", "POP", "OBSTACLE", "WAITUSERINPUT"}));
  // One move is spent for the whole turn, 10 to 9, however many times POP and OBSTACLE were
  // entered.
  EXPECT_EQ(stage->PreMoveCount, 9);
  EXPECT_TRUE(ObstacleLogic::ObstacleActive);
  EXPECT_GE(stage->ComboCount, 0);
  // The turn may rest only with every cell refilled.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_NE(board.Block(x, y), nullptr) << x << "," << y;
}

TEST_F(TurnFlow, TheObstacleTurnWaitsForABigObjectsDamageToShow) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  auto& big = engine::CreateObject("Big").AddComponent<BigObject>();
  big.IsEndAnim = false;   // a part is still breaking
  // Registered without any blocks of its own, the object affects the turn only through its
  // IsEndAnim flag.
  board.tiles().bigObjectDictionary.insert_or_assign(engine::Ref<BigObject>(&big), std::vector<engine::Ref<GameBlock>>{});
  Rest();
  board.Tile(2, 3)->Swap(EDirection::RIGHT);
  // The machine gets 192 frames (3 s) to pop, drop and settle; OBSTACLE must not show up in that
  // time, and releasing the flag below must let the same turn finish.
  engine::App::RunFrames(64 * 3);
  for (const std::string& k : History()) EXPECT_NE(k, "OBSTACLE");
  big.IsEndAnim = true;
  ASSERT_TRUE(RunToRest());
  std::vector<std::string> h = History();
  EXPECT_NE(std::find(h.begin(), h.end(), "OBSTACLE"), h.end());
}

TEST_F(TurnFlow, TwoSpecialsThatCombineGoToCombineEvenWhenTheyAlsoMatch) {
  // Swapping (1,2) with (1,3) both combines the two specials and lines up three reds on the bottom row.
  BoardText board(R"(
    Sg  Sb             Sy  Sb
    .b  .y             .g  .y
    .y  .HORIZONTAL/r  .b  .g
    Er  EVERTICAL/y    Er  Eb
  )");
  board.tiles().ConnectEndToStartTile();
  Rest();
  // The red HORIZONTAL moves down between the two reds of the bottom row, giving r r r b, while it
  // also trades places with the VERTICAL. The key right after the rest tells which rule won:
  // COMBINE, not POP.
  board.Tile(1, 2)->Swap(EDirection::DOWN);
  ASSERT_TRUE(RunToRest());
  std::vector<std::string> h = History();
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(h[1], "COMBINE");
  EXPECT_EQ(h[2], "ITEM_CREATE");
  EXPECT_EQ(stage->PreMoveCount, 9);
}

TEST_F(TurnFlow, ASwapWithoutAMatchGoesBackAndCostsNoMove) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  Rest();
  // Blue and yellow trade places: row 1 becomes y b g y and no row or column gets three alike. 40
  // frames leave time for the way there and back.
  board.Tile(0, 1)->Swap(EDirection::RIGHT);
  board.Step(40);
  EXPECT_EQ(board.Print(), BoardText::Normalize(kBoard));
  EXPECT_EQ(stage->PreMoveCount, 10);
  // The whole swap and its return happen inside the resting state, so no other key is recorded.
  EXPECT_EQ(History(), std::vector<std::string>{"WAITUSERINPUT"});
  EXPECT_TRUE(board.blocks().IsSwapAble);
}

TEST_F(TurnFlow, ABoosterEndsWithoutAnObstacleTurn) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  ObstacleLogic::ObstacleActive = true;
  // Starts at DROP, without a swap. OBSTACLE is then entered once and hands straight to rest,
  // where a counted swap enters it twice, even though ObstacleActive is true at the start here
  // too.
  logic->Change<LogicStates::DropLogic>();
  ASSERT_TRUE(RunToRest());
  std::vector<std::string> h = History();
  EXPECT_EQ(std::vector<std::string>(h.end() - 2, h.end()), (std::vector<std::string>{"OBSTACLE", "WAITUSERINPUT"}));
  EXPECT_EQ(std::count(h.begin(), h.end(), "OBSTACLE"), 1);
}

TEST_F(TurnFlow, HintAfterThreeSecondsOfRestAndGravityAfterSeven) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  int gravity = 0;
  WaitUserInputLogic::showGravity = [&] { ++gravity; };
  // An empty template is enough, as only the number of pieces and their lifetime are checked; one
  // that is already registered is kept.
  if (!engine::Templates::Has("HintPiece")) engine::Templates::Register("HintPiece", [](engine::GameObject&) {});
  ParticleManager::GetInstance()->hintParticle = engine::TemplateRef{"HintPiece"};
  Rest();
  ASSERT_NE(Wait()->hintInfo, nullptr);
  // Frames of 1/64 s: the time is checked before it is added, so the 194th frame sees 193/64 > 3.
  board.Step(193);
  EXPECT_FALSE(Wait()->isHintShow);
  board.Step(1);
  EXPECT_TRUE(Wait()->isHintShow);
  EXPECT_FALSE(Wait()->hintOutline.empty());
  EXPECT_EQ(Wait()->_hintParticles.size(), Wait()->hintOutline.size());
  // Kept to see the piece disappear: the Ref tests false once its object is gone.
  engine::Ref<engine::GameObject> piece = Wait()->_hintParticles.front();
  // A running effect stops the clock.
  AnimationManager::AnimCount = 1;
  // These 100 frames must not count. If they did, the clock would stand at 294 here and pass 448
  // during the next 254 frames, so gravity would show too early.
  board.Step(100);
  AnimationManager::AnimCount = 0;
  EXPECT_EQ(gravity, 0);
  // Gravity counts its own 7 s of rest: 448 counted frames are 7.0 s, the 449th passes it.
  board.Step(448 - 194);
  EXPECT_EQ(gravity, 0);
  board.Step(1);
  EXPECT_EQ(gravity, 1);
  EXPECT_EQ(logic->GetStateName(), "WAITUSERINPUT");
  // Leaving the rest takes the outline away.
  logic->Change<LogicStates::PopLogic>();
  board.Step(1);
  EXPECT_FALSE(piece);
}

TEST_F(TurnFlow, PlainHintOutlineLeavesOutTheMoverAndClosesTheCentre) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  Rest();
  HintInfo h;
  h.centerBlock = engine::Ref<GameBlock>(board.Block(2, 3));
  h.centerBlockDirection = EDirection::RIGHT;
  h.moveBlock = engine::Ref<GameBlock>(board.Block(3, 3));
  h.moveBlockDirection = EDirection::LEFT;
  // The mover at (3,3) is listed among the blocks as well, so HintOutline has to leave it out
  // itself.
  h.blocks = {engine::Ref<GameBlock>(board.Block(0, 3)), engine::Ref<GameBlock>(board.Block(1, 3)), h.moveBlock};
  auto pieces = WaitUserInputLogic::HintOutline(h);
  std::vector<std::string> got;
  for (auto [b, side] : pieces)
    got.push_back(std::to_string(b->Tile()->Matrix().x) + "," + std::to_string(static_cast<int>(side)));
  auto piece = [](int x, EDirection d) { return std::to_string(x) + "," + std::to_string(static_cast<int>(d)); };
  using D = EDirection;
  // The outline runs around cells 0 to 2 of the row. Sides shared by two of them are missing, cell
  // 0 closes on the left, and the centre at 2 closes on the right although the mover stands there.
  // Order counts: the blocks in list order first, then the centre.
  EXPECT_EQ(got, (std::vector<std::string>{piece(0, D::UP), piece(0, D::LEFT), piece(0, D::DOWN), piece(1, D::UP),
                                           piece(1, D::DOWN), piece(2, D::UP), piece(2, D::RIGHT), piece(2, D::DOWN)}));
}

TEST_F(TurnFlow, NoMoveReshufflesAndZeroMovesAfterItOpensTheContinueOffer) {
  constexpr const char* kStuck = R"(
    .r .g .b .y .r
    .b .y .r .g .b
    .r .g .b .y .r
    .b .y .r .g .b
    .r .g .b .y .r
  )";
  // With 0 moves the reshuffle still comes first, and the continue offer is made only when it has
  // ended.
  for (int moves : {5, 0}) {
    SCOPED_TRACE(moves);
    stage->PreMoveCount = moves;
    {
      BoardText board(kStuck);
      ASSERT_EQ(board.blocks().HintCheck(), nullptr);
      Rest();
      EXPECT_TRUE(board.tiles().ShuffleOn);
      EXPECT_FALSE(board.blocks().IsSwapAble);
      EXPECT_EQ(stage->requests.shuffle, 1);
      for (int f = 0; f < 64 * 10 && board.tiles().ShuffleOn; ++f) board.Step(1);
      // One more frame lets the resting state take up the new board: a hint is found and, with no
      // moves left, the offer goes out.
      board.Step(1);
      ASSERT_FALSE(board.tiles().ShuffleOn);
      EXPECT_EQ(logic->GetStateName(), "WAITUSERINPUT");
      EXPECT_NE(Wait()->hintInfo, nullptr);
      EXPECT_FALSE(Wait()->isShuffle);
      EXPECT_EQ(stage->requests.fail, moves == 0 ? 1 : 0);
      EXPECT_EQ(stage->PreMoveCount, moves);
    }
    engine::App::Reset();
    // Makes a new stage and logic for the second pass, as the pointers from the first are stale
    // after the reset.
    SetUp();
  }
}

TEST_F(TurnFlow, NoMovesLeftWaitsForTheFlyingIconsThenOffersToContinueOnce) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  stage->PreMoveCount = 0;
  // Two icons still on their way could complete the mission, so the offer is held back while this
  // is above 0.
  StageManager::CollectAnimCount = 2;
  Rest();
  EXPECT_TRUE(Wait()->isFailWait);
  EXPECT_EQ(stage->requests.fiveCount, 1);
  board.Step(10);
  EXPECT_EQ(stage->requests.fail, 0);
  StageManager::CollectAnimCount = 0;
  board.Step(10);
  // Ten frames have passed with nothing to wait for, yet the offer was requested once and not once
  // a frame.
  EXPECT_EQ(stage->requests.fail, 1);
}

TEST_F(TurnFlow, AWonStageWaitsForIconsThenRunsVictoryBonusAndResult) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  // A count of 0 makes the mission complete, so resting leads to victory; the flying icon delays
  // it.
  stage->stageInfo.missions = {MissionKind(EID::NORMAL, EColor::RED, 0)};
  StageManager::CollectAnimCount = 1;
  Rest();
  EXPECT_TRUE(Wait()->isVictoryWait);
  board.Step(5);
  EXPECT_EQ(logic->GetStateName(), "WAITUSERINPUT");
  StageManager::CollectAnimCount = 0;
  board.Step(1);
  EXPECT_EQ(logic->GetStateName(), "VICTORY_BOMB");
  EXPECT_TRUE(stage->VictoryLogicShow);
  EXPECT_FALSE(board.blocks().IsSwapAble);
  // The ceremony's start event: the bonus phase, then the result once no special stands.
  board.Place(1, 1, "HORIZONTAL/r");
  // VictoryLogicShow is set by now, so entering the rest hands over to BONUS_BOMB within the same
  // call.
  logic->Change<WaitUserInputLogic>();
  EXPECT_EQ(logic->GetStateName(), "BONUS_BOMB");
  ASSERT_TRUE(RunToRest());
  // 320 more frames (5 s) show that the result comes and is requested only once, although the turn
  // keeps resting.
  board.Step(64 * 5);
  EXPECT_TRUE(stage->GameClear);
  EXPECT_EQ(stage->requests.clear, 1);
  EXPECT_EQ(logic->GetStateName(), "WAITUSERINPUT");
  EXPECT_TRUE(board.blocks().GetBlocksToUseID(EID::HORIZONTAL).empty());
}

TEST_F(TurnFlow, ASkipSendsGuardedStatesToRestAndTheResultEndsThePingPong) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  // All three flags are set, as after a skip that has already reached its result: POP gives way to
  // the rest, and GameClear keeps the rest from starting the bonus phase again.
  stage->IsSkipOn = true;
  stage->VictoryLogicShow = true;
  stage->GameClear = true;
  logic->Change<LogicStates::PopLogic>();
  board.Step(20);
  EXPECT_EQ(logic->GetStateName(), "WAITUSERINPUT");
  // The guarded POP handed over before naming itself; nothing was entered after the rest.
  EXPECT_EQ(logic->stateMachine().history, (std::vector<std::string>{"", "WAITUSERINPUT"}));
  EXPECT_EQ(stage->requests.bonusBomb, 0);
}

TEST_F(TurnFlow, TheLastSubMapDoneCarriesOnInsteadOfWaitingForACamera) {
  BoardText board(kBoard);
  board.tiles().ConnectEndToStartTile();
  // The mission asks for 3 gold, which this board does not hold, and index 1 is the last entry of
  // multimapOrder. The stage is thus neither won nor able to move on, and the rest must behave as
  // usual.
  stage->stageInfo.missions = {MissionKind(EID::GOLD, EColor::NONE, 3)};
  board.tiles().multimapOrder = {0, 1};
  board.tiles().preMapNumber = 1;
  Rest();
  EXPECT_TRUE(board.blocks().IsSwapAble);
  EXPECT_NE(Wait()->hintInfo, nullptr);
  // With a sub-map left the window moves on and swaps stay off until the camera's turn.
  logic->Change<LogicStates::PopLogic>();
  board.tiles().preMapNumber = 0;
  logic->Change<WaitUserInputLogic>();
  EXPECT_EQ(board.tiles().preMapNumber, 1);
  EXPECT_FALSE(board.blocks().IsSwapAble);
}

TEST_F(TurnFlow, RefillWaitsForMoreThanTheCreateTimeOfDropFrames) {
  BoardText board("S\n.r\nEb\n");
  board.tiles().ConnectEndToStartTile();
  // createTime is static, so time left by an earlier test would bring the refill forward.
  LogicStates::DropLogic::createTime = 0;
  board.Block(0, 1);
  GameBlock* top = board.Block(0, 0);
  ASSERT_EQ(top, nullptr);
  logic->Change<LogicStates::DropLogic>();
  int drops = 0;
  for (int f = 0; f < 64 && !board.Block(0, 0); ++f) {
    // Counted before the step, so this is the number of frames that began in DROP with the top
    // cell empty. After six of them 6/64 = 0.094 s is still too short; the seventh gives 0.109 s.
    if (logic->GetStateName() == "DROP") ++drops;
    board.Step(1);
  }
  // 7 frames of 1/64 s are the first to pass 0.1 s.
  EXPECT_EQ(drops, 7);
  EXPECT_NE(board.Block(0, 0), nullptr);
  EXPECT_EQ(LogicStates::DropLogic::createTime, 0);
}
