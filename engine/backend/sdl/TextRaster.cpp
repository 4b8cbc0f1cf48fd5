#include "engine/backend/sdl/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/backend/sdl/SdlInit.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr size_t kCacheLimit = 512;
constexpr size_t kFontLimit = 48;

std::string FontPath(std::string_view name) {
  namespace fs = std::filesystem;
  if (auto found = Resources::FindAsset("fonts/" + std::string(name), {"ttf"})) return *found;
  fs::path p = fs::path(kSystemFonts) / (std::string(name) + ".ttf");
  if (fs::exists(p)) return p.string();
  return {};
}

struct FontCache {
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
  std::map<std::tuple<std::string, std::string, int, int>, TextImages> texts;
  // At exit the open faces are closed and the library shut, so nothing of it outlives the process's end.
  ~FontCache() {
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    fonts.clear();
    if (TTF_WasInit() > 0) TTF_Quit();
  }
};
FontCache& Cache() {
  static FontCache c;
  return c;
}

TTF_Font* OpenFont(std::string_view name, int px, int outline) {
  if (!SdlInit::Ttf() || px <= 0) return nullptr;
  auto key = std::make_tuple(std::string(name), px, outline);
  auto& fonts = Cache().fonts;
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  if (fonts.size() >= kFontLimit) {  // a scale tween can ask for many sizes; keep the open faces bounded
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    fonts.clear();
  }
  std::string path = FontPath(name);
  if (path.empty() && name != TextRaster::kDefaultFont) {
    Log::Once("font:" + std::string(name), LogLevel::Warning, "font " + std::string(name) + " not found, using the default");
    path = FontPath(TextRaster::kDefaultFont);
  }
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
  if (!f) {
    Log::Once("font-open", LogLevel::Error, "cannot open a font for text: " + std::string(TTF_GetError()));
  } else if (outline > 0) {
    TTF_SetFontOutline(f, outline);
  }
  fonts[key] = f;
  return f;
}

std::shared_ptr<Image> Rasterise(TTF_Font* font, const std::string& text) {
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  auto img = std::make_shared<Image>(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img->pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return img;
}

// Places src into a w×h image at (ox, oy), so the fill lines up with its outline.
std::shared_ptr<Image> Pad(const Image& src, int w, int h, int ox, int oy) {
  auto out = std::make_shared<Image>(w, h);
  for (int y = 0; y < src.height() && y + oy < h; ++y)
    std::memcpy(out->pixel(ox, y + oy), src.pixel(0, y), size_t(std::min(src.width(), w - ox)) * 4);
  return out;
}
}  // namespace

TextImages TextRaster::Render(std::string_view text, std::string_view font, int pixelSize, int outlinePx) {
  if (text.empty() || pixelSize <= 0) return {};
  if (font.empty()) font = kDefaultFont;
  auto& cache = Cache().texts;
  auto key = std::make_tuple(std::string(text), std::string(font), pixelSize, outlinePx);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (cache.size() >= kCacheLimit) cache.clear();

  TextImages out;
  TTF_Font* f = OpenFont(font, pixelSize, 0);
  if (!f) return out;
  std::shared_ptr<Image> fill = Rasterise(f, std::string(text));
  if (!fill) return out;
  if (outlinePx > 0) {
    if (TTF_Font* fo = OpenFont(font, pixelSize, outlinePx)) {
      if (auto line = Rasterise(fo, std::string(text))) {
        // The outlined face is larger by the outline on every side.
        out.outline = line;
        fill = Pad(*fill, line->width(), line->height(), outlinePx, outlinePx);
      }
    }
  }
  out.fill = fill;
  cache[key] = out;
  return out;
}

Vector2 TextRaster::Measure(std::string_view text, std::string_view font, int pixelSize) {
  // Measured on the rendered image, so several lines count too.
  TextImages t = Render(text, font, pixelSize, 0);
  return t.fill ? Vector2{float(t.fill->width()), float(t.fill->height())} : Vector2{};
}

void TextRaster::ClearCache() { Cache().texts.clear(); }

}  // namespace engine
