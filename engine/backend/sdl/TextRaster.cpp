#include "engine/backend/sdl/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>
#include <algorithm>

#include "engine/backend/sdl/SdlInit.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr size_t kCacheLimit = 512;
constexpr size_t kFontLimit = 48;
// Faces asked per glyph when the text's own font lacks it: Chinese, Japanese and Korean, then Thai.
constexpr const char* kFallbackFonts[] = {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                                          "/usr/share/fonts/truetype/tlwg/Garuda.ttf"};
constexpr int kFallbackCount = int(sizeof kFallbackFonts / sizeof kFallbackFonts[0]);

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

void Remember(std::tuple<std::string, int, int> key, TTF_Font* f) { Cache().fonts[key] = f; }

// A scale tween can ask for many sizes: the open faces are bounded, closed only between two texts so that no
// face a text is being drawn with goes away under it.
void TrimFonts() {
  auto& fonts = Cache().fonts;
  if (fonts.size() < kFontLimit) return;
  for (auto& [k, open] : fonts)
    if (open) TTF_CloseFont(open);
  fonts.clear();
}

// Fallback face `index`, or null when the machine lacks it (logged once).
TTF_Font* OpenFallback(int index, int px, int outline) {
  if (!SdlInit::Ttf() || px <= 0) return nullptr;
  auto key = std::make_tuple(std::string("\x01") + "fallback" + char('0' + index), px, outline);
  auto& fonts = Cache().fonts;
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const char* path = kFallbackFonts[index];
  TTF_Font* f = std::filesystem::exists(path) ? TTF_OpenFont(path, px) : nullptr;
  if (!f)
    Log::Once(std::string("font-fallback:") + path, LogLevel::Warning,
              std::string("fallback font ") + path + " missing; its scripts draw as boxes");
  else if (outline > 0)
    TTF_SetFontOutline(f, outline);
  Remember(key, f);
  return f;
}

TTF_Font* OpenFont(std::string_view name, int px, int outline) {
  if (!SdlInit::Ttf() || px <= 0) return nullptr;
  auto key = std::make_tuple(std::string(name), px, outline);
  auto& fonts = Cache().fonts;
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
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
  Remember(key, f);
  return f;
}

std::shared_ptr<Image> FromSurface(SDL_Surface* s) {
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

std::shared_ptr<Image> Rasterise(TTF_Font* font, const std::string& text) {
  return FromSurface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
}

// Code points of UTF-8 text with the byte range each takes; a bad byte stands for itself.
struct CodePoint {
  uint32_t cp;
  size_t begin, end;
};
std::vector<CodePoint> Decode(std::string_view text) {
  std::vector<CodePoint> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > text.size()) n = 1;
    uint32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    out.push_back({cp, i, i + n});
    i += n;
  }
  return out;
}

bool IsSpace(uint32_t cp) { return cp <= 0x20 || cp == 0x3000 || (cp >= 0x200b && cp <= 0x200d) || cp == 0xfeff; }

// The face for a glyph: the text's own font when it has it, else the first fallback that has it; -1 when none has.
int FaceFor(TTF_Font* primary, uint32_t cp, int px) {
  if (TTF_GlyphIsProvided32(primary, cp)) return 0;
  for (int i = 0; i < kFallbackCount; ++i)
    if (TTF_Font* f = OpenFallback(i, px, 0); f && TTF_GlyphIsProvided32(f, cp)) return i + 1;
  return -1;
}

struct Run {
  int face;
  std::string text;
};

// Splits each line into runs of one face; false when the whole text is the text's own font's.
bool SplitRuns(TTF_Font* primary, std::string_view text, int px, std::vector<std::vector<Run>>& lines) {
  bool fallback = false;
  lines.assign(1, {});
  for (const CodePoint& c : Decode(text)) {
    if (c.cp == '\n') {
      lines.emplace_back();
      continue;
    }
    std::vector<Run>& line = lines.back();
    int face = IsSpace(c.cp) && !line.empty() ? line.back().face : FaceFor(primary, c.cp, px);
    if (face < 0) face = 0;  // nobody has it: the text's own font draws its box
    if (face > 0) fallback = true;
    if (line.empty() || line.back().face != face) line.push_back({face, {}});
    line.back().text.append(text.substr(c.begin, c.end - c.begin));
  }
  return fallback;
}

