#include "play/StateMachine.h"

void StateMachine::Retire() {
  if (_current_state) retired_.push_back(std::move(_current_state));
}

void StateMachine::ChangeState(std::unique_ptr<LogicState> state) {
  if (!state) return;
  ++depth_;
  if (_current_state) _current_state->Exit();
  Retire();
  _current_state = std::move(state);
  LogicState* entered = _current_state.get();
  const size_t slot = history.size();
  if (keepHistory) history.emplace_back();
  entered->Enter();
  if (keepHistory) history[slot] = entered->GetStateName();
  --depth_;
}

void StateMachine::Update() {
  // Only the outermost step may drop retired states: a change made from inside a state's call keeps the
  // caller alive until here.
  if (depth_ == 0) retired_.clear();
  if (!_current_state) return;
  ++depth_;
  _current_state->Update();
  --depth_;
}

void StateMachine::Clear() {
  if (!_current_state) return;
  ++depth_;
  _current_state->Exit();
  Retire();
  --depth_;
}

void StateMachine::Set_CurrentState(std::unique_ptr<LogicState> state) {
  Retire();
  _current_state = std::move(state);
}

std::optional<std::string> StateMachine::GetStateName() const {
  if (!_current_state) return std::nullopt;
  return _current_state->GetStateName();
}
