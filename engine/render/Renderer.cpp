#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Creation order. A destroyed renderer leaves a hole, closed on the next read of the list: a scene of
// thousands going at once would otherwise move the rest of the list for every one.
struct RendererList {
  std::vector<Renderer*> list;
  size_t holes = 0;
};
RendererList& Reg() {
  static RendererList r;
  return r;
}
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
uint64_t g_nextRenderer = 0;
}  // namespace

std::vector<Renderer*>& Renderer::Registry() {
  auto& r = Reg();
  if (r.holes > 0) {
    r.holes = 0;
    std::erase(r.list, nullptr);
    for (size_t i = 0; i < r.list.size(); ++i) r.list[i]->slot_ = i;
  }
  return r.list;
}

Renderer::Renderer()
    : layerValue_(SortingLayerValue("Default")), creation_(g_nextRenderer++), shared_(Material::Shared("Default")) {
  auto& r = Reg();
  if (r.holes > r.list.size() / 2) Registry();  // never read headless: keep the holes from piling up
  slot_ = r.list.size();
  r.list.push_back(this);
  RenderSystem::Install();
}

Renderer::~Renderer() {
  auto& r = Reg();
  if (slot_ < r.list.size() && r.list[slot_] == this) {
    r.list[slot_] = nullptr;
    ++r.holes;
  } else {
    std::erase(r.list, this);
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
  for (Renderer* r : Registry()) {
    int v = SortingLayerValue(r->layerName_);
    r->layerValue_ = v < 0 ? SortingLayerValue("Default") : v;
  }
}

int Renderer::SortingLayerValue(std::string_view name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? -1 : int(it - l.begin());
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

}  // namespace engine
