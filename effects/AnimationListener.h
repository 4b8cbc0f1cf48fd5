#pragma once
// Plays sounds for animation events and a few callers by a fixed code table.
#include <string_view>

#include "engine/core/Component.h"

class AnimationListener : public engine::Component {
 public:
  // The SoundManager clip of a code; empty for codes that play nothing.
  static std::string_view ClipName(int num);
  void Play(int num);

 protected:
  void Awake() override;
};
