#pragma once
// SDL2_mixer behind the AudioMixer seam (32 channels). Null when no audio device opens; the caller keeps the null mixer.
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace engine {

std::unique_ptr<AudioMixer> MakeSdlMixer();

}  // namespace engine
