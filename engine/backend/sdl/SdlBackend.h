#pragma once
// A 540×960 window. Mouse as touch, Escape as the back key, focus loss as an application pause,
// real frame times capped at 0.1 s. Runs with SDL's dummy video driver too.
#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  bool Open(const BackendConfig& config) override;
  void Close() override;
  void PollInput() override;
  void Present(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path) override;
  bool hasWindow() const override { return true; }
  void SetWindowSize(int width, int height) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
