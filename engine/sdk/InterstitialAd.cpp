/*
 * Forwards loading and showing to a shared AdSlot, which holds the unit name and the loaded flag.
 */
#include "engine/sdk/InterstitialAd.h"

#include "engine/sdk/AdSlot.h"

namespace engine::sdk {

InterstitialAd::InterstitialAd(std::string unit) : slot_(std::make_shared<AdSlot>()) {
  slot_->unit = std::move(unit);
  slot_->kind = "InterstitialAd";
  slot_->notifyLoaded = [this] {
    if (onLoaded) onLoaded();
  };
}

InterstitialAd::~InterstitialAd() {
  // The callback holds a raw `this` and the shared slot may outlive this object, so it is dropped
  // first.
  slot_->notifyLoaded = nullptr;
  AdSlot::CancelLoad(slot_);
}

void InterstitialAd::Load() { AdSlot::RequestLoad(slot_); }
bool InterstitialAd::IsLoaded() const { return slot_->loaded; }
const std::string& InterstitialAd::unit() const { return slot_->unit; }
void InterstitialAd::Show() { AdSlot::RequestShow(slot_, nullptr, onClosed); }

}  // namespace engine::sdk
