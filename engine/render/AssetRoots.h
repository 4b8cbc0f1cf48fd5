#pragma once
// Where sprites and fonts are looked up: the asset folders, in order.
#include <string>
#include <vector>

namespace engine {

struct AssetRoots {
  static std::vector<std::string> Get();
  static void Set(std::vector<std::string> roots);
};

}  // namespace engine
