#pragma once
// Interstitial stand-in: loads like a rewarded video; Show plays the same countdown and then reports onClosed from
// a worker thread.
#include <functional>
#include <memory>
#include <string>

namespace engine::sdk {

struct AdSlot;

class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unit);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void Load();
  bool IsLoaded() const;
  void Show();
  const std::string& unit() const;

  std::function<void()> onLoaded;  // main thread
  std::function<void()> onClosed;  // WORKER THREAD

 private:
  std::shared_ptr<AdSlot> slot_;
};

}  // namespace engine::sdk
