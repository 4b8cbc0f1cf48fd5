#pragma once
// Decoded RGBA pixels (8 bits per channel, rows top to bottom). Shared by sprites and rendered text;
// the SDL painter turns each one into a texture once.
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

class Image {
 public:
  Image(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0), id_(NextId()) {}
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }  // unique per image, for texture caches
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t* pixel(int x, int y) { return &pixels_[(size_t(y) * width_ + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &pixels_[(size_t(y) * width_ + x) * 4]; }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
};

}  // namespace engine
