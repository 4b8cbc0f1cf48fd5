/*
 * Walks the chunk list by seeking from header to header, takes the format fields from fmt and
 * returns at data, without reading a sample. ReadFile only opens the path and hands the stream to
 * Read, which needs a seekable one.
 */
#include "engine/audio/WavHeader.h"

#include <fstream>

namespace engine {

namespace {
// Little-endian; the top byte is widened first because 0x80 or more shifted by 24 would not fit an
// int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
bool ReadBytes(std::istream& in, unsigned char* buf, std::streamsize n) {
  in.read(reinterpret_cast<char*>(buf), n);
  return in.gcount() == n;
}
}  // namespace

std::optional<WavHeader> WavHeader::Read(std::istream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0, std::ios::beg);
  if (fileSize < 12) return std::nullopt;

  unsigned char riff[12];
  if (!ReadBytes(in, riff, 12)) return std::nullopt;
  if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" || std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return std::nullopt;

  WavHeader h;
  bool haveFmt = false;
  std::streamoff pos = 12;
  while (pos + 8 <= fileSize) {
    in.seekg(pos);
    unsigned char ch[8];
    if (!ReadBytes(in, ch, 8)) break;
    std::string id(reinterpret_cast<char*>(ch), 4);
    // Held in 64 bits so that adding the pad byte to 0xFFFFFFFF cannot wrap to 0 and stall the
    // walk.
    uint64_t size = U32(ch + 4);
    const std::streamoff body = pos + 8;
    if (id == "fmt ") {
      if (size < 16) return std::nullopt;
      unsigned char f[16];
      if (!ReadBytes(in, f, 16)) return std::nullopt;
      h.format = U16(f);
      h.channels = U16(f + 2);
      h.sampleRate = static_cast<int>(U32(f + 4));
      h.byteRate = U32(f + 8);
      h.bitsPerSample = U16(f + 14);
      if (h.channels == 0 || h.sampleRate == 0 || h.byteRate == 0) return std::nullopt;
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) return std::nullopt;  // fmt must come first to make sense of the samples
      // The loop condition keeps body at or before fileSize, so the difference is not negative.
      const uint64_t avail = static_cast<uint64_t>(fileSize - body);
      h.dataBytes = size < avail ? size : avail;  // truncated files and streaming sizes (0xFFFFFFFF)
      return h;
    }
    // With a body at 20 and a size of 5, the next header is at 26.
    pos = body + static_cast<std::streamoff>(size + (size & 1));  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<WavHeader> WavHeader::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Read(in);
}

}  // namespace engine
