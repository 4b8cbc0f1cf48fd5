/*
 * Feeds scripted events to Input by frame number and draws nothing until SaveScreenshot renders
 * the last draw list.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

namespace engine {

bool HeadlessBackend::Open(const BackendConfig& config) {
  keepDrawList_ = config.screenshot;
  // With no path, a script given earlier through SetScript stays. An unreadable file is logged by
  // Load and leaves an empty script; Open still succeeds.
  if (!config.inputScript.empty()) script_ = InputScript::Load(config.inputScript);
  return true;
}

void HeadlessBackend::PollInput() {
  script_.QueueFrame(Time::frameCount());
}

void HeadlessBackend::Present(const DrawList&) {}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
  bool ok = SdlPainter::Screenshot(DrawList::last(), path);
  if (ok) Log::Info("screenshot " + path);
  return ok;
}

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine
