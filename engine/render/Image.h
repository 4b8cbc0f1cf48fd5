#pragma once
// Decoded RGBA pixels (8 bits per channel, rows top to bottom). Shared by sprites and rendered text;
// the SDL painter turns each one into a texture once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Image {
 public:
  Image(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0), id_(NextId()) {}
  // Pixels made on first read: `fill` gets the zeroed buffer (width * height * 4 bytes) and paints it. A picture
  // that is never drawn (every headless run without a screenshot) is never decoded.
  using Fill = std::function<void(uint8_t* pixels, int width, int height)>;
  Image(int width, int height, Fill fill) : width_(width), height_(height), fill_(std::move(fill)), id_(NextId()) {}
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }  // unique per image, for texture caches
  bool decoded() const { return !lazy_ || done_.load(std::memory_order_acquire); }
  uint8_t* data() { return Pixels().data(); }
  const uint8_t* data() const { return Pixels().data(); }
  uint8_t* pixel(int x, int y) { return &Pixels()[(size_t(y) * width_ + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &Pixels()[(size_t(y) * width_ + x) * 4]; }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  std::vector<uint8_t>& Pixels() const {
    if (lazy_ && !done_.load(std::memory_order_acquire)) Decode();
    return pixels_;
  }
  void Decode() const {
    std::lock_guard lock(decodeMutex_);
    if (done_.load(std::memory_order_relaxed)) return;
    pixels_.assign(size_t(width_) * height_ * 4, 0);
    Fill fill = std::move(fill_);
    fill_ = nullptr;
    if (fill) fill(pixels_.data(), width_, height_);
    done_.store(true, std::memory_order_release);
  }
  int width_, height_;
  mutable std::vector<uint8_t> pixels_;
  mutable Fill fill_;
  const bool lazy_ = static_cast<bool>(fill_);
  mutable std::atomic<bool> done_{false};
  mutable std::mutex decodeMutex_;
  uint64_t id_;
};

}  // namespace engine
