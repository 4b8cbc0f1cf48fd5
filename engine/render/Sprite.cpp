/*
 * Finds sprites by name, building them from an image file and an optional settings file beside it,
 * and caches the result. A name that is refused, not found or not decoded gets a logged
 * placeholder, so loading by name always returns a sprite. Clearing the cache raises a generation
 * number that holders of sprites can compare with the one they saw.
 */
#include "engine/render/Sprite.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/backend/sdl/ImageCodec.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine {

// Settings read from the file beside the image. The pivot is a fraction of the picture's size,
// unlike the pixels a Sprite stores.
struct SpriteMeta {
  float pixelsPerUnit = 100;
  float pivotX = 0.5f, pivotY = 0.5f;
};
ENGINE_RECORD(SpriteMeta, pixelsPerUnit, pivotX, pivotY)

namespace {
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> c;
  return c;
}

// Magenta with a dark cross: impossible to mistake for real art.
std::shared_ptr<const Sprite> Placeholder(std::string_view name) {
  // One image serves every placeholder; only the name differs.
  static const std::shared_ptr<const Image> image = [] {
    const int n = 64;
    auto img = std::make_shared<Image>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Dark pixels form a 4 px border and two diagonals, each 5 px across in a row.
        bool dark = x < 4 || y < 4 || x >= n - 4 || y >= n - 4 || std::abs(x - y) < 3 || std::abs(x + y - n + 1) < 3;
        uint8_t* p = img->pixel(x, y);
        p[0] = dark ? 40 : 255;
        p[1] = 0;
        p[2] = dark ? 40 : 255;
        p[3] = 255;
      }
    return img;
  }();
  // 64 px at 80 px per unit: one board cell.
  return std::make_shared<const Sprite>(std::string(name), image, Rect{0, 0, 64, 64}, Vector2{32, 32}, 80.f, true);
}
}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<const Image> texture, Rect rect, Vector2 pivotPx, float pixelsPerUnit,
               bool placeholder)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivotPx),
      ppu_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      placeholder_(placeholder) {}

std::shared_ptr<const Sprite> Sprite::FromImage(std::string name, std::shared_ptr<const Image> image,
                                                float pixelsPerUnit, Vector2 pivot) {
  if (!image) return nullptr;
  Rect r{0, 0, float(image->width()), float(image->height())};
  // Turns the pivot into pixels: 0.5 of a 64 px width is 32.
  return std::make_shared<const Sprite>(std::move(name), std::move(image), r,
                                        Vector2{pivot.x * r.width, pivot.y * r.height}, pixelsPerUnit);
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const Sprite> sprite;
  if (!Resources::IsSafeName(name)) {
    // refused and logged by the check
  } else if (auto found = Resources::FindAsset("sprites/" + std::string(name), {"png", "svg"})) {
    const std::string& path = *found;
    SpriteMeta meta;
    // Swaps the extension after the last dot, so sprites/gem.png is paired with
    // sprites/gem.sprite.json.
    std::string metaPath = path.substr(0, path.rfind('.')) + ".sprite.json";
    if (std::ifstream in(metaPath); in) {
      std::stringstream ss;
      ss << in.rdbuf();
      // A file that does not parse leaves the defaults: 100 px per unit and a centred pivot.
      if (auto m = ParseRecord<SpriteMeta>(ss.str(), metaPath)) meta = *m;
    }
    if (auto img = ImageCodec::LoadOnUse(path))
      sprite = FromImage(std::string(name), std::move(img), meta.pixelsPerUnit, {meta.pivotX, meta.pivotY});
  }
  if (!sprite) {
    Log::Once("sprite:" + std::string(name), LogLevel::Warning, "missing sprite " + std::string(name));
    sprite = Placeholder(name);
  }
  // Placeholders are cached too, so a file added later is picked up only after ClearCache().
  cache.emplace(std::string(name), sprite);
  return sprite;
}

namespace {
uint64_t cacheGeneration = 0;
}

void Sprite::ClearCache() {
  // Sprites still held elsewhere stay valid through their shared pointers; only later loads build
  // new ones.
  Cache().clear();
  ++cacheGeneration;
}

uint64_t Sprite::CacheGeneration() { return cacheGeneration; }

std::shared_ptr<const Sprite> Sprite::Square() {
  static const std::shared_ptr<const Sprite> square = [] {
    auto img = std::make_shared<Image>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        uint8_t* p = img->pixel(x, y);
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    // 4 px at 4 px per unit makes a square of exactly one unit. It lives outside the cache, so
    // ClearCache() leaves it alone.
    return FromImage("Square", img, 4);
  }();
  return square;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view name) { return Sprite::Load(name); }

}  // namespace engine
