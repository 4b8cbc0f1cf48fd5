/*
 * Holds one process-wide folder list: Get hands out a copy, so later Set calls do not change it.
 */
#include "engine/render/AssetRoots.h"

namespace engine {

namespace {
std::vector<std::string>& Roots() {
  static std::vector<std::string> roots{LUMORIA_ASSETS_DIR, LUMORIA_GEN_ASSETS_DIR};
  return roots;
}
}  // namespace

std::vector<std::string> AssetRoots::Get() { return Roots(); }
void AssetRoots::Set(std::vector<std::string> roots) { Roots() = std::move(roots); }

}  // namespace engine
