/*
 * Turns a graphic's local triangles into window-pixel draw items, mapping them before clipping
 * because the clip is in window pixels.
 */
#include "engine/ui/UiPainter.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Clipper.h"

namespace engine::ui {

float UiPainter::PixelScale(const Transform& t) const {
  // Measured along local y only: if the two points land at (100, 500) and (100, 498), the scale is
  // 2.
  Vector2 a = toWindow(t.TransformPoint({0, 0, 0})), b = toWindow(t.TransformPoint({0, 1, 0}));
  Vector2 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

void UiPainter::Add(const Transform& t, std::string_view name, std::vector<DrawVertex> tris,
                    std::shared_ptr<const engine::Image> image, std::string_view text) {
  if (tris.empty()) return;
  for (DrawVertex& v : tris) {
    v.pos = toWindow(t.TransformPoint({v.pos.x, v.pos.y, 0}));
    v.color.a *= alpha;
  }
  DrawItem item = proto;
  item.name = std::string(name);
  item.text = std::string(text);
  item.image = std::move(image);
  if (clip) {
    item.vertices = Clipper::Inside(tris, *clip);
    item.clipped = true;
  } else {
    item.vertices = std::move(tris);
  }
  // Triangles wholly outside the clip leave no vertices, so no item is added.
  if (!item.vertices.empty()) out->items.push_back(std::move(item));
}

}  // namespace engine::ui
