#pragma once
// Code run on animator state enter, update and exit; made by registered name, one per animator and state.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Animator;

struct StateInfo {
  std::string name;
  float length = 0;          // seconds of one pass of the state's clip
  float normalizedTime = 0;  // passes so far (1 = one full pass; loops keep counting)
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const StateInfo& info) {}
  virtual void OnStateUpdate(Animator& animator, const StateInfo& info) {}
  virtual void OnStateExit(Animator& animator, const StateInfo& info) {}
};

struct StateBehaviours {
  using Factory = std::function<std::unique_ptr<StateBehaviour>()>;

  // A class that keeps the base OnStateUpdate is known to do nothing per frame, so the animator skips the call.
  template <class T>
  static bool Register(std::string name) {
    constexpr bool updates = !std::is_same_v<decltype(&T::OnStateUpdate), decltype(&StateBehaviour::OnStateUpdate)>;
    return RegisterFactory(std::move(name), [] { return std::unique_ptr<StateBehaviour>(new T()); }, updates);
  }
  static bool RegisterFactory(std::string name, Factory make, bool updatesEachFrame = true);
  // Null, logged once per name, when nothing is registered under it. `updates`: whether its OnStateUpdate does work.
  static std::unique_ptr<StateBehaviour> Create(std::string_view name, bool* updates = nullptr);
  static bool IsRegistered(std::string_view name);
};

}  // namespace engine
