#include "engine/audio/Audio.h"

#include "engine/audio/NullMixer.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct AudioWorld {
  std::unique_ptr<AudioMixer> mixer = std::make_unique<NullMixer>();
  bool isNull = true;
  uint64_t generation = 1;
  std::vector<AudioPlay> log;
  bool logOn = false;
  bool hooked = false;
};
AudioWorld& World() {
  static AudioWorld* w = new AudioWorld;  // never freed: components may outlive static teardown at exit
  return *w;
}
}  // namespace

AudioMixer& Audio::mixer() { return *World().mixer; }

void Audio::SetMixer(std::unique_ptr<AudioMixer> m) {
  auto& w = World();
  w.isNull = !m;
  w.mixer = m ? std::move(m) : std::make_unique<NullMixer>();
  ++w.generation;
}

uint64_t Audio::mixerGeneration() { return World().generation; }

bool Audio::usingNullMixer() { return World().isNull; }

const std::vector<AudioPlay>& Audio::playLog() { return World().log; }
void Audio::ClearPlayLog() { World().log.clear(); }
void Audio::SetPlayLogOn(bool on) { World().logOn = on; }
bool Audio::playLogOn() { return World().logOn; }
void Audio::Record(AudioPlay play) {
  if (World().logOn) World().log.push_back(std::move(play));
}

void Audio::EnsureHooked() {
  auto& w = World();
  if (w.hooked) return;
  w.hooked = true;
  // Start of the frame: a sound started during frame N has aged one frame when frame N+1's code looks at it.
  App::AddPhaseHook(Phase::MainThreadQueue, [] { Audio::mixer().Advance(Time::deltaTime()); });
}

}  // namespace engine
