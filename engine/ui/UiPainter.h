#pragma once
// What a graphic draws with: the canvas's mapping to window pixels, the inherited alpha and the mask clip.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class Transform;
}

namespace engine::ui {

struct UiPainter {
  DrawList* out = nullptr;
  DrawItem proto;                             // sort keys and camera of the canvas being drawn
  std::function<Vector2(Vector3)> toWindow;   // world → window px (y down)
  float alpha = 1;                            // CanvasGroup alphas multiplied down the tree
  std::optional<Rect> clip;                   // window px, from the RectMasks above

  // Window px per local unit of `t` (for rasterising text at its drawn size).
  float PixelScale(const Transform& t) const;
  // Appends triangles given in `t`'s local space; colours are multiplied by the inherited alpha.
  void Add(const Transform& t, std::string_view name, std::vector<DrawVertex> localTris,
           std::shared_ptr<const engine::Image> image, std::string_view text = {});
};

}  // namespace engine::ui
