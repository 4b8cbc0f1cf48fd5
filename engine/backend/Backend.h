#pragma once
// The platform under the frame loop: where input comes from and where a frame's draw list goes.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

struct BackendConfig {
  int width = 540, height = 960;  // portrait, like the phone
  std::string title = "Lumoria";
  std::string inputScript;        // headless: file of scripted input lines
  bool screenshot = false;        // headless: a screenshot will be taken, so frames keep their draw list
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Open(const BackendConfig& config) = 0;
  virtual void Close() = 0;
  // Input phase: hands this frame's events to Input::Queue.
  virtual void PollInput() = 0;
  // Draw phase: shows the finished list. A backend that would neither show nor keep it says so, and the
  // draw phase builds none.
  virtual bool wantsDrawList() const { return true; }
  virtual void Present(const DrawList& list) = 0;
  // Writes the last frame as a PNG.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual bool hasWindow() const = 0;
  // A scene that wants another window size (the stage editor is wider than the game): the window and Screen
  // take it; pointer coordinates follow.
  virtual void SetWindowSize(int width, int height);

  // The backend the frame loop talks to; null in unit tests that need none.
  static Backend* current();
  static void SetCurrent(Backend* backend);
};

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace engine
