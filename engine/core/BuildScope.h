#pragma once
// While a scope is open, Awake and OnEnable wait; the outermost scope runs them in creation order as it closes,
// so every Awake sees the values its builder set.
namespace engine {

class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  static bool open();
};

}  // namespace engine
