#pragma once
// The scene's turn machine: steps the current turn state once per frame.
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "play/StateMachine.h"

namespace engine::ui {
class Text;
}

class LogicManager : public Singleton<LogicManager> {
 public:
  engine::Ref<engine::ui::Text> stateName;   // optional debugging aid: the current key

  // Starts a stage: "MAPSETTING".
  void Init();
  // The only way to change the current state; a null state changes nothing.
  void ChangeLogicState(std::unique_ptr<LogicState> state) { _stateMachine.ChangeState(std::move(state)); }
  template <class T>
  void Change() { ChangeLogicState(std::make_unique<T>()); }
  std::optional<std::string> GetStateName() const { return _stateMachine.GetStateName(); }
  // Stops the stage (the editor's test stop): the current state is left and none follows.
  void Clear();

  StateMachine& stateMachine() { return _stateMachine; }

  // Program-wide values a stage left mid-effect would hand to the next one.
  static void ResetStageStatics();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  StateMachine _stateMachine;
};
