#pragma once
// Scenes are builder functions registered by name; a switch destroys every root not kept alive, then builds.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class App;

// Progress of a LoadSceneAsync: waits at 0.9 until activation is allowed.
class AsyncLoad {
 public:
  AsyncLoad() = default;
  void SetAllowSceneActivation(bool allow);
  bool allowSceneActivation() const;
  bool isDone() const;
  float progress() const;
  explicit operator bool() const { return static_cast<bool>(state_); }

  struct State {
    std::string scene;
    bool allow = true;
    bool done = false;
    bool cancelled = false;
    float progress = 0;
  };
  explicit AsyncLoad(std::shared_ptr<State> s) : state_(std::move(s)) {}

 private:
  std::shared_ptr<State> state_;
};

struct SceneManager {
  static void Register(std::string name, std::function<void()> build);
  static bool IsRegistered(std::string_view name);
  // Switches in the scene-switch phase of this frame; the last request of a frame wins.
  static void LoadScene(std::string_view name);
  static AsyncLoad LoadSceneAsync(std::string_view name);
  // Builds at once (start-up and tests; inside a frame it falls back to LoadScene).
  static bool LoadSceneImmediate(std::string_view name);
  static const std::string& activeSceneName();
  static bool switchPending();

 private:
  friend class App;
  static void RunSwitch();  // phase 14
  static void DropPending();
  static void ResetActive();
};

}  // namespace engine
