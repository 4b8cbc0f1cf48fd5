#pragma once
// Reference-counted start-up of the SDL parts the engine uses without a window (image, ttf).

namespace engine {

struct SdlInit {
  static bool Image();  // SDL2_image with PNG and SVG
  static bool Ttf();
};

}  // namespace engine
