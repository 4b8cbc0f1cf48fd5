/*
 * Keeps the registry of renderers, their sorting layers and their choice of material. A layer's
 * value is its index in the shared name list, cached in each renderer so that sorting compares
 * integers; replacing the list therefore recomputes every cached value.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/GapList.h"
#include "engine/io/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
GapList<Renderer>& Renderers() {
  static GapList<Renderer> r;
  return r;
}
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
// Never reused, so it settles ties in the draw order.
uint64_t g_nextRenderer = 0;
}  // namespace

Renderer::Renderer()
    : layerValue_(SortingLayerValue("Default")), creation_(g_nextRenderer++), shared_(Material::Shared("Default")) {
  Renderers().Add(this, &Renderer::registryIndex_);
  RenderSystem::Install();
}

Renderer::~Renderer() {
  Renderers().Remove(this, &Renderer::registryIndex_);
}

void Renderer::SetSortingLayerName(std::string_view name) {
  int v = SortingLayerValue(name);
  if (v < 0) {
    Log::Once("sorting-layer:" + std::string(name), LogLevel::Warning,
              "unknown sorting layer \"" + std::string(name) + "\", drawn in Default");
    v = SortingLayerValue("Default");
  }
  // The unknown name is kept, so a later SetSortingLayers() that includes it moves this renderer
  // there.
  layerName_ = std::string(name);
  layerValue_ = v;
}

bool Renderer::visible() const { return isActiveAndEnabled(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  shared_ = m ? std::move(m) : Material::Shared("Default");
  // The own copy wins in drawMaterial(), so leaving it would hide the new shared material.
  own_.reset();
}

Material& Renderer::material() {
  // Copies the current values; changes made through the returned reference stay with this
  // renderer.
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

const std::vector<Renderer*>& Renderer::all() { return Renderers().Live(&Renderer::registryIndex_); }

}  // namespace engine
