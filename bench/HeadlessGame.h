#pragma once
// The headless set-up the benchmark programs share: the backend and the systems `lumoria --headless` installs.
#include <memory>

#include "engine/backend/Backend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace bench {
// Null when the backend cannot open; keep the result alive while the game runs.
inline std::unique_ptr<engine::Backend> OpenHeadlessGame(const engine::BackendConfig& config) {
  engine::Screen::SetSize(config.width, config.height);
  std::unique_ptr<engine::Backend> backend = engine::MakeHeadlessBackend();
  if (!backend->Open(config)) return nullptr;
  engine::Backend::SetCurrent(backend.get());
  engine::InputSystem::Install();
  engine::RenderSystem::Install();
  engine::UiSystem::Install();
  return backend;
}
}  // namespace bench
