/*
 * Runs callbacks in the order added; one removed mid-pass still gets its call.
 */
#include "engine/sdk/Listeners.h"

#include "engine/core/Guard.h"

namespace engine::sdk {

void Listeners::Invoke() const {
  auto snapshot = list_;
  for (auto& [id, fn] : snapshot) {
    if (fn) Guard("listener", fn);
  }
}

}  // namespace engine::sdk
