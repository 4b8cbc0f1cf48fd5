/*
 * Stores a frame's triangles as named items and finds them by scanning in list order. New quads go
 * at the end, so they paint over what is already there. One process-wide list, replaced whole by
 * SetLast, keeps a finished frame readable through last.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <limits>

namespace engine {

Rect DrawItem::bounds() const {
  // With no vertices the starting extremes would survive and give a width of minus infinity.
  if (vertices.empty()) return {};
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const auto& v : vertices) {
    x0 = std::min(x0, v.pos.x);
    y0 = std::min(y0, v.pos.y);
    x1 = std::max(x1, v.pos.x);
    y1 = std::max(y1, v.pos.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

const DrawItem* DrawList::Find(std::string_view name) const {
  for (const auto& it : items)
    if (it.name == name) return &it;
  return nullptr;
}

std::vector<const DrawItem*> DrawList::FindAll(std::string_view name) const {
  std::vector<const DrawItem*> out;
  for (const auto& it : items)
    if (it.name == name) out.push_back(&it);
  return out;
}

int DrawList::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return int(i);
  return -1;
}

DrawItem& DrawList::AddRect(Rect px, Color color, std::string name) {
  Vector2 c[4] = {{px.xMin(), px.yMin()}, {px.xMax(), px.yMin()}, {px.xMax(), px.yMax()}, {px.xMin(), px.yMax()}};
  return AddQuad(c, {0, 0, 1, 1}, nullptr, color, std::move(name));
}

DrawItem& DrawList::AddQuad(const Vector2 corners[4], Rect uv, std::shared_ptr<const Image> image, Color color,
                            std::string name) {
  DrawItem item;
  item.name = std::move(name);
  item.image = std::move(image);
  const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run round the
  // quad in order.
  for (int i : {0, 1, 2, 0, 2, 3}) item.vertices.push_back({corners[i], uvs[i], color});
  items.push_back(std::move(item));
  // The reference points into items, so a later append may invalidate it; finish changing the item
  // before adding another.
  return items.back();
}

namespace {
DrawList& LastList() {
  static DrawList list;
  return list;
}
}  // namespace

const DrawList& DrawList::last() { return LastList(); }
void DrawList::SetLast(DrawList list) { LastList() = std::move(list); }

}  // namespace engine
