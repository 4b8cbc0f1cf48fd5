#include "engine/render/WorldText.h"

#include <cmath>

#include "engine/backend/sdl/TextRaster.h"
#include "engine/core/GameObject.h"

namespace engine {

void WorldText::Draw(const RenderView& view, DrawList& out, const DrawItem& item) {
  float em = emUnits();
  if (text_.empty() || em <= 0) return;
  const Transform& t = transform();
  // Rasterise at the size the em covers on screen, so text stays sharp at any scale.
  Vector3 o = t.TransformPoint({0, 0, 0}), up = t.TransformPoint({0, em, 0});
  float emPx = (up - o).magnitude() * view.pixelsPerUnit;
  int px = int(std::lround(emPx));
  if (px < 1) return;
  // Large text is rasterised in steps of 4 px (the quad keeps the exact size), so a scale tween
  // does not render a new image every frame.
  if (px > 24) px = (px + 2) / 4 * 4;
  if (px > 512) px = 512;
  int outlinePx = outlineWidth_ > 0 ? std::max(1, int(std::lround(outlineWidth_ * px))) : 0;
  TextImages img = TextRaster::Render(text_, font_, px, outlinePx);
  if (!img.fill) return;
  float unitsPerPx = em / float(px);
  float w = img.fill->width() * unitsPerPx, h = img.fill->height() * unitsPerPx;
  int col = int(anchor_) % 3, row = int(anchor_) / 3;
  float left = -w * 0.5f * col, top = h * 0.5f * row;
  Vector3 local[4] = {{left, top, 0}, {left + w, top, 0}, {left + w, top - h, 0}, {left, top - h, 0}};
  Vector2 c[4];
  for (int i = 0; i < 4; ++i) c[i] = view.ToWindow(t.TransformPoint(local[i]));
  auto add = [&](const std::shared_ptr<const Image>& image, Color colour) {
    DrawList tmp;
    tmp.AddQuad(c, {0, 0, 1, 1}, image, colour);
    DrawItem d = item;
    d.text = text_;
    d.image = image;
    d.vertices = std::move(tmp.items[0].vertices);
    out.items.push_back(std::move(d));
  };
  if (img.outline) add(img.outline, {outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * color_.a});
  add(img.fill, color_);
}

}  // namespace engine
