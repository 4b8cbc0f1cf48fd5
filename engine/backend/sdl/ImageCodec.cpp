/*
 * Decodes picture files through SDL_image into RGBA Images and writes Images out as PNG. A decoded
 * surface is converted to one pixel format and copied row by row into a new Image. For an SVG, the
 * start of the file is searched for a root tag that gives a plain pixel size; if it has one, the
 * Image is made with that size and a callback that decodes the file later. Without a usable size
 * the file is decoded at once.
 */
#include "engine/backend/sdl/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "engine/backend/sdl/SdlInit.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
// Copies any surface into our RGBA byte order.
std::shared_ptr<Image> FromSurface(SDL_Surface* src) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto img = std::make_shared<Image>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Rows are copied one by one because the surface's pitch may be larger than width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(img->pixel(0, y), static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}
}  // namespace

std::shared_ptr<Image> ImageCodec::Load(const std::string& path) {
  SdlInit::Image();
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    Log::Warning("cannot read image " + path + ": " + IMG_GetError());
    return nullptr;
  }
  auto img = FromSurface(s);
  SDL_FreeSurface(s);
  if (!img) Log::Warning("cannot convert image " + path);
  return img;
}

namespace {
// The value of attribute `name` inside the tag text `tag`, when written name="..." or name='...'.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;  // not stroke-width
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    // A longer name that only starts with the wanted one has no '=' here, so the search moves on.
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i];
    const size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// Whole pixels only: fractions and other units are left to the decoder, which knows how it rounds them.
std::optional<int> WholePixels(std::string_view v) {
  // "64px" becomes "64"; a bare "px" keeps its letters and fails the digit test below.
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  // At most five digits, so n stays at or below 99999 and cannot overflow.
  if (v.empty() || v.size() > 5) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? std::optional<int>(n) : std::nullopt;
}
}  // namespace

std::optional<std::pair<int, int>> ImageCodec::SvgSize(std::string_view text) {
  size_t open = text.find("<svg");
  if (open == std::string_view::npos || open + 4 >= text.size() ||
      !std::isspace(static_cast<unsigned char>(text[open + 4])))
    return std::nullopt;
  const size_t close = text.find('>', open);
  // LoadOnUse passes only the start of a file, so the tag may be cut off; that counts as no size.
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(open, close - open);
  auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
  if (!w || !h) return std::nullopt;
  auto pw = WholePixels(*w), ph = WholePixels(*h);
  if (!pw || !ph) return std::nullopt;
  return std::pair{*pw, *ph};
}

std::shared_ptr<Image> ImageCodec::LoadOnUse(const std::string& path) {
  // The comparison is case-sensitive: a name ending in ".SVG" is decoded at once.
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".svg") != 0) return Load(path);
  std::string head(4096, '\0');
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Load(path);  // Load says why
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to the bytes really read, so a short file's zero padding is not searched.
    head.resize(static_cast<size_t>(in.gcount()));
  }
  auto size = SvgSize(head);
  if (!size) return Load(path);
  // The path is captured by value because the callback can run long after this call has returned.
  return std::make_shared<Image>(size->first, size->second, [path](uint8_t* pixels, int width, int height) {
    auto decoded = Load(path);
    if (!decoded) return;  // logged; the picture stays transparent
    if (decoded->width() != width || decoded->height() != height)
      Log::Warning("image " + path + " decoded at " + std::to_string(decoded->width()) + "x" +
                   std::to_string(decoded->height()) + ", not the " + std::to_string(width) + "x" +
                   std::to_string(height) + " its header gives");
    // The buffer holds width x height pixels, so only the overlap is copied: 100x50 stated and
    // 101x50 decoded copies 100 pixels of each row.
    const int w = std::min(width, decoded->width()), h = std::min(height, decoded->height());
    for (int y = 0; y < h; ++y) std::memcpy(pixels + size_t(y) * width * 4, decoded->pixel(0, y), size_t(w) * 4);
  });
}

bool ImageCodec::SavePng(const Image& image, const std::string& path) {
  SdlInit::Image();
  // The surface borrows the Image's pixels without copying them, and freeing it leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data()), image.width(), image.height(),
                                                      32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
