#pragma once
// A picture cut from an image, with its pivot and scale in world units.
// Files: <asset root>/sprites/<Name>.png or .svg; an optional <Name>.sprite.json beside it holds
// {"pixelsPerUnit": 100, "pivotX": 0.5, "pivotY": 0.5} (pivot as a fraction of the size, y up).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<const Image> texture, Rect rect, Vector2 pivotPx, float pixelsPerUnit,
         bool placeholder = false);
  // The whole image, pivot at a fraction of its size.
  static std::shared_ptr<const Sprite> FromImage(std::string name, std::shared_ptr<const Image> image,
                                                 float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
  // Loads by name with a cache; a missing file gives the placeholder (logged once per name).
  static std::shared_ptr<const Sprite> Load(std::string_view name);
  static void ClearCache();
  // Changes whenever the cache is cleared: what was built from loaded sprites may be kept while it stays.
  static uint64_t CacheGeneration();
  // A plain white square one unit across: tinted by a renderer's colour it draws a coloured rectangle.
  static std::shared_ptr<const Sprite> Square();

  const std::string& name() const { return name_; }
  const std::shared_ptr<const Image>& texture() const { return texture_; }
  Rect rect() const { return rect_; }             // px in the image, from its top-left corner
  Vector2 pivot() const { return pivot_; }        // px from the rect's bottom-left corner, y up
  float pixelsPerUnit() const { return ppu_; }
  Vector2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }  // units
  bool isPlaceholder() const { return placeholder_; }

 private:
  std::string name_;
  std::shared_ptr<const Image> texture_;
  Rect rect_;
  Vector2 pivot_;
  float ppu_;
  bool placeholder_;
};

}  // namespace engine
