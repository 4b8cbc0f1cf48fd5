/*
 * Draws a LineRenderer's points as flat quads on a canvas, taking width and colour from the
 * renderer and tinting them with the graphic's own colour. Points are brought into local space,
 * and the total length is measured first, because width and gradient depend on the distance run
 * along the line.
 */
#include "engine/ui/LineGraphic.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

void LineGraphic::Awake() {
  // The renderer stays as a source of settings but is disabled, so the line is not also drawn by
  // it.
  if (auto* line = gameObject().GetComponent<LineRenderer>()) line->SetEnabled(false);
}

void LineGraphic::Paint(UiPainter& painter) {
  const LineRenderer* line = gameObject().GetComponent<LineRenderer>();
  if (!line || line->positionCount() < 2) return;
  const Transform& t = transform();
  std::vector<Vector2> pts;
  for (int i = 0; i < line->positionCount(); ++i) {
    Vector3 p = line->GetPosition(i);
    if (line->useWorldSpace()) p = t.InverseTransformPoint(p);
    pts.push_back({p.x, p.y});
  }
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
  if (total <= 1e-6f) return;  // a bolt not yet out of its start point
  const Color tint = color();
  auto at = [&](float f, Vector2 p, Vector2 n, float side) {
    // Half the width, as each side is offset from the middle: widths 4 to 2 at f = 0.5 give 1.5.
    float w = (line->startWidth() + (line->endWidth() - line->startWidth()) * f) * line->widthMultiplier() * 0.5f;
    Color c = line->colorGradient().Evaluate(f);
    c = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    return DrawVertex{{p.x + n.x * w * side, p.y + n.y * w * side}, {f, 0.5f}, c};
  };
  std::vector<DrawVertex> tris;
  float run = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    Vector2 a = pts[i - 1], b = pts[i];
    float len = std::hypot(b.x - a.x, b.y - a.y);
    // A repeated point has no direction, and its normal would divide by zero.
    if (len <= 1e-6f) continue;
    Vector2 n{-(b.y - a.y) / len, (b.x - a.x) / len};
    // Fractions go by length, not by point index: segments of 30 and 10 cover 0–0.75 and 0.75–1.
    float fa = run / total, fb = (run + len) / total;
    run += len;
    DrawVertex q[4] = {at(fa, a, n, 1), at(fb, b, n, 1), at(fb, b, n, -1), at(fa, a, n, -1)};
    for (int k : {0, 1, 2, 0, 2, 3}) tris.push_back(q[k]);
  }
  painter.Add(t, gameObject().name(), std::move(tris), nullptr);
}

}  // namespace engine::ui
