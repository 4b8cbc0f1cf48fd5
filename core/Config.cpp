/*
 * Reads the ad settings on the first Get and keeps the result for later calls, even the empty one
 * left by a failure, so neither the read nor its error repeats before Reload.
 */
#include "core/Config.h"

#include <optional>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

ENGINE_RECORD(Config, appId, rewardShop, rewardResult, rewardMain, rewardRoulette, rewardPlayItem, rewardPlayMove,
              rewardContinue, interstitialPlay, interstitialStage, interstitialContinueStage, bannerPlay, bannerEnd,
              testRewarded, testInterstitial, testBanner)

namespace {
std::optional<Config>& Cached() {
  static std::optional<Config> config;
  return config;
}
}  // namespace

const Config& Config::Get() {
  auto& cached = Cached();
  if (cached) return *cached;
  constexpr const char* kName = "Config/Ads";
  if (auto text = engine::Resources::LoadText(kName)) {
    cached = engine::ParseRecord<Config>(*text, kName);
    if (!cached) engine::Log::Error("Config: res/Config/Ads.json is not a valid ad configuration; ad ids are empty");
  } else {
    engine::Log::Error("Config: res/Config/Ads.json is missing; ad ids are empty");
  }
  if (!cached) cached = Config{};
  return *cached;
}

// Destroys the object Get handed out, so a reference taken earlier must not be used after this.
void Config::Reload() { Cached().reset(); }
