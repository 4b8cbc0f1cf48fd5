#pragma once
// Whether the device can reach the network (the stand-in never probes; --offline says no).
#include "engine/sdk/Application.h"

inline bool IsOnline() {
  return engine::sdk::Application::internetReachability() != engine::sdk::NetworkReachability::NotReachable;
}
