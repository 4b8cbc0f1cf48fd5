// Resources::LoadController: assets/anim/<Name>.json over the asset roots, parsed once and shared.
#include <fstream>
#include <map>
#include <sstream>

#include "engine/anim/AnimatorController.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine {

// Answers from a cache that lives as long as the process; on a first request it finds, reads and
// parses the JSON, then stores the outcome. Failure is stored as null, so a file added later stays
// unseen in this run.
std::shared_ptr<const AnimatorController> Resources::LoadController(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;  // misses too
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string n(name);
  std::shared_ptr<const AnimatorController> result;
  // An unsafe name skips the search and ends like a missing file, with a warning and a cached
  // null.
  auto path = IsSafeName(name) ? FindAsset("anim/" + n, {"json"}) : std::nullopt;
  if (!path) {
    Log::Once("controller:" + n, LogLevel::Warning, "Animator: no controller \"" + n + "\"");
  } else {
    std::ifstream in(*path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (auto c = AnimatorController::Parse(ss.str(), "anim/" + n)) {
      c->name = n;
      result = std::make_shared<const AnimatorController>(std::move(*c));
    }
  }
  cache.emplace(n, result);
  return result;
}

}  // namespace engine