// Where each run of a split text goes: lines of runs on a shared baseline, stacked by the tallest face.
struct RunLayout {
  std::vector<std::pair<int, int>> at;  // top-left of each run's fill image, in run order
  std::vector<std::shared_ptr<Image>> fills;
  int width = 0, height = 0;
};

TTF_Font* FaceFont(TTF_Font* primary, int face, int px, int outline) {
  return face == 0 ? primary : OpenFallback(face - 1, px, outline);
}

RunLayout LayOut(TTF_Font* primary, const std::vector<std::vector<Run>>& lines, int px) {
  RunLayout out;
  int top = 0;
  for (const auto& line : lines) {
    int ascent = TTF_FontAscent(primary), skip = TTF_FontLineSkip(primary);
    for (const Run& run : line)
      if (TTF_Font* f = FaceFont(primary, run.face, px, 0)) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        skip = std::max(skip, TTF_FontLineSkip(f));
      }
    int x = 0, bottom = top + skip;
    for (const Run& run : line) {
      TTF_Font* f = FaceFont(primary, run.face, px, 0);
      auto img = f ? FromSurface(TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255})) : nullptr;
      const int y = top + ascent - (f ? TTF_FontAscent(f) : ascent);
      out.at.push_back({x, y});
      if (img) {
        x += img->width();
        bottom = std::max(bottom, y + img->height());
      }
      out.fills.push_back(std::move(img));
    }
    out.width = std::max(out.width, x);
    top = bottom;
  }
  out.height = top;
  return out;
}

// Copies src onto dst at (ox, oy), clipped.
void Blit(const Image& src, Image& dst, int ox, int oy) {
  for (int y = 0; y < src.height(); ++y) {
    if (y + oy < 0 || y + oy >= dst.height()) continue;
    const int x0 = std::max(0, -ox), x1 = std::min(src.width(), dst.width() - ox);
    if (x1 > x0) std::memcpy(dst.pixel(ox + x0, y + oy), src.pixel(x0, y), size_t(x1 - x0) * 4);
  }
}

// Images of a text whose glyphs come from several faces.
TextImages RenderRuns(TTF_Font* primary, TTF_Font* primaryOutline, const std::vector<std::vector<Run>>& lines, int px,
                      int outline) {
  TextImages out;
  RunLayout layout = LayOut(primary, lines, px);
  if (layout.width <= 0 || layout.height <= 0) return out;
  const int pad = primaryOutline ? outline : 0;
  auto fill = std::make_shared<Image>(layout.width + 2 * pad, layout.height + 2 * pad);
  for (size_t i = 0; i < layout.fills.size(); ++i)
    if (layout.fills[i]) Blit(*layout.fills[i], *fill, layout.at[i].first + pad, layout.at[i].second + pad);
  out.fill = fill;
  if (!primaryOutline) return out;
  auto line = std::make_shared<Image>(fill->width(), fill->height());
  size_t i = 0;
  for (const auto& runs : lines)
    for (const Run& run : runs) {
      TTF_Font* f = run.face == 0 ? primaryOutline : OpenFallback(run.face - 1, px, outline);
      if (f)
        if (auto img = FromSurface(TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255})))
          Blit(*img, *line, layout.at[i].first, layout.at[i].second);
      ++i;
    }
  out.outline = line;
  return out;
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
  TrimFonts();
  TTF_Font* f = OpenFont(font, pixelSize, 0);
  if (!f) return out;
  std::vector<std::vector<Run>> lines;
  if (SplitRuns(f, text, pixelSize, lines)) {
    out = RenderRuns(f, outlinePx > 0 ? OpenFont(font, pixelSize, outlinePx) : nullptr, lines, pixelSize, outlinePx);
    cache[key] = out;
    return out;
  }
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

int TextRaster::MissingGlyphs(std::string_view text, std::string_view font, int pixelSize) {
  TrimFonts();
  TTF_Font* f = OpenFont(font.empty() ? kDefaultFont : font, pixelSize, 0);
  if (!f) return -1;
  int missing = 0;
  for (const CodePoint& c : Decode(text))
    if (!IsSpace(c.cp) && FaceFor(f, c.cp, pixelSize) < 0) ++missing;
  return missing;
}

void TextRaster::ClearCache() { Cache().texts.clear(); }

}  // namespace engine
