#pragma once
// The pieces' sounds go through the scene's sound manager when there is one. The sound service lands
// separately; until its header is present the pieces are silent.
#if __has_include("core/SoundManager.h")
#include "core/SoundManager.h"
#define PIECE_SOUND(clip)                                                         \
  do {                                                                            \
    if (SoundManager* sm_ = Singleton<SoundManager>::GetInstance()) sm_->Play(sm_->clip); \
  } while (0)
#define LUMORIA_PIECE_SOUNDS 1
#else
#define PIECE_SOUND(clip) \
  do {                    \
  } while (0)
#define LUMORIA_PIECE_SOUNDS 0
#endif
