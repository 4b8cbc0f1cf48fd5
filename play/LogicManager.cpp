#include "play/LogicManager.h"

#include "blocks/BlockManager.h"
#include "effects/AnimationManager.h"
#include "engine/ui/Text.h"
#include "play/CameraWork.h"
#include "play/DropLogic.h"
#include "play/MapSettingLogic.h"
#include "play/ObstacleLogic.h"
#include "play/PopLogic.h"

void LogicManager::ResetStageStatics() {
  AnimationManager::ResetCounters();
  CameraWork::IsMoving = false;
  ObstacleLogic::ObstacleActive = true;
  BlockManager::FireworkCount = 0;
  LogicStates::DropLogic::createTime = 0;
}

void LogicManager::Awake() {
  // Every camera move ends by restarting the turn.
  CameraWork::onMoveEnd = [] {
    if (LogicManager* lm = GetInstance()) lm->Change<LogicStates::PopLogic>();
  };
}

void LogicManager::OnDestroy() {
  CameraWork::onMoveEnd = nullptr;
  ResetStageStatics();
}

void LogicManager::Init() {
  // A stage left before its obstacle turn must not hand that turn to the next stage.
  ObstacleLogic::ObstacleActive = true;
  _stateMachine.Init(std::make_unique<LogicStates::MapSettingLogic>());
}

void LogicManager::Clear() {
  ObstacleLogic::ObstacleActive = true;
  _stateMachine.Clear();
  ResetStageStatics();
}

void LogicManager::Update() { _stateMachine.Update(); }

// Late, so the text shows the state current at the end of the frame.
void LogicManager::LateUpdate() {
  if (engine::ui::Text* text = stateName.get()) text->SetText(GetStateName().value_or(""));
}
