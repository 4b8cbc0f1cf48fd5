#include "engine/backend/sdl/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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

bool ImageCodec::SavePng(const Image& image, const std::string& path) {
  SdlInit::Image();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data()), image.width(), image.height(),
                                                      32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
