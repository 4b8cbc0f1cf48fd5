#pragma once
// A sound by name. The file is decoded by the SDL mixer on first play; headless only needs the length.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::string path, float length, int channels = 0, int frequency = 0)
      : name_(std::move(name)), path_(std::move(path)), length_(length), channels_(channels), frequency_(frequency) {}

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }  // empty for clips made in code (tests)
  float length() const { return length_; }           // seconds
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

  // A clip of a given length with no file: the null mixer times it; a real mixer plays silence.
  static std::shared_ptr<const AudioClip> Silent(std::string name, float seconds) {
    return std::make_shared<const AudioClip>(std::move(name), std::string(), seconds);
  }

 private:
  std::string name_, path_;
  float length_ = 0;
  int channels_ = 0, frequency_ = 0;
};

}  // namespace engine
