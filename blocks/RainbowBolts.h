#pragma once
// The bolts a colour bomb or a bomb creator sends to its targets: pool copies carrying a LightningLine,
// children of the source piece. Each bolt raises the source's RainbowLightningCount and lowers it once
// when it has faded; a target still active when the bolt lands takes `changeID`.
#include <string_view>
#include <vector>

#include "core/EID.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class GameBlock;

class RainbowBolts {
 public:
  explicit RainbowBolts(std::string_view templateName) : templateName_(templateName) {}
  RainbowBolts(const RainbowBolts&) = delete;
  RainbowBolts& operator=(const RainbowBolts&) = delete;
  // A run stopped with its piece takes its bolts with it; a reused piece must not show them again.
  ~RainbowBolts() { Release(); }

  // One bolt from `source` to `target`; false when the pool gave none (the target then keeps its kind).
  bool Fire(GameBlock& source, GameBlock& target, EID changeID);
  // Every bolt's hit burst removed and the bolt handed back to the pool, which destroys it.
  void Release();

 private:
  std::string_view templateName_;
  std::vector<engine::Ref<engine::GameObject>> lines_;
};
