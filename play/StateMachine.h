#pragma once
// Holds the current turn state. A change runs Exit of the old state and Enter of the new one at once; the
// last change made wins.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/LogicState.h"

class StateMachine {
 public:
  void Init(std::unique_ptr<LogicState> state) { ChangeState(std::move(state)); }
  void ChangeState(std::unique_ptr<LogicState> state);
  void Update();
  void Clear();

  // Sets the state without Exit or Enter.
  void Set_CurrentState(std::unique_ptr<LogicState> state);
  LogicState* GetCurrentState() const { return _current_state.get(); }
  std::optional<std::string> GetStateName() const;

  // Keys of the states entered, in the order their Enter began (empty for a state that handed over before
  // naming itself). A debugging aid, off by default.
  bool keepHistory = false;
  std::vector<std::string> history;

 private:
  void Retire();

  std::unique_ptr<LogicState> _current_state;
  // A state replaced while its own Enter or Update is still running must outlive that call; replaced states
  // are kept until the next step of the machine, when nothing of theirs is on the stack any more.
  std::vector<std::unique_ptr<LogicState>> retired_;
  int depth_ = 0;
};
