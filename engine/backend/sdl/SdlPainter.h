#pragma once
// Draws a DrawList through an SDL renderer with SDL_RenderGeometry. The window backend keeps one for its
// renderer; headless screenshots use a throw-away software renderer.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

class SdlPainter {
 public:
  explicit SdlPainter(void* sdlRenderer);  // SDL_Renderer*, kept opaque so callers need no SDL header
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void Paint(const DrawList& list);
  std::shared_ptr<Image> ReadPixels(int width, int height);  // what the renderer holds now

  // Draws the list with SDL's software renderer, off screen; works with no display at all.
  static std::shared_ptr<Image> PaintOffscreen(const DrawList& list);
  static bool Screenshot(const DrawList& list, const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
