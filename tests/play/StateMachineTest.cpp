// The turn machine: the change protocol, nested changes, the keys of the nine states and the shared flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "play/BonusBombLogic.h"
#include "play/CameraWork.h"
#include "play/CombineBombLogic.h"
#include "play/DropLogic.h"
#include "play/ItemCreateLogic.h"
#include "play/LogicManager.h"
#include "play/MapSettingLogic.h"
#include "play/ObstacleLogic.h"
#include "play/PopLogic.h"
#include "play/VictoryLogic.h"
#include "play/WaitUserInputLogic.h"

namespace {
std::vector<std::string> calls;

// Records its calls; on Enter or Update it may hand over to `next`.
struct Probe : LogicState {
  explicit Probe(std::string name, StateMachine* m = nullptr, std::unique_ptr<LogicState> onEnter = nullptr)
      : machine(m), next(std::move(onEnter)) {
    key = std::move(name);
  }
  ~Probe() override { calls.push_back(key + ".~"); }
  void Enter() override {
    calls.push_back(key + ".Enter");
    STATE_NAME = key;
    if (machine && next && !inUpdate) machine->ChangeState(std::move(next));
    StateTime = 1;   // harmless bookkeeping after a nested change
    calls.push_back(key + ".Enter end");
  }
  void Update() override {
    calls.push_back(key + ".Update");
    if (machine && updateNext) machine->ChangeState(std::move(updateNext));
    StateTime += 1;
    calls.push_back(key + ".Update end " + std::to_string(static_cast<int>(StateTime)));
  }
  void Exit() override { calls.push_back(key + ".Exit"); }

  std::string key;
  StateMachine* machine;
  std::unique_ptr<LogicState> next, updateNext;
  bool inUpdate = false;
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void TearDown() override {
    engine::App::Reset();
    ObstacleLogic::ObstacleActive = true;
  }
};
}  // namespace

TEST_F(StateMachineTest, ChangeRunsExitThenEnterAndIgnoresNoState) {
  StateMachine m;
  m.Update();   // nothing current: nothing happens
  EXPECT_EQ(m.GetStateName(), std::nullopt);
  m.Init(std::make_unique<Probe>("A"));
  m.ChangeState(nullptr);
  EXPECT_EQ(m.GetStateName(), "A");
  m.ChangeState(std::make_unique<Probe>("B"));
  m.Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Enter", "A.Enter end", "A.Exit", "B.Enter", "B.Enter end", "A.~",
                                             "B.Update", "B.Update end 2"}));
  calls.clear();
  m.Clear();
  EXPECT_EQ(m.GetStateName(), std::nullopt);
  m.Clear();
  m.ChangeState(std::make_unique<Probe>("C"));   // after Clear only the new state's Enter runs
  EXPECT_EQ(calls, (std::vector<std::string>{"B.Exit", "C.Enter", "C.Enter end"}));
}

TEST_F(StateMachineTest, NestedChangeExitsTheEnteringStateAndKeepsItAliveUntilItReturns) {
  StateMachine m;
  m.keepHistory = true;
  m.Init(std::make_unique<Probe>("A", &m, std::make_unique<Probe>("B")));
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter", "B.Enter end", "A.Enter end"}));
  EXPECT_EQ(m.GetStateName(), "B");
  EXPECT_EQ(m.history, (std::vector<std::string>{"A", "B"}));

  // A change from inside Update: the old state finishes its Update on itself, and is dropped at the next step.
  calls.clear();
  auto* b = static_cast<Probe*>(m.GetCurrentState());
  b->machine = &m;
  b->updateNext = std::make_unique<Probe>("C");
  m.Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"A.~", "B.Update", "B.Exit", "C.Enter", "C.Enter end", "B.Update end 2"}));
  calls.clear();
  m.Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"B.~", "C.Update", "C.Update end 2"}));
}

TEST_F(StateMachineTest, EveryStateNamesItselfOnEntry) {
  // No scene: every state finds no manager and only writes its key.
  struct Case {
    std::unique_ptr<LogicState> state;
    const char* key;
  };
  Case cases[] = {{std::make_unique<LogicStates::MapSettingLogic>(), "MAPSETTING"},
                  {std::make_unique<LogicStates::WaitUserInputLogic>(), "WAITUSERINPUT"},
                  {std::make_unique<LogicStates::PopLogic>(), "POP"},
                  {std::make_unique<LogicStates::DropLogic>(), "DROP"},
                  {std::make_unique<LogicStates::ItemCreateLogic>(), "ITEM_CREATE"},
                  {std::make_unique<LogicStates::CombineBombLogic>(), "COMBINE"},
                  {std::make_unique<LogicStates::ObstacleLogic>(), "OBSTACLE"},
                  {std::make_unique<LogicStates::BonusBombLogic>(), "BONUS_BOMB"},
                  {std::make_unique<LogicStates::VictoryLogic>(), "VICTORY_BOMB"}};
  for (Case& c : cases) {
    StateMachine m;
    m.Init(std::move(c.state));
    EXPECT_EQ(m.GetStateName(), c.key);
  }
}

TEST_F(StateMachineTest, ClearThenInitStartsAFreshStageWithTheObstacleTurnTaken) {
  auto& lm = engine::CreateObject("Logic").AddComponent<LogicManager>();
  lm.Init();
  EXPECT_EQ(lm.GetStateName(), "MAPSETTING");
  ObstacleLogic::ObstacleActive = false;
  AnimationManager::AnimCount = 2;
  CameraWork::IsMoving = true;
  BlockManager::FireworkCount = 3;
  lm.Clear();
  EXPECT_EQ(lm.GetStateName(), std::nullopt);
  EXPECT_TRUE(ObstacleLogic::ObstacleActive);
  // A stage left mid-effect hands no effect, camera move or missile to the next one.
  EXPECT_EQ(AnimationManager::AnimCount, 0);
  EXPECT_FALSE(CameraWork::IsMoving);
  EXPECT_EQ(BlockManager::FireworkCount, 0);
  ObstacleLogic::ObstacleActive = false;
  lm.Init();
  EXPECT_TRUE(ObstacleLogic::ObstacleActive);
  EXPECT_EQ(lm.GetStateName(), "MAPSETTING");

  // Leaving the scene resets the same values.
  AnimationManager::RainbowCount = 1;
  CameraWork::IsMoving = true;
  engine::App::Reset();
  EXPECT_EQ(AnimationManager::RainbowCount, 0);
  EXPECT_FALSE(CameraWork::IsMoving);
  EXPECT_FALSE(CameraWork::onMoveEnd);
}

TEST_F(StateMachineTest, StateTextShowsTheStateCurrentAtTheEndOfTheFrame) {
  engine::GameObject& go = engine::CreateObject("Logic");
  auto& lm = go.AddComponent<LogicManager>();
  auto& text = engine::CreateObject("StateName").AddComponent<engine::ui::Text>();
  lm.stateName = engine::Ref<engine::ui::Text>(&text);
  StateMachine& m = lm.stateMachine();
  // In-frame: A hands over to B from Update, B's Enter hands over to C at once.
  m.Init(std::make_unique<Probe>("A", &m));
  static_cast<Probe*>(m.GetCurrentState())->updateNext =
      std::make_unique<Probe>("B", &m, std::make_unique<Probe>("C"));
  engine::App::RunFrame();
  EXPECT_EQ(text.text(), "C");
}
