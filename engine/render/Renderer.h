#pragma once
// Base of everything drawn in the world: sorting layer and order, and what it adds to a frame's draw list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderView.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  const std::string& sortingLayerName() const { return layerName_; }
  // An unknown name is logged once and sorts as "Default".
  void SetSortingLayerName(std::string_view name);
  int sortingLayerValue() const { return layerValue_; }
  int sortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  uint64_t creationIndex() const { return creation_; }
  bool visible() const;

  // Shared by name with other renderers ("Default" unless set).
  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy, made from the shared one on first use; later shared changes no longer reach it.
  Material& material();
  // What drawing reads: the own copy if there is one, else the shared material.
  const Material& drawMaterial() const { return own_ ? *own_ : *shared_; }  // enabled on an active object, not being destroyed

  // Appends this renderer's triangles for one camera. `item` carries the sort keys and name already.
  virtual void Draw(const RenderView& view, DrawList& out, const DrawItem& item) = 0;

  // Layers in draw order, back first. "Default" is added at the front when missing.
  static void SetSortingLayers(std::vector<std::string> names);
  static int SortingLayerValue(std::string_view name);  // -1 when unknown
  static const std::vector<Renderer*>& all();          // every live renderer, in creation order

 private:
  std::string layerName_ = "Default";
  int layerValue_;
  int order_ = 0;
  uint64_t creation_;
  size_t registryIndex_ = 0;  // place in all()
  std::shared_ptr<Material> shared_;
  std::unique_ptr<Material> own_;
};

}  // namespace engine
