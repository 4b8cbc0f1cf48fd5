#pragma once
// No window and no audio device: frames of exactly 1/64 s (the frame loop's default clock), input from a
// script, drawing kept only as the draw list, and only when a screenshot will be taken. A screenshot draws that
// list once with SDL's software renderer.
#include "engine/backend/Backend.h"
#include "engine/backend/headless/InputScript.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  bool Open(const BackendConfig& config) override;
  void Close() override {}
  void PollInput() override;
  void Present(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path) override;
  bool hasWindow() const override { return false; }
  bool wantsDrawList() const override { return keepDrawList_; }

  void SetScript(InputScript script) { script_ = std::move(script); }

 private:
  InputScript script_;
  bool keepDrawList_ = false;
};

}  // namespace engine
