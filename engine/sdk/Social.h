#pragma once
// Social-network stand-in: it only logs. Init completes on the main thread one frame later.
#include <functional>

namespace engine::sdk {

struct Social {
  static void Init(std::function<void()> onInitComplete = {});
  static bool IsInitialized();
  static void ActivateApp();
  static int activations();  // tests
  static void Reset();       // tests
};

}  // namespace engine::sdk
