#pragma once
// Image files through SDL2_image. Used headless too, so sprite sizes are the same with or without a window.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Image.h"

namespace engine {

struct ImageCodec {
  // PNG or SVG (SVG at its own size). Null, with a log line, when the file cannot be read.
  static std::shared_ptr<Image> Load(const std::string& path);
  // As Load, but an SVG whose root states its size in whole pixels is only rasterised when its pixels are first
  // read. Anything else is decoded at once.
  static std::shared_ptr<Image> LoadOnUse(const std::string& path);
  // The size an SVG's root element states (width and height in whole pixels, "px" or no unit); nullopt otherwise.
  static std::optional<std::pair<int, int>> SvgSize(std::string_view text);
  static bool SavePng(const Image& image, const std::string& path);
};

}  // namespace engine
