// Resources::LoadClip: assets/sound/<Name>.wav over the asset roots; the length comes from the WAV header.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavHeader.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace engine {

// Resolves a clip name to one shared AudioClip, reading the header only on the first request.
// Missing and unreadable files are cached as null, so they are not tried again in this run.
std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;  // misses too
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  const std::string n(name);
  // An unsafe name is never searched for and counts as missing.
  auto path = IsSafeName(name) ? FindAsset("sound/" + n, {"wav"}) : std::nullopt;
  if (!path) {
    Log::Once("clip:" + n, LogLevel::Warning, "Audio: no clip \"" + n + "\" (plays nothing)");
  } else if (auto h = WavHeader::ReadFile(*path)) {
    // The length is data bytes over byte rate: 44100 bytes at 88200 per second give 0.5 s.
    clip = std::make_shared<const AudioClip>(n, *path, static_cast<float>(h->seconds()), h->channels, h->sampleRate);
  } else {
    Log::Once("clip:" + n, LogLevel::Warning, "Audio: " + *path + " is not a readable WAV file (plays nothing)");
  }
  cache.emplace(n, clip);
  return clip;
}

}  // namespace engine
