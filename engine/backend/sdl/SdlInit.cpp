/*
 * Starts SDL_image and SDL_ttf on first request and keeps each result in a function-local static,
 * so start-up and its error log happen once and later calls return the same answer.
 */
#include "engine/backend/sdl/SdlInit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/io/Log.h"

namespace engine {

bool SdlInit::Image() {
  static const bool ok = [] {
    int want = IMG_INIT_PNG;
    if ((IMG_Init(want) & want) != want) {
      Log::Error(std::string("SDL_image: ") + IMG_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

bool SdlInit::Ttf() {
  static const bool ok = [] {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

}  // namespace engine
