/*
 * Holds the program's folders in one mutex-guarded state that the static setters replace and the
 * getters copy out. The data folder alone is worked out lazily, from the environment; the others
 * start from built-in values.
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace engine {

namespace {
struct PathState {
  std::mutex mutex;
  // Empty until set or first read, which tells "not chosen yet" from a folder set to an empty
  // string.
  std::optional<std::string> data;
  std::string res = LUMORIA_RES_DIR;
  std::vector<std::string> assets{LUMORIA_ASSETS_DIR, LUMORIA_GEN_ASSETS_DIR};
  std::string out = ".";
};
PathState& State() {
  static PathState s;
  return s;
}
}  // namespace

std::string Paths::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/lumoria";  // the XDG rule: relative values are ignored
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/lumoria";
  // With neither variable usable, a folder relative to the working one.
  return "lumoria-data";
}

void Paths::SetDataDir(std::string dir) {
  std::lock_guard lock(State().mutex);
  State().data = std::move(dir);
}

std::string Paths::dataDir() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The default is kept once computed, so later changes to the environment have no effect.
  if (!s.data) s.data = DefaultDataDir();
  return *s.data;
}

void Paths::SetResDir(std::string dir) {
  std::lock_guard lock(State().mutex);
  State().res = std::move(dir);
}

std::string Paths::resDir() {
  std::lock_guard lock(State().mutex);
  return State().res;
}

void Paths::SetAssetRoots(std::vector<std::string> roots) {
  std::lock_guard lock(State().mutex);
  State().assets = std::move(roots);
}

std::vector<std::string> Paths::assetRoots() {
  std::lock_guard lock(State().mutex);
  return State().assets;
}

void Paths::SetOutDir(std::string dir) {
  std::lock_guard lock(State().mutex);
  State().out = std::move(dir);
}

std::string Paths::outDir() {
  std::lock_guard lock(State().mutex);
  return State().out;
}

}  // namespace engine
