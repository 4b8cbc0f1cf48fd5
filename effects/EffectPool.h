#pragma once
// Shared steps of the effects: copies from the scene's object pool, giving them back, and one-shot sounds.
#include <string_view>

#include "core/SoundManager.h"

namespace engine {
class GameObject;
}

class EffectPool {
 public:
  // A copy of the pool template `name` (with `reuse`, an idle copy first); null when there is no pool or
  // the pool does not know the name (logged once per name).
  static engine::GameObject* Take(std::string_view name, bool reuse);

  enum class Refused { Deactivate, Destroy };
  // Hands `obj` to the pool, which destroys copies of its templates. Without a pool, or when the pool does
  // not know the name, `fallback` is applied instead.
  static void GiveBack(engine::GameObject& obj, Refused fallback);

  // Plays one named clip of the scene's SoundManager, when there is one.
  static void PlaySound(SoundManager::Clip SoundManager::*clip);
};
