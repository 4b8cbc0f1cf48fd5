#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Creation order. A destroyed renderer leaves a null (a scene teardown destroys thousands, and a search and
// erase each was quadratic); the list closes up when next read.
struct Registry {
  std::vector<Renderer*> list;
  size_t holes = 0;
};
Registry& Renderers() {
  static Registry r;
  return r;
}
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
uint64_t g_nextRenderer = 0;
}  // namespace

Renderer::Renderer()
    : layerValue_(SortingLayerValue("Default")), creation_(g_nextRenderer++), shared_(Material::Shared("Default")) {
  Registry& r = Renderers();
  registryIndex_ = r.list.size();
  r.list.push_back(this);
  RenderSystem::Install();
}

Renderer::~Renderer() {
  Registry& r = Renderers();
  if (registryIndex_ < r.list.size() && r.list[registryIndex_] == this) {
    r.list[registryIndex_] = nullptr;
    ++r.holes;
  }
}

void Renderer::SetSortingLayerName(std::string_view name) {
  int v = SortingLayerValue(name);
  if (v < 0) {
    Log::Once("sorting-layer:" + std::string(name), LogLevel::Warning,
              "unknown sorting layer \"" + std::string(name) + "\", drawn in Default");
    v = SortingLayerValue("Default");
  }
  layerName_ = std::string(name);
  layerValue_ = v;
}

bool Renderer::visible() const { return isActiveAndEnabled(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  shared_ = m ? std::move(m) : Material::Shared("Default");
  own_.reset();
}

Material& Renderer::material() {
  if (!own_) own_ = std::make_unique<Material>(*shared_);
  return *own_;
}

void Renderer::SetSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
  for (Renderer* r : all()) {
    int v = SortingLayerValue(r->layerName_);
    r->layerValue_ = v < 0 ? SortingLayerValue("Default") : v;
  }
}

int Renderer::SortingLayerValue(std::string_view name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? -1 : int(it - l.begin());
}

const std::vector<Renderer*>& Renderer::all() {
  Registry& r = Renderers();
  if (r.holes) {
    size_t w = 0;
    for (Renderer* p : r.list)
      if (p) {
        p->registryIndex_ = w;
        r.list[w++] = p;
      }
    r.list.resize(w);
    r.holes = 0;
  }
  return r.list;
}

}  // namespace engine
