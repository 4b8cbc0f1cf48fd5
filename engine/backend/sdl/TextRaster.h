#pragma once
// Text to pixels through SDL2_ttf, shared by headless and windowed runs so text sizes match.
// Glyphs come out white; the draw colour tints them, so colour and alpha changes need no new image.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct TextImages {
  std::shared_ptr<const Image> fill;
  std::shared_ptr<const Image> outline;  // null without outline; same size as fill, glyphs aligned
};

struct TextRaster {
  static constexpr const char* kDefaultFont = "DejaVuSans";
  // `font` names a file: assets/fonts/<font>.ttf over the asset roots, then the system's DejaVu folder.
  // An unknown font falls back to the default, logged once. Empty text or no font gives empty images.
  static TextImages Render(std::string_view text, std::string_view font, int pixelSize, int outlinePx = 0);
  // Glyphs the text's own font lacks are drawn from the CJK and Thai fallback faces.
  // Code points (spaces aside) that no face provides; -1 when no font opens.
  static int MissingGlyphs(std::string_view text, std::string_view font = kDefaultFont, int pixelSize = 24);
  static Vector2 Measure(std::string_view text, std::string_view font, int pixelSize);  // px
  static void ClearCache();
};

}  // namespace engine
