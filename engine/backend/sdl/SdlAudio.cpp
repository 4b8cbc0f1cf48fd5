/*
 * Plays clips through SDL_mixer and gives callers voice ids instead of channel numbers. A
 * successful play records the pairing both ways, voice to channel and channel to newest voice, and
 * later calls on a voice check both, so an id whose channel was reused has no effect. Loaded
 * sounds are kept by path until the mixer is destroyed. The factory starts SDL audio and opens the
 * device before it builds the mixer.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
// Also the size of voiceOf_, so a channel number can index that array.
constexpr int kChannels = 32;

class SdlMixer : public AudioMixer {
 public:
  ~SdlMixer() override {
    // Channels stop before their chunks are freed, since a playing channel still reads its chunk.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
    if (!clip || clip->path().empty()) return 0;
    Mix_Chunk* chunk = Chunk(clip->path());
    if (!chunk) return 0;
    // Channel -1 asks for any free one; a loop count of -1 repeats without end.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
      Log::Once("sdl-audio-busy", LogLevel::Warning, std::string("Audio: every channel is busy; a sound was dropped"));
      return 0;
    }
    Mix_Volume(ch, ToMix(volume));
    int id = next_++;
    // This retires the channel's former voice: if voice 3 ended on channel 0 and voice 9 starts
    // there, Channel(3) now gives -1.
    voiceOf_[ch] = id;
    channelOf_[id] = ch;
    return id;
  }

  void Stop(int voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    channelOf_.erase(voice);
  }

  void SetPaused(int voice, bool paused) override {
    if (int ch = Channel(voice); ch >= 0) {
      if (paused) Mix_Pause(ch);
      else Mix_Resume(ch);
    }
  }

  void SetVolume(int voice, float volume) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMix(volume));
  }

  bool IsAlive(int voice) const override { return Channel(voice) >= 0; }

 private:
  // Rounds to the nearest step: with a maximum of 128, 0.7 gives 90.1, cut to 90.
  static int ToMix(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

  // The channel still playing this voice, or -1 (ended, stopped, or taken by a newer voice).
  int Channel(int voice) const {
    auto it = channelOf_.find(voice);
    if (it == channelOf_.end()) return -1;
    int ch = it->second;
    // Mix_Playing also counts paused channels, so a paused voice stays alive.
    if (voiceOf_[ch] != voice || !Mix_Playing(ch)) return -1;
    return ch;
  }

  Mix_Chunk* Chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) Log::Warning("Audio: cannot decode " + path + ": " + Mix_GetError());
    // A failed load is stored as null, so it is neither retried nor logged again.
    chunks_.emplace(path, c);
    return c;
  }

  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::array<int, kChannels> voiceOf_{};
  std::unordered_map<int, int> channelOf_;
  // Starts at 1 because Play returns 0 for "no voice" and voiceOf_ starts out as zeros.
  int next_ = 1;
};
}  // namespace

std::unique_ptr<AudioMixer> MakeSdlMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); sounds are silent");
    return nullptr;
  }
  // The dummy driver (CI) is silent anyway; the null mixer keeps sound lengths in game time there.
  if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::string(driver) == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "); sounds are silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<SdlMixer>();
}

}  // namespace engine
