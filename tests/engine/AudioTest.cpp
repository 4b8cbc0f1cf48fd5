/*
 * Tests the audio layer from WAV header parsing up to sources playing through a mixer. Headers are
 * built in memory; playback uses silent clips of known length, and running frames ages the voices
 * at 64 frames per second. A source starts voices in the shared mixer, and the tests look at the
 * result through the source, the play log and the mixer itself. Each new mixer numbers its voices
 * from 1 in order of play, which the checks by id depend on. The fixture gives every test a new
 * mixer and an empty, switched-on log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/WavHeader.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Lowest byte first, as RIFF stores its numbers, whatever the byte order of the machine.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// 16-bit PCM WAV with `frames` sample frames; an odd-sized chunk before fmt checks the padding rule.
std::string Wav(int rate, int channels, uint32_t frames, uint32_t claimedData = 0, bool extraChunk = true) {
  std::string body = "WAVE";
  if (extraChunk) {
    body += "LIST";
    // The stated size is 3 and leaves out the pad byte, because RIFF chunks start at even offsets.
    // A reader that skips only three bytes would look for "fmt " one byte too early.
    Put32(body, 3);
    body += "abc";
    body.push_back('\0');  // pad byte
  }
  body += "fmt ";
  Put32(body, 16);
  Put16(body, 1);
  Put16(body, static_cast<uint16_t>(channels));
  Put32(body, static_cast<uint32_t>(rate));
  // Bytes per second, followed by bytes per frame: at 44100 Hz stereo these are 176400 and 4.
  Put32(body, static_cast<uint32_t>(rate * channels * 2));
  Put16(body, static_cast<uint16_t>(channels * 2));
  Put16(body, 16);
  body += "data";
  uint32_t bytes = frames * channels * 2;
  // A non-zero claim replaces the true size in the header only; the samples written stay the same,
  // so the two can disagree.
  Put32(body, claimedData ? claimedData : bytes);
  body.append(bytes, '\0');
  std::string out = "RIFF";
  Put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

std::optional<WavHeader> Parse(const std::string& bytes) {
  std::istringstream in(bytes);
  return WavHeader::Read(in);
}

TEST(WavHeaderTest, ReadsLengthsAndRefusesWhatIsNotAWave) {
  // 11025 frames at 22050 Hz last half a second.
  auto mono = Parse(Wav(22050, 1, 11025));
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->sampleRate, 22050);
  EXPECT_EQ(mono->channels, 1);
  EXPECT_DOUBLE_EQ(mono->seconds(), 0.5);
  auto stereo = Parse(Wav(44100, 2, 4410, 0, false));
  ASSERT_TRUE(stereo);
  EXPECT_DOUBLE_EQ(stereo->seconds(), 0.1);
  // The 800 mono frames take 1600 bytes, and at 16000 bytes per second that is 0.1 s, however much
  // the header claims.
  auto truncated = Parse(Wav(8000, 1, 800, 0xFFFFFFFFu));  // streaming size: what the file holds counts
  ASSERT_TRUE(truncated);
  EXPECT_DOUBLE_EQ(truncated->seconds(), 0.1);

  std::string noData = Wav(8000, 1, 10);
  // Cuts the file just before its data chunk, leaving a valid format with no samples to measure.
  noData.resize(noData.find("data"));
  EXPECT_FALSE(Parse(noData));
  EXPECT_FALSE(Parse("RIFF\x04\0\0\0WAVX"));
  EXPECT_FALSE(Parse(""));
  std::string zeroRate = Wav(0, 1, 10);
  EXPECT_FALSE(Parse(zeroRate));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    auto m = std::make_unique<NullMixer>();
    // The mixer is handed over to Audio, so this raw pointer is only for looking at it. A test
    // that installs another mixer has to repoint it.
    mixer = m.get();
    Audio::SetMixer(std::move(m));
    Audio::SetPlayLogOn(true);
    Audio::ClearPlayLog();
  }
  void TearDown() override {
    App::Reset();
    Audio::SetMixer(nullptr);
  }
  NullMixer* mixer = nullptr;
};

TEST_F(AudioTest, LoadsClipsByNameWithTheirLengthAndLogsAMissingOneOnce) {
  testsupport::TempDir dir;
  // The asset roots are shared by the whole process. They are put back before the first assertion,
  // since a failing ASSERT leaves the test at once and would otherwise leave later tests looking
  // in a deleted folder.
  auto roots = Paths::assetRoots();
  Paths::SetAssetRoots({dir.path()});
  testsupport::WriteFile(dir / "sound/LoadTestPop.wav", Wav(22050, 1, 5512));
  testsupport::WriteFile(dir / "sound/LoadTestBroken.wav", "not a wave");
  auto clip = Resources::LoadClip("LoadTestPop");
  Log::Capture cap;
  auto missing = Resources::LoadClip("LoadTestNothing");
  auto again = Resources::LoadClip("LoadTestNothing");
  auto broken = Resources::LoadClip("LoadTestBroken");
  Paths::SetAssetRoots(roots);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "LoadTestPop");
  // 5512 frames at 22050 Hz come to 0.24998 s, hence the small tolerance.
  EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
  // The temporary folder is no longer a root by now, so getting the same clip back shows that it
  // is kept by name and not read again.
  EXPECT_EQ(Resources::LoadClip("LoadTestPop"), clip);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(again);
  EXPECT_FALSE(broken);
  // The clip was asked for twice but may be reported only once.
  EXPECT_EQ(cap.Count("LoadTestNothing"), 1);
  EXPECT_EQ(cap.Count("LoadTestBroken"), 1);

  // A null clip plays nothing and records nothing.
  auto& src = CreateObject("Sfx").AddComponent<AudioSource>();
  src.PlayOneShot(missing);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(Audio::playLog().empty());
}

TEST_F(AudioTest, IsPlayingCoversOverlappingOneShotsUntilTheLongestEnds) {
  auto& src = CreateObject("Sfx0").AddComponent<AudioSource>();
  auto shortClip = AudioClip::Silent("Short", 0.1f);   // 6.4 frames
  auto longClip = AudioClip::Silent("Long", 0.25f);    // 16 frames
  src.PlayOneShot(shortClip);
  src.PlayOneShot(longClip, 0.5f);
  EXPECT_TRUE(src.isPlaying());
  // Seven frames pass the short clip's 6.4; eight more make 15, one short of the long clip's 16,
  // and the last single frame ends it.
  App::RunFrames(7);
  EXPECT_TRUE(src.isPlaying());  // the short one ended, the long one plays on
  App::RunFrames(8);
  EXPECT_TRUE(src.isPlaying());
  App::RunFrames(1);
  EXPECT_FALSE(src.isPlaying());
  // Voices that ended must also be gone from the mixer, not merely be reported as silent.
  EXPECT_EQ(mixer->aliveCount(), 0);
}

TEST_F(AudioTest, ThePlayLogRecordsClipSourceAndVolume) {
  auto& a = CreateObject("Sfx0").AddComponent<AudioSource>();
  auto& music = CreateObject("Music").AddComponent<AudioSource>();
  auto hit = AudioClip::Silent("BlockDestroy", 0.2f);
  a.SetVolume(0.8f);
  a.PlayOneShot(hit, 0.5f);
  music.SetClip(AudioClip::Silent("BGM", 30));
  music.SetLoop(true);
  music.SetMute(true);
  music.Play();
  const auto& log = Audio::playLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].clip, "BlockDestroy");
  EXPECT_EQ(log[0].source, &a);
  EXPECT_EQ(log[0].sourceObject, "Sfx0");
  // The log holds the effective volume: source volume 0.8 times one-shot scale 0.5.
  EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
  EXPECT_TRUE(log[0].oneShot);
  EXPECT_EQ(log[1].clip, "BGM");
  EXPECT_EQ(log[1].volume, 0.f);  // muted
  EXPECT_TRUE(log[1].loop);
  // That is 40 seconds, past the clip's 30.
  App::RunFrames(64 * 40);
  EXPECT_TRUE(music.isPlaying());  // loops never end on their own
}

// The log is a test's tool: off, a long run keeps nothing (the sound still plays); a reset empties it.
TEST_F(AudioTest, ThePlayLogKeepsNothingWhenOffAndIsEmptiedByAReset) {
  auto& a = CreateObject("Sfx0").AddComponent<AudioSource>();
  auto hit = AudioClip::Silent("BlockDestroy", 0.2f);
  a.PlayOneShot(hit);
  EXPECT_EQ(Audio::playLog().size(), 1u);
  App::Reset();
  // The reset clears the entries but leaves the recording switch as it was.
  EXPECT_TRUE(Audio::playLog().empty());
  EXPECT_TRUE(Audio::playLogOn());
  Audio::SetPlayLogOn(false);
  auto& b = CreateObject("Sfx1").AddComponent<AudioSource>();
  b.PlayOneShot(hit);
  EXPECT_TRUE(b.isPlaying());
  EXPECT_TRUE(Audio::playLog().empty());
  Audio::SetPlayLogOn(true);
}

TEST_F(AudioTest, VolumePauseAndStopReachSoundsAlreadyPlaying) {
  GameObject& go = CreateObject("Music");
  auto& src = go.AddComponent<AudioSource>();
  src.SetClip(AudioClip::Silent("BGM", 0.5f));
  src.Play();
  src.PlayOneShot(AudioClip::Silent("Pop", 0.5f), 0.5f);
  src.SetVolume(0.5f);
  ASSERT_EQ(Audio::playLog().size(), 2u);
  EXPECT_EQ(mixer->aliveCount(), 2);
  // The first voice follows the source volume directly. The one-shot keeps its own scale of 0.5,
  // so it ends at 0.5 * 0.5 = 0.25, though both were started before the volume changed.
  EXPECT_FLOAT_EQ(mixer->VolumeOf(1), 0.5f);
  EXPECT_FLOAT_EQ(mixer->VolumeOf(2), 0.25f);
  src.Pause();
  EXPECT_FALSE(src.isPlaying());
  // One second is twice the length of either clip, so both would have ended if pausing did not
  // hold their age.
  App::RunFrames(64);  // paused sounds do not age
  src.UnPause();
  EXPECT_TRUE(src.isPlaying());
  src.Play();  // restarts the clip, keeps the one-shot
  // The count stays at two because the clip's old voice is replaced, not joined by a second one.
  EXPECT_EQ(mixer->aliveCount(), 2);
  go.SetActive(false);  // a switched-off source falls silent
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(mixer->aliveCount(), 0);
}

// The mixer keeps its voices by id: plays, stops from the middle and ends by age must leave every lookup right.
TEST(NullMixerTest, VoicesStoppedOrEndedAnywhereLeaveTheOthersFound) {
  NullMixer m;
  // A plain list that mirrors what the mixer should hold. It goes through the same stops, volume
  // changes and ageing, and the two are compared after each step.
  struct Model {
    int id;
    double remaining;
    float volume;
    bool loop;
  };
  std::vector<Model> model;
  for (int i = 0; i < 12; ++i) {
    // Lengths run from 0.05 to 0.25 s in a scattered order (0.05, 0.15, 0.25, 0.1, 0.2, then
    // again), so voices end in the middle of the mixer's set and not in the order they were
    // started.
    const float len = 0.05f * static_cast<float>(1 + (i * 7) % 5);
    // Voices 3, 7 and 11 of the loop counter repeat for good.
    const bool loop = i % 4 == 3;
    const int id = m.Play(AudioClip::Silent("V" + std::to_string(i), len), 0.1f * static_cast<float>(i), loop);
    model.push_back({id, len, 0.1f * static_cast<float>(i), loop});
  }
  // A null clip starts nothing and gives 0, which is no voice's id.
  ASSERT_EQ(m.Play(nullptr, 1, false), 0);
  auto stop = [&](size_t k) {
    m.Stop(model[k].id);
    model.erase(model.begin() + static_cast<long>(k));
  };
  // Removes one from the middle, then the first, then the last. The last is the loop made at i =
  // 11, which leaves two loops.
  stop(5);
  stop(0);
  stop(model.size() - 1);
  m.Stop(9999);  // unknown: nothing happens
  // After those removals index 2 is the voice made at i = 3, a loop, so its changed volume is
  // checked right up to the final step.
  m.SetVolume(model[2].id, 0.75f);
  model[2].volume = 0.75f;
  for (int step = 0; step < 12; ++step) {
    m.Advance(0.03);
    // Ages the model by the same 0.03 s as the mixer. Twelve steps make 0.36 s, longer than the
    // longest clip, so in the end only loops are left.
    std::erase_if(model, [](Model& v) {
      if (v.loop) return false;
      v.remaining -= 0.03;
      return v.remaining <= 1e-9;
    });
    ASSERT_EQ(m.aliveCount(), static_cast<int>(model.size())) << step;
    for (const Model& v : model) {
      EXPECT_TRUE(m.IsAlive(v.id)) << v.id;
      EXPECT_FLOAT_EQ(m.VolumeOf(v.id), v.volume) << v.id;
    }
  }
  // Covers id 0, the voices that are gone and a few ids never given out. For each of these the
  // mixer must answer not alive and a volume of -1.
  for (int id = 0; id < 16; ++id)
    if (std::none_of(model.begin(), model.end(), [id](const Model& v) { return v.id == id; })) {
      EXPECT_FALSE(m.IsAlive(id)) << id;
      EXPECT_EQ(m.VolumeOf(id), -1.f) << id;
    }
  EXPECT_EQ(model.size(), 2u);  // the loops play on
}

// Setting a source's volume to what it already has is passed over; every other change still reaches the voices.
TEST_F(AudioTest, RepeatedVolumesMutesAndANewMixerStillReachEveryVoice) {
  auto& src = CreateObject("Sfx").AddComponent<AudioSource>();
  src.SetClip(AudioClip::Silent("Loop", 1.f));
  src.SetLoop(true);
  src.Play();                                           // voice 1, at volume 1
  src.PlayOneShot(AudioClip::Silent("Pop", 1.f), 0.5f);  // voice 2
  // One change to the source and the volumes then expected of voice 1 and voice 2. The steps build
  // on each other, so their order matters: the 0.8 set while muted is first heard at the unmute.
  struct Step {
    const char* what;
    std::function<void()> act;
    float main, shot;
  };
  const std::vector<Step> steps = {
      {"same volume", [&] { src.SetVolume(1.f); }, 1.f, 0.5f},
      {"lower", [&] { src.SetVolume(0.4f); }, 0.4f, 0.2f},
      {"same again", [&] { src.SetVolume(0.4f); }, 0.4f, 0.2f},
      {"mute", [&] { src.SetMute(true); }, 0.f, 0.f},
      {"same volume while muted", [&] { src.SetVolume(0.4f); }, 0.f, 0.f},
      {"new volume while muted", [&] { src.SetVolume(0.8f); }, 0.f, 0.f},
      {"unmute", [&] { src.SetMute(false); }, 0.8f, 0.4f},
      {"clamped to the same", [&] { src.SetVolume(0.8f); }, 0.8f, 0.4f},
      {"above one", [&] { src.SetVolume(3.f); }, 1.f, 0.5f},
      {"clamped above one again", [&] { src.SetVolume(2.f); }, 1.f, 0.5f},
  };
  for (const Step& s : steps) {
    s.act();
    // The one-shot is expected at half the main voice throughout, and volumes above one are
    // clamped before that scale applies: 3 gives 1 and 0.5.
    EXPECT_FLOAT_EQ(mixer->VolumeOf(1), s.main) << s.what;
    EXPECT_FLOAT_EQ(mixer->VolumeOf(2), s.shot) << s.what;
  }
  // Outside writes to a mixer are not the source's: a new mixer gets the source's volume on the next set,
  // even the same one.
  auto fresh = std::make_unique<NullMixer>();
  NullMixer* next = fresh.get();
  Audio::SetMixer(std::move(fresh));
  mixer = next;
  // These two voices take ids 1 and 2, the same ones the source remembers from the old mixer, and
  // start at 0.3 so that a write from the source can be seen.
  const int a = next->Play(AudioClip::Silent("Other", 1.f), 0.3f, true);
  const int b = next->Play(AudioClip::Silent("Other", 1.f), 0.3f, true);
  ASSERT_EQ(a, 1);
  ASSERT_EQ(b, 2);
  // The source already stands at 1 after the last clamp. If only the value were compared, this
  // call would be passed over and both voices would stay at 0.3.
  src.SetVolume(1.f);
  EXPECT_FLOAT_EQ(next->VolumeOf(1), 1.f);
  EXPECT_FLOAT_EQ(next->VolumeOf(2), 0.5f);
}

// A source that skips asking the mixer while nothing ended still sees every way its sounds end.
TEST_F(AudioTest, ASourceSeesItsSoundsEndHoweverTheyEnd) {
  auto& a = CreateObject("SfxA").AddComponent<AudioSource>();
  auto& b = CreateObject("SfxB").AddComponent<AudioSource>();
  a.PlayOneShot(AudioClip::Silent("Short", 0.05f));  // voice 1: 3.2 frames
  b.PlayOneShot(AudioClip::Silent("Long", 1.f));     // voice 2
  // Asking here gives each source a first answer that it could wrongly keep once its sound has
  // ended.
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  App::RunFrames(4);  // ends by age
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  a.PlayOneShot(AudioClip::Silent("Again", 1.f));  // voice 3, started after a's last look
  EXPECT_TRUE(a.isPlaying());
  // Voice 2 belongs to b. The stop goes straight to the mixer, so b can learn of it only by
  // asking, while a's voice 3 must be unaffected.
  mixer->Stop(2);  // stopped behind b's back
  EXPECT_FALSE(b.isPlaying());
  EXPECT_TRUE(a.isPlaying());
  // A new mixer has none of these voices.
  auto fresh = std::make_unique<NullMixer>();
  mixer = fresh.get();
  Audio::SetMixer(std::move(fresh));
  // The voice never ended in the old mixer, so the source has to notice that the mixer itself was
  // exchanged.
  EXPECT_FALSE(a.isPlaying());
  a.PlayOneShot(AudioClip::Silent("New", 1.f));
  EXPECT_TRUE(a.isPlaying());
  // The last way to end: the source's own stop, seen at once without a frame in between.
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
}

}  // namespace
