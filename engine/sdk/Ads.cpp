/*
 * Holds the settings that decide how each ad unit loads and ends, behind one mutex. Configure
 * parses a text spec into them, SetConfig and SetDefaultConfig store them directly, and the ad
 * pump asks ConfigFor when it accepts a request. The overlay and Reset also reach into the pump,
 * which has no lock, so those two belong on the main thread.
 */
#include "engine/sdk/Ads.h"

#include <charconv>
#include <map>
#include <mutex>
#include <vector>

#include "engine/io/Log.h"

namespace engine::sdk {

AdOverlay CurrentAdOverlay();
void ResetAdPump();

namespace {

struct ConfigState {
  std::mutex mutex;
  bool initialized = false;
  AdConfig fallback;
  // The transparent comparator lets ConfigFor look up a string_view without building a string.
  std::map<std::string, AdConfig, std::less<>> units;
};

ConfigState& C() {
  static ConfigState c;
  return c;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool ParseWhen(std::string_view w, AdConfig& c) {
  if (w == "now") {
    c.load = AdLoad::Now;
    return true;
  }
  if (w == "never") {
    c.load = AdLoad::Never;
    return true;
  }
  if (!w.empty() && w.back() == 's') w.remove_suffix(1);
  double v = 0;
  auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  // The whole text must be a number: "2.5s" loses its s and gives 2.5, while "2.5x" leaves the x
  // unread and fails. Writing the test as !(v >= 0) also rejects NaN.
  if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || !(v >= 0) || v > 1e6) return false;
  c.load = AdLoad::After;
  c.delaySeconds = v;
  return true;
}

}  // namespace

void Ads::Initialize(std::string_view appId) {
  {
    std::lock_guard lock(C().mutex);
    C().initialized = true;
  }
  Log::Info("Ads: initialised for " + std::string(appId));
}

bool Ads::initialized() {
  std::lock_guard lock(C().mutex);
  return C().initialized;
}

bool Ads::Configure(std::string_view spec) {
  std::vector<std::pair<std::string, AdConfig>> parsed;  // empty unit: the default
  size_t start = 0;
  // The <= gives a trailing comma one last empty entry, so "now," is refused, and so is an empty
  // spec.
  while (start <= spec.size()) {
    size_t end = spec.find(',', start);
    if (end == std::string_view::npos) end = spec.size();
    std::string_view entry = Trim(spec.substr(start, end - start));
    start = end + 1;
    std::string unit;
    bool named = false;
    if (auto eq = entry.find('='); eq != std::string_view::npos) {
      named = true;
      unit = std::string(Trim(entry.substr(0, eq)));
      entry = Trim(entry.substr(eq + 1));
    }
    std::string_view when = entry, how;
    // "video=2.5s:closed" ends up as unit "video", when "2.5s" and how "closed"; with no colon,
    // how stays empty and the video earns.
    if (auto colon = entry.rfind(':'); colon != std::string_view::npos) {
      when = entry.substr(0, colon);
      how = entry.substr(colon + 1);
    }
    AdConfig c;
    bool ok = ParseWhen(when, c) && (how.empty() || how == "earned" || how == "closed") &&
              !(named && unit.empty());
    c.earns = how != "closed";
    if (!ok) {
      Log::Error("Ads: bad --ads entry \"" + std::string(entry) +
                 "\" (want [unit=]now|never|<seconds>s[:earned|:closed])");
      return false;
    }
    parsed.emplace_back(std::move(unit), c);
  }
  // Stored only after every entry has parsed, and under one lock, so readers see either the old
  // settings or all the new ones. For a repeated unit the last entry wins.
  std::lock_guard lock(C().mutex);
  for (auto& [unit, c] : parsed) {
    if (unit.empty())
      C().fallback = c;
    else
      C().units[unit] = c;
  }
  return true;
}

void Ads::SetConfig(std::string_view unit, AdConfig config) {
  std::lock_guard lock(C().mutex);
  C().units[std::string(unit)] = std::move(config);
}

void Ads::SetDefaultConfig(AdConfig config) {
  std::lock_guard lock(C().mutex);
  C().fallback = std::move(config);
}

AdConfig Ads::ConfigFor(std::string_view unit) {
  std::lock_guard lock(C().mutex);
  auto it = C().units.find(unit);
  return it != C().units.end() ? it->second : C().fallback;
}

void Ads::Reset() {
  {
    std::lock_guard lock(C().mutex);
    C().fallback = AdConfig{};
    C().units.clear();
    C().initialized = false;
  }
  ResetAdPump();
}

AdOverlay Ads::overlay() { return CurrentAdOverlay(); }

}  // namespace engine::sdk
