#pragma once
// The facts of a RIFF/WAVE file that timing needs, read without decoding (the null mixer knows lengths this way).
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace engine {

struct WavHeader {
  int format = 0;  // 1 PCM, 3 float, 0xFFFE extensible
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t byteRate = 0;
  uint64_t dataBytes = 0;  // clamped to what the file really holds

  double seconds() const { return byteRate ? static_cast<double>(dataBytes) / byteRate : 0.0; }

  // nullopt when the stream is not a WAVE file with a usable fmt and data chunk.
  static std::optional<WavHeader> Read(std::istream& in);
  static std::optional<WavHeader> ReadFile(const std::string& path);
};

}  // namespace engine
