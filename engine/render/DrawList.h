#pragma once
// What one frame draws: triangles in window pixels (origin top-left, y down, as in a screenshot), back to front.
// Headless runs stop here, so tests can check sorting and clipping; the SDL painter draws the list as it stands.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct DrawVertex {
  Vector2 pos;  // window px
  Vector2 uv;   // 0..1 over the image
  Color color;
};

struct DrawItem {
  std::string name;                     // the drawing object's name
  std::string text;                     // text items: the string drawn
  std::shared_ptr<const Image> image;   // null: flat colour
  std::vector<DrawVertex> vertices;     // triangle list
  int layer = 0, order = 0;             // sorting layer value and order in layer
  float z = 0;
  int camera = -1;                      // index into DrawList::cameras; -1 for overlays
  bool clipped = false;                 // cut by a mask or a camera viewport
  Rect bounds() const;                  // window px (y down)
  bool empty() const { return vertices.empty(); }
};

class DrawList {
 public:
  int width = 540, height = 960;
  Color clearColor{0, 0, 0, 1};
  std::vector<std::string> cameras;     // names of the cameras drawn, in draw order
  std::vector<DrawItem> items;          // back to front

  // First / every item drawn by the named object; null / empty when none.
  const DrawItem* Find(std::string_view name) const;
  std::vector<const DrawItem*> FindAll(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 when absent

  // A screen-aligned rectangle in window px; appended and returned.
  DrawItem& AddRect(Rect px, Color color, std::string name = {});
  // A textured quad: corners in window px (top-left, top-right, bottom-right, bottom-left), uv rectangle.
  DrawItem& AddQuad(const Vector2 corners[4], Rect uv, std::shared_ptr<const Image> image, Color color,
                    std::string name = {});

  // The list built by the last frame's draw phase.
  static const DrawList& last();
  static void SetLast(DrawList list);
};

}  // namespace engine
