#pragma once
// The advertising stand-in's configuration and shared state. Per unit it decides when a load completes (at once,
// after N seconds, or never) and how a shown video ends (earned or closed). Completions reach the main thread in
// the frame's main-thread phase, at the earliest one frame after the request; the end of a video is reported from a
// worker thread, as a phone's SDK does.
#include <string>
#include <string_view>

namespace engine::sdk {

enum class AdLoad { Now, After, Never };

struct AdConfig {
  AdLoad load = AdLoad::Now;
  double delaySeconds = 0;  // for After
  bool earns = true;        // false: the video is closed without a reward
  double amount = 1;
  std::string type = "Reward";
};

// What the countdown overlay draws while a video "plays".
struct AdOverlay {
  bool visible = false;
  std::string unit;
  double secondsLeft = 0;
};

struct Ads {
  static constexpr double kShowSeconds = 3;

  static void Initialize(std::string_view appId);  // logs; nothing else to set up locally
  static bool initialized();

  // "now", "never", "2.5s" or "2.5", optionally ":earned" or ":closed", optionally prefixed "unit=";
  // comma-separated. An entry without a unit sets the default. False (logged, nothing changed) on a bad spec.
  static bool Configure(std::string_view spec);
  static void SetConfig(std::string_view unit, AdConfig config);
  static void SetDefaultConfig(AdConfig config);
  static AdConfig ConfigFor(std::string_view unit);
  static void Reset();  // tests: default configuration, nothing pending, not initialised

  static AdOverlay overlay();
};

}  // namespace engine::sdk
