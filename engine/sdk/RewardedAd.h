#pragma once
// Rewarded video stand-in. Load completes per the unit's configuration (Ads.h); Show plays a 3 s countdown, then
// reports from a worker thread: onEarned (when the unit earns) and onClosed. Handlers of those two must only touch
// state guarded by a lock. An ad plays once; load a new one afterwards.
#include <functional>
#include <memory>
#include <string>

namespace engine::sdk {

struct AdSlot;

class RewardedAd {
 public:
  explicit RewardedAd(std::string unit);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void Load();
  bool IsLoaded() const;
  bool IsShowing() const;
  void Show();
  const std::string& unit() const;

  std::function<void()> onLoaded;                                  // main thread
  std::function<void(double amount, std::string type)> onEarned;  // WORKER THREAD
  std::function<void()> onClosed;                                  // WORKER THREAD

 private:
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace engine::sdk
