/*
 * Drives SoundManager with silent clips and judges it by the audio play log and the state of its
 * sources. The fixture wires two effect sources, one looping music source and two scene tracks, so
 * the tests can predict which source a clip lands on. Volumes follow the profile switches only
 * when a frame runs, so those tests change a switch first and then run a frame.
 */
#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tools/gen_sounds/SoundCatalog.h"

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using profile_test::ProfileTest;

namespace {

class SoundManagerTest : public ProfileTest {
 protected:
  // The base set-up resets the app, so the objects have to be created after it.
  void SetUp() override {
    ProfileTest::SetUp();
    Audio::SetPlayLogOn(true);
    Audio::ClearPlayLog();
    sound = &engine::CreateObject("SoundManager").AddComponent<SoundManager>();
    sfx0 = &engine::CreateObject("SFX0").AddComponent<AudioSource>();
    sfx1 = &engine::CreateObject("SFX1").AddComponent<AudioSource>();
    music = &engine::CreateObject("BGM").AddComponent<AudioSource>();
    music->SetLoop(true);
    sound->SFXSource = {engine::Ref<AudioSource>(sfx0), engine::Ref<AudioSource>(sfx1)};
    sound->BGMSource = engine::Ref<AudioSource>(music);
    sound->sceneBGM = {lobby, stage};
  }
  // The play log is switched off again here, so that no other test inherits it.
  void TearDown() override {
    Audio::ClearPlayLog();
    Audio::SetPlayLogOn(false);
    ProfileTest::TearDown();
  }
  // The sources the effects landed on, in play order.
  std::vector<const AudioSource*> EffectSources() const {
    std::vector<const AudioSource*> out;
    // Only one-shot plays count as effects, which keeps music out of the result.
    for (const auto& play : Audio::playLog())
      if (play.oneShot) out.push_back(play.source);
    return out;
  }

  std::shared_ptr<const AudioClip> a = AudioClip::Silent("BlockSwap", 0.5f), b = AudioClip::Silent("BlockDrop", 0.5f),
                                   c = AudioClip::Silent("Hint", 0.5f);
  std::shared_ptr<const AudioClip> lobby = AudioClip::Silent("LobbyBGM", 100), stage = AudioClip::Silent("StageBGM", 100);
  SoundManager* sound = nullptr;
  AudioSource *sfx0 = nullptr, *sfx1 = nullptr, *music = nullptr;
};

TEST_F(SoundManagerTest, EffectsTakeTheFirstIdleSourceElseSourceZero) {
  sound->Play(nullptr);  // takes no source
  sound->Play(a);
  sound->Play(b);
  sound->Play(c);  // both busy: overlaps on source 0
  EXPECT_EQ(EffectSources(), (std::vector<const AudioSource*>{sfx0, sfx1, sfx0}));
  // After these frames both sources are idle again, so the next clip goes back to the first one.
  engine::App::RunFrames(64);  // every clip has ended
  sound->Play(b);
  EXPECT_EQ(EffectSources().back(), sfx0);
  // Three earlier plays and this one; the null clip left no entry.
  EXPECT_EQ(EffectSources().size(), 4u);
}

TEST_F(SoundManagerTest, PlayByIndexIgnoresIndicesOutOfRange) {
  // Two slots make 2 the first index past the end, while index 1 is valid but holds no clip.
  sound->soundClip = {a, nullptr};
  sound->Play(-1);
  sound->Play(2);
  sound->Play(1);  // an empty slot
  EXPECT_TRUE(EffectSources().empty());
  sound->Play(0);
  ASSERT_EQ(Audio::playLog().size(), 1u);
  EXPECT_EQ(Audio::playLog()[0].clip, "BlockSwap");
}

TEST_F(SoundManagerTest, WithoutEffectSourcesClipsAreIgnoredWithOneLogLine) {
  // The line is logged once only, so an earlier use would hide it from the count below.
  engine::Log::ResetOnce();
  engine::Log::Capture log;
  sound->SFXSource.clear();
  sound->Play(a);
  sound->Play(b);
  EXPECT_EQ(log.Count("no effect sources"), 1);
  EXPECT_TRUE(Audio::playLog().empty());
  // Sources that are gone count as none.
  sound->SFXSource = {engine::Ref<AudioSource>(sfx0)};
  engine::Destroy(sfx0->gameObject());
  // The list still holds the Ref after this frame, but its object is gone, so its size alone does
  // not tell whether a source exists.
  engine::App::RunFrame();
  sound->Play(a);
  EXPECT_TRUE(Audio::playLog().empty());
}

TEST_F(SoundManagerTest, MusicStartsPausesResumesAndIgnoresBadIndices) {
  sound->PlayBGM(0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), lobby);
  engine::Log::Capture log;
  // A bad index leaves the current track playing, unlike the empty slot at the end of this test,
  // which stops it.
  sound->PlayBGM(2);
  sound->PlayBGM(-1);
  EXPECT_EQ(log.Count("this"), 2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip(), lobby);

  sound->PauseBGM();
  EXPECT_FALSE(music->isPlaying());
  sound->ResumeRGM();
  EXPECT_TRUE(music->isPlaying());
  sound->PlayBGM(1);
  EXPECT_EQ(music->clip(), stage);

  sound->sceneBGM[1] = nullptr;  // an empty slot stops the music
  sound->PlayBGM(1);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerTest, ProfileSwitchesSilenceMusicAndEffectsEveryFrame) {
  PlayerData& profile = NewProfile();
  profile.LoadData();
  sound->PlayBGM(0);
  sound->Play(a);
  engine::App::RunFrame();
  // With both switches on, as a fresh profile loads them, music and effects run at 0.8.
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_FLOAT_EQ(sfx0->volume(), 0.8f);

  profile.SetIsPlayBGM(false);
  profile.SetIsPlaySFX(false);
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  EXPECT_TRUE(music->isPlaying());  // silent, not stopped
  EXPECT_FLOAT_EQ(sfx0->volume(), 0.0f);  // also the source already playing
  EXPECT_FLOAT_EQ(sfx1->volume(), 0.0f);
  sound->Play(b);
  // A muted effect is still played and logged, only at volume 0.
  EXPECT_FLOAT_EQ(Audio::playLog().back().volume, 0.0f);

  profile.SetIsPlayBGM(true);
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  // The two switches are independent: turning music back on leaves the effects silent.
  EXPECT_FLOAT_EQ(sfx1->volume(), 0.0f);

  // The advert flag mutes music even though the profile switch is on.
  sound->IsAdsTime = true;
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

// No PlayerData exists in this test, so the frame has no switches to apply and must not touch the
// volumes.
TEST_F(SoundManagerTest, WithoutAProfileVolumesAreLeftAlone) {
  music->SetVolume(0.3f);
  sfx1->SetVolume(0.5f);
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_FLOAT_EQ(sfx1->volume(), 0.5f);
}

TEST_F(SoundManagerTest, NamedClipsAreReachableByTheirNames) {
  EXPECT_EQ(SoundManager::NamedClipNames().size(), 101u);
  for (auto name : sound_catalog::kNamedClips) EXPECT_NE(sound->NamedClip(name), nullptr) << name;
  // The lookup returns the address of the member itself, so assigning through it changes the named
  // field.
  SoundManager::Clip* field = sound->NamedClip("CameraFalsh");
  ASSERT_NE(field, nullptr);
  *field = a;
  EXPECT_EQ(sound->CameraFalsh, a);
  EXPECT_EQ(sound->NamedClip("NoSuchClip"), nullptr);
}

}  // namespace
