#pragma once
// One of the sound manager's named clips, when the scene has a sound manager.
#include "core/SoundManager.h"

inline void PlayClip(SoundManager::Clip SoundManager::*clip) {
  if (SoundManager* sm = SoundManager::GetInstance()) sm->Play(sm->*clip);
}
