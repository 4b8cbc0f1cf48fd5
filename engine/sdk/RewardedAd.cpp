#include "engine/sdk/RewardedAd.h"

#include "engine/sdk/AdSlot.h"

namespace engine::sdk {

RewardedAd::RewardedAd(std::string unit) : slot_(std::make_shared<AdSlot>()) {
  slot_->unit = std::move(unit);
  slot_->kind = "RewardedAd";
  slot_->notifyLoaded = [this] {
    if (onLoaded) onLoaded();
  };
}

RewardedAd::~RewardedAd() {
  slot_->notifyLoaded = nullptr;
  AdSlot::CancelLoad(slot_);
}

void RewardedAd::Load() { AdSlot::RequestLoad(slot_); }
bool RewardedAd::IsLoaded() const { return slot_->loaded; }
bool RewardedAd::IsShowing() const { return slot_->showing; }
const std::string& RewardedAd::unit() const { return slot_->unit; }

// The handlers are copied now: the ad object may be replaced while the video plays, the reward is still owed.
void RewardedAd::Show() { AdSlot::RequestShow(slot_, onEarned, onClosed); }

}  // namespace engine::sdk
