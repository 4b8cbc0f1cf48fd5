/*
 * Draws lists of coloured, optionally textured triangles through an SDL renderer and reads the
 * result back as an Image. Paint first frees textures whose images are gone, then clears the
 * target and draws the items in list order, uploading an image when it is first met. The texture
 * cache belongs to one painter because an SDL texture works only with the renderer that made it.
 * Off-screen painting takes the same path with a temporary software renderer.
 */
#include "engine/backend/sdl/SdlPainter.h"

#include <SDL.h>

#include <unordered_map>

#include "engine/backend/sdl/ImageCodec.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
struct CachedTexture {
  SDL_Texture* texture = nullptr;
  // Weak, so the cache does not keep an image alive; its expiry tells DropUnused to free the
  // texture.
  std::weak_ptr<const Image> image;
};

// Clamps and rounds to nearest: 0.5 gives 128, and 1.7 gives 255.
Uint8 ToByte(float v) { return Uint8(Mathf::Clamp01(v) * 255.f + 0.5f); }
}  // namespace

struct SdlPainter::Impl {
  SDL_Renderer* renderer;
  std::unordered_map<uint64_t, CachedTexture> textures;
  // Scratch space reused between items to save allocations.
  std::vector<SDL_Vertex> verts;

  SDL_Texture* TextureFor(const std::shared_ptr<const Image>& img) {
    auto it = textures.find(img->id());
    // A hit returns the texture as first uploaded, so later pixel changes under the same id are
    // not shown.
    if (it != textures.end()) return it->second.texture;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->width(), img->height());
    if (t) {
      SDL_UpdateTexture(t, nullptr, img->data(), img->width() * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else {
      Log::Once("texture-fail", LogLevel::Error, std::string("cannot make a texture: ") + SDL_GetError());
    }
    // A failure is cached as null too, so it is not retried while the image lives.
    textures[img->id()] = {t, img};
    return t;
  }

  // Text images come and go; textures of images nobody holds are freed.
  void DropUnused() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.image.expired()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }
};

SdlPainter::SdlPainter(void* sdlRenderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = static_cast<SDL_Renderer*>(sdlRenderer);
}

// Must run while the renderer still exists.
SdlPainter::~SdlPainter() {
  for (auto& [id, t] : impl_->textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlPainter::Paint(const DrawList& list) {
  SDL_Renderer* r = impl_->renderer;
  impl_->DropUnused();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, ToByte(list.clearColor.r), ToByte(list.clearColor.g), ToByte(list.clearColor.b), 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (const DrawItem& item : list.items) {
    if (item.vertices.empty()) continue;
    SDL_Texture* tex = item.image ? impl_->TextureFor(item.image) : nullptr;
    // Drawing with a null texture would fill the shape with plain vertex colours, as for items
    // that have no image.
    if (item.image && !tex) continue;
    auto& v = impl_->verts;
    v.clear();
    for (const DrawVertex& d : item.vertices)
      v.push_back({{d.pos.x, d.pos.y}, {ToByte(d.color.r), ToByte(d.color.g), ToByte(d.color.b), ToByte(d.color.a)}, {d.uv.x, d.uv.y}});
    // With no index list, every three vertices in a row form one triangle.
    SDL_RenderGeometry(r, tex, v.data(), int(v.size()), nullptr, 0);
  }
}

std::shared_ptr<Image> SdlPainter::ReadPixels(int width, int height) {
  auto img = std::make_shared<Image>(width, height);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img->data(), width * 4) != 0) {
    Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  return img;
}

std::shared_ptr<Image> SdlPainter::PaintOffscreen(const DrawList& list) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  std::shared_ptr<Image> img;
  if (r) {
    {
      // The inner scope ends the painter, and with it its textures, before the renderer is
      // destroyed.
      SdlPainter painter(r);
      painter.Paint(list);
      img = painter.ReadPixels(list.width, list.height);
    }
    SDL_DestroyRenderer(r);
  } else {
    Log::Error(std::string("no software renderer: ") + SDL_GetError());
  }
  // Freed last, since the renderer draws into this surface.
  SDL_FreeSurface(surface);
  return img;
}

bool SdlPainter::Screenshot(const DrawList& list, const std::string& path) {
  auto img = PaintOffscreen(list);
  return img && ImageCodec::SavePng(*img, path);
}

}  // namespace engine
