#pragma once
// Shared set-up of the effects tests: a clean world, a pool of named templates and a sound manager whose
// named clips are silent clips named after their fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DynamicObjectPool.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    AnimationManager::ResetCounters();
    engine::Audio::SetPlayLogOn(true);
    engine::Audio::ClearPlayLog();
  }
  void TearDown() override {
    engine::App::Reset();
    AnimationManager::ResetCounters();
  }

  DynamicObjectPool& Pool(const std::vector<std::string>& names) {
    auto& pool = engine::CreateObject("Pool").AddComponent<DynamicObjectPool>();
    for (const std::string& n : names) {
      pool._objectPrefabs.push_back(n);
      pool._objectParents.emplace_back(nullptr);
      pool._amountToBuffer.push_back(0);
    }
    pool.Init();
    return pool;
  }

  // The scene's sound manager (a new one when there is none), with every named clip set.
  SoundManager& Sounds() {
    SoundManager* found = SoundManager::GetInstance();
    SoundManager& sm = found ? *found : engine::CreateObject("Sound").AddComponent<SoundManager>();
    if (sm.SFXSource.empty()) sm.SFXSource.emplace_back(&sm.gameObject().AddComponent<engine::AudioSource>());
    for (std::string_view name : SoundManager::NamedClipNames())
      *sm.NamedClip(name) = engine::AudioClip::Silent(std::string(name), 0.05f);
    return sm;
  }

  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& p : engine::Audio::playLog()) out.push_back(p.clip);
    return out;
  }
};
