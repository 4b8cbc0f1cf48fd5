#include "lobby/LoadingBarController.h"

namespace {
// Fills move in steps of 0.05 while targets are whole percents; the slack keeps 0.05 + 0.05 at 0.10.
constexpr float kSlack = 1e-4f;
}

engine::Sequence LoadingBarController::LoadingBarCheck() {
  while (true) {
    const float target = static_cast<float>(_Persent) * 0.01f;
    if (target > fill_ + kSlack) {
      fill_ += kStep;
      if (auto* image = _mImage.get()) image->SetFillAmount(fill_);
    }
    if (target <= fill_ + kSlack) _Checking = true;
    co_await engine::EndOfFrame{};
  }
}
