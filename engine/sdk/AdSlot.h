#pragma once
// Internal to the ad stand-in: the state one ad object shares with the main-thread pump.
#include <functional>
#include <memory>
#include <string>

namespace engine::sdk {

struct AdSlot {
  std::string unit;
  std::string kind;  // "RewardedAd", "InterstitialAd": log prefix
  bool loading = false;
  bool loaded = false;
  bool showing = false;
  std::function<void()> notifyLoaded;  // cleared when the ad object goes away

  // Main thread only.
  static void RequestLoad(const std::shared_ptr<AdSlot>& slot);
  // The countdown runs on the main thread; when it ends a worker calls earned (if the unit earns) and then closed.
  static void RequestShow(const std::shared_ptr<AdSlot>& slot, std::function<void(double, std::string)> earned,
                          std::function<void()> closed);
  static void CancelLoad(const std::shared_ptr<AdSlot>& slot);
};

}  // namespace engine::sdk
