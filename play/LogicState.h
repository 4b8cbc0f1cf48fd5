#pragma once
// One turn state. A new object is made for every change of state, so per-visit fields start fresh.
#include <string>

class LogicState {
 public:
  virtual ~LogicState() = default;

  std::string STATE_NAME;
  float StateTime = 0;

  virtual void Enter() = 0;
  virtual void Update() = 0;
  virtual void Exit() = 0;

  const std::string& GetStateName() const { return STATE_NAME; }
};
