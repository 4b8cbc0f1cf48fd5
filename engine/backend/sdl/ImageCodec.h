#pragma once
// Image files through SDL2_image. Used headless too, so sprite sizes are the same with or without a window.
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct ImageCodec {
  // PNG or SVG (SVG at its own size). Null, with a log line, when the file cannot be read.
  static std::shared_ptr<Image> Load(const std::string& path);
  static bool SavePng(const Image& image, const std::string& path);
};

}  // namespace engine
