// Synthesises the game's sound effects and music as 16-bit mono PCM WAV files.
// Usage: gen_sounds <out-dir>   (writes <out-dir>/<Name>.wav and <out-dir>/index.txt last)
// Everything is computed from fixed recipes and a private generator, so the output is byte-identical on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SoundCatalog.h"

namespace {

// An int on purpose of the arithmetic below: kRate / 100 is a whole 220 samples, while a float
// time multiplied by it gives a fractional count that the casts cut off.
constexpr int kRate = sound_catalog::kSampleRate;
constexpr float kPi = 3.14159265358979f;

// Square and Saw swing between -0.6 and 0.6, the other shapes between -1 and 1. Only Square reads
// the duty field, and Noise ignores pitch and vibrato altogether.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Times are in seconds: a rises from 0 to 1, d falls from 1 to the level s, and r fades from s to
// 0. The fade lies inside the voice's duration, not after it. Callers fill the fields by position,
// so their order matters.
struct Env {
  float a = 0.005f, d = 0.05f, s = 0.7f, r = 0.05f;
};

// One sound event within a clip. Clip::Add runs the wave through the low-pass, then the high-pass,
// and last multiplies by gain and envelope. Start and duration are in seconds from the clip's
// beginning.
struct Voice {
  Wave wave = Wave::Sine;
  float f0 = 440, f1 = 0;  // f1 == 0: no sweep
  float start = 0, dur = 0.1f;
  Env env;
  // Matters only relative to the other voices of the same clip, because Pcm rescales the finished
  // mix to a fixed peak. Doubling every gain in a recipe changes nothing audible.
  float gain = 0.5f;
  float duty = 0.5f;
  // With lp1 left at 0 the cutoff stays at lp0 for the whole voice.
  float lp0 = 0, lp1 = 0;  // one-pole low-pass cutoff sweep in Hz (0: none)
  float hp = 0;            // one-pole high-pass cutoff in Hz (0: none)
  float vibHz = 0, vibDepth = 0;
};

// xorshift32: tiny, fast, and ours, so files never change with the library.
struct Rng {
  uint32_t s;
  // A zero state would stay zero through every shift and xor, so a zero seed is replaced by a
  // nonzero constant.
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  float Next() {  // [-1, 1)
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Keeps the top 24 bits, which a float holds exactly: 0 gives -1, 8388608 gives 0, and the
    // largest value, 16777215, gives just under 1.
    return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
  }
};

// FNV-1a over the bytes of the name, with the multiplication wrapping at 32 bits. It seeds a
// clip's noise, so renaming a clip also changes how its noise voices come out. std::hash would not
// do here, as its values may differ between libraries.
uint32_t Fnv(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Equal temperament with note 69 at 440 Hz: 12 more doubles the frequency, so 81 gives 880 Hz and
// 57 gives 220 Hz.
float Midi(float m) { return 440.0f * std::pow(2.0f, (m - 69.0f) / 12.0f); }

// Level of the envelope at t seconds into a voice of length dur, found by testing the stages in
// order. A stage of zero length is passed over by its own test, which keeps its division from
// being reached.
float EnvAt(const Env& e, float t, float dur) {
  float a = e.a, d = e.d, r = e.r;
  float need = a + d + r;
  // A voice too short for its envelope gets all three stages shrunk by one factor, so that it
  // still ends at 0 without a click. Hit needs 0.091 s; on the 0.04 s noise in Knock the factor is
  // about 0.44, the release becomes about 0.026 s, and no time is left to hold s.
  if (need > dur && need > 0) {
    float k = dur / need;
    a *= k, d *= k, r *= k;
  }
  if (t < a) return a > 0 ? t / a : 1.0f;
  if (t < a + d) return 1.0f - (1.0f - e.s) * ((t - a) / d);
  if (t < dur - r) return e.s;
  if (t < dur) return r > 0 ? e.s * (dur - t) / r : 0.0f;
  return 0.0f;
}

// Mixing buffer for one sound: a recipe calls Add for each voice, then Pcm turns the sum into
// samples. The length is fixed at construction, so a recipe can't extend it by adding later
// voices.
class Clip {
 public:
  Clip(const std::string& name, float seconds, bool loop = false)
      : buf_(static_cast<size_t>(seconds * kRate), 0.0f), loop_(loop), rng_(Fnv(name)) {}

  // Renders one voice sample by sample and adds it to what the buffer already holds, so tonal
  // voices may come in any order. Noise voices may not be reordered without changing the output,
  // since they draw from the clip's one generator.
  void Add(const Voice& v) {
    const int n = static_cast<int>(v.dur * kRate);
    const int first = static_cast<int>(v.start * kRate);
    double phase = 0;
    float lpState = 0, hpPrevIn = 0, hpState = 0;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float u = v.dur > 0 ? t / v.dur : 0;
      // Glides by equal ratios rather than equal steps in Hz, which the ear hears as an even
      // slide. From 400 to 900 Hz the midpoint is 600, not 650. A sweep therefore needs f0 above
      // 0.
      float f = v.f1 > 0 ? v.f0 * std::pow(v.f1 / v.f0, u) : v.f0;
      if (v.vibDepth > 0) f *= 1.0f + v.vibDepth * std::sin(2 * kPi * v.vibHz * t);
      // The phase, counted in cycles, is summed up from the current frequency. Computing it as f *
      // t would make the wave jump whenever a sweep or vibrato changes f. Dropping the whole
      // cycles keeps the value small, so converting it to float loses little precision.
      phase += f / kRate;
      phase -= std::floor(phase);
      const float p = static_cast<float>(phase);
      float x = 0;
      switch (v.wave) {
        case Wave::Sine: x = std::sin(2 * kPi * p); break;
        case Wave::Square: x = p < v.duty ? 0.6f : -0.6f; break;
        // Rises from -1 at p = 0 to 1 at p = 0.5 and back. Starting away from 0 causes no click,
        // as an envelope with an attack above 0 is 0 at the first sample.
        case Wave::Triangle: x = p < 0.5f ? 4 * p - 1 : 3 - 4 * p; break;
        case Wave::Saw: x = (2 * p - 1) * 0.6f; break;
        case Wave::Noise: x = rng_.Next(); break;
      }
      if (v.lp0 > 0) {
        const float fc = v.lp1 > 0 ? v.lp0 * std::pow(v.lp1 / v.lp0, u) : v.lp0;
        // Converts the cutoff into the share of the gap to the input that is closed per sample. At
        // 2500 Hz k is about 0.51, at 120 Hz about 0.034. It stays between 0 and 1 for any
        // positive cutoff, so the filter can't run away.
        const float k = 1.0f - std::exp(-2 * kPi * fc / kRate);
        lpState += k * (x - lpState);
        x = lpState;
      }
      if (v.hp > 0) {
        const float rc = 1.0f / (2 * kPi * v.hp), dt = 1.0f / kRate, k = rc / (rc + dt);
        // Passes on changes of the input and lets a steady level decay; at 1500 Hz k is about
        // 0.70. The next line has to store x before it is overwritten, because the filter needs
        // its previous input, not its previous output.
        hpState = k * (hpState + x - hpPrevIn);
        hpPrevIn = x;
        x = hpState;
      }
      Put(first + i, x * v.gain * EnvAt(v.env, t, v.dur));
    }
  }

  // Normalises to a fixed peak so every clip plays at a similar loudness.
  std::vector<int16_t> Pcm(float peak) const {
    // Starts just above 0 so that a silent clip doesn't divide by zero below.
    float m = 1e-6f;
    for (float x : buf_) m = std::max(m, std::fabs(x));
    std::vector<int16_t> out(buf_.size());
    for (size_t i = 0; i < buf_.size(); ++i) {
      float x = buf_[i] * (peak / m);
      // At a peak of 0.8 the loudest sample becomes 26214, at 0.6 it becomes 19660. Scaling by
      // 32767 on both sides leaves -32768 unused, and the clamp keeps rounding in the scale step
      // from overflowing 16 bits.
      out[i] = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
  }

 private:
  void Put(int i, float x) {
    // In a loop, whatever runs past the end is mixed into the beginning, so a ringing note carries
    // over the seam. A melody note in the last slot of LobbyBGM would sound 0.1875 s into the
    // start. Other clips simply lose what doesn't fit. A looping clip must hold at least one
    // sample, or the modulo divides by zero.
    if (loop_) i %= static_cast<int>(buf_.size());
    if (i >= 0 && i < static_cast<int>(buf_.size())) buf_[i] += x;
  }
  std::vector<float> buf_;
  bool loop_;
  // Keeps its state from one Add to the next, so two noise voices in a clip differ. Lengthening or
  // inserting one shifts the random values of those after it.
  Rng rng_;
};

// ---- building blocks ---------------------------------------------------------------------------------------------

Env Pluck(float r = 0.08f) { return {0.002f, 0.04f, 0.5f, r}; }
Env Hit() { return {0.001f, 0.03f, 0.3f, 0.06f}; }
// The stages add up to 0.29 s; shorter notes get them squeezed by EnvAt.
Env Pad() { return {0.04f, 0.1f, 0.8f, 0.15f}; }

void Tone(Clip& c, float t, float f, float dur, Wave w = Wave::Sine, float gain = 0.5f, Env e = Pluck()) {
  Voice v;
  v.wave = w, v.f0 = f, v.start = t, v.dur = dur, v.gain = gain, v.env = e;
  c.Add(v);
}
// Same as Tone but with an end frequency; f1 may lie below f0 for a falling sound, and 0 would
// mean no glide.
void Sweep(Clip& c, float t, float f0, float f1, float dur, Wave w = Wave::Sine, float gain = 0.5f, Env e = Pluck()) {
  Voice v;
  v.wave = w, v.f0 = f0, v.f1 = f1, v.start = t, v.dur = dur, v.gain = gain, v.env = e;
  c.Add(v);
}
// The cutoff moves from lp0 to lp1 over the voice, which is what gives the noise its motion.
// Passing hp as well cuts the low end, leaving a band.
void Noise(Clip& c, float t, float dur, float lp0, float lp1, float gain = 0.5f, Env e = Hit(), float hp = 0) {
  Voice v;
  v.wave = Wave::Noise, v.start = t, v.dur = dur, v.gain = gain, v.env = e, v.lp0 = lp0, v.lp1 = lp1, v.hp = hp;
  c.Add(v);
}
// Notes in semitones above a MIDI root, one every `step` seconds.
void Arp(Clip& c, float t, float root, std::initializer_list<float> notes, float step, float noteDur,
         Wave w = Wave::Triangle, float gain = 0.4f) {
  int k = 0;
  // Each note starts a step after the one before, however long it lasts, so notes overlap when
  // noteDur exceeds step. In IntroSFX five notes of 0.5 s start 0.09 s apart, and the last ends at
  // 0.86 s.
  for (float n : notes) Tone(c, t + step * k++, Midi(root + n), noteDur, w, gain, Pluck(noteDur * 0.6f));
}
void Chord(Clip& c, float t, float root, std::initializer_list<float> notes, float dur, Wave w = Wave::Triangle,
           float gain = 0.25f) {
  for (float n : notes) Tone(c, t, Midi(root + n), dur, w, gain, Pad());
}
void Click(Clip& c, float t, float f = 1800, float gain = 0.5f) {
  Tone(c, t, f, 0.025f, Wave::Square, gain, {0.0005f, 0.01f, 0.2f, 0.01f});
}
// A falling hiss over a falling low tone. The size stretches durations and releases but not pitch:
// at 1.2 the noise lasts 0.42 s and the tone 0.48 s, so the clip must be long enough for the
// latter.
void Boom(Clip& c, float t, float size) {
  Noise(c, t, 0.35f * size, 2500, 120, 0.9f, {0.001f, 0.08f, 0.5f, 0.2f * size});
  Sweep(c, t, 140, 38, 0.4f * size, Wave::Sine, 0.8f, {0.001f, 0.05f, 0.6f, 0.25f * size});
}
void Whoosh(Clip& c, float t, float dur, float lo, float hi, float gain = 0.6f) {
  // The stages fill the whole duration, 0.4 + 0.2 + 0.4, so the sound swells to its peak at 40%
  // and never holds. With lo above hi the colour falls instead of rising, as in MissionPopupClose.
  Noise(c, t, dur, lo, hi, gain, {dur * 0.4f, dur * 0.2f, 0.6f, dur * 0.4f});
}
void Sparkle(Clip& c, float t, float dur, float root, int count, uint32_t seed) {
  // A generator of its own, so a Sparkle leaves the clip's noise sequence untouched and the same
  // seed gives the same notes in any clip.
  Rng r(seed);
  for (int i = 0; i < count; ++i) {
    // Maps [-1, 1) to one of the twelve even offsets from 0 to 22: a draw of 0.25 gives 7.5, then
    // 7, then 14 semitones.
    float n = std::floor((r.Next() + 1) * 6) * 2;  // whole-tone steps above the root
    Tone(c, t + dur * i / count, Midi(root + n), 0.08f, Wave::Sine, 0.25f, Pluck(0.06f));
  }
}
// Inharmonic partials: a struck metal or glass body.
void Clang(Clip& c, float t, float f, float dur, float gain = 0.4f) {
  // Higher partials are fainter and die sooner. Those from 9922.5 Hz up are left out, as they
  // would come near or pass half the sample rate. At 1760 Hz the partials at 4857.6 and 9504 Hz
  // sound and the one at 15716.8 Hz is dropped.
  for (float k : {1.0f, 2.76f, 5.4f, 8.93f})
    if (f * k < 0.45f * kRate) Tone(c, t, f * k, dur / std::sqrt(k), Wave::Sine, gain / k, Hit());  // no aliasing
}
void Knock(Clip& c, float t, float f, float gain = 0.6f) {
  Sweep(c, t, f * 1.6f, f, 0.09f, Wave::Triangle, gain, {0.001f, 0.02f, 0.3f, 0.05f});
  Noise(c, t, 0.04f, 3000, 800, gain * 0.5f);
}

// A voice that runs beyond seconds is cut off without a message, so allow for the latest start
// plus its duration when editing a recipe.
struct Recipe {
  float seconds;
  std::function<void(Clip&)> make;
};

// Recipes by clip name. Keys must match the catalog exactly, odd spellings such as CameraFalsh
// included. A key the catalog lacks is never written, and assigning a key twice silently keeps the
// later recipe.
std::map<std::string, Recipe> Effects() {
  using W = Wave;
  std::map<std::string, Recipe> m;
  // Interface and lobby.
  m["IntroSFX"] = {1.2f, [](Clip& c) { Arp(c, 0, 60, {0, 4, 7, 12, 16}, 0.09f, 0.5f); Chord(c, 0.45f, 60, {0, 7, 12, 16}, 0.7f); }};
  m["DailyBonus"] = {1.0f, [](Clip& c) { Arp(c, 0, 67, {0, 0, 4, 7, 12}, 0.1f, 0.25f, W::Square, 0.3f); Chord(c, 0.5f, 67, {0, 4, 7}, 0.45f); }};
  m["GetCoin"] = {0.35f, [](Clip& c) { Tone(c, 0, Midi(83), 0.07f, W::Square, 0.35f); Tone(c, 0.07f, Midi(88), 0.26f, W::Square, 0.35f, Pluck(0.2f)); }};
  m["savingCoin"] = {0.5f, [](Clip& c) { for (int i = 0; i < 4; ++i) Tone(c, i * 0.08f, Midi(84 + i * 2), 0.12f, W::Square, 0.25f); }};
  // The last argument of Sparkle is its seed. The recipes use 11 to 20, each once, so no two clips
  // share a note sequence.
  m["StarBoxComing"] = {0.9f, [](Clip& c) { Sweep(c, 0, 300, 1200, 0.7f, W::Triangle, 0.4f, Pad()); Sparkle(c, 0.3f, 0.5f, 84, 6, 11); }};
  m["StarBoxClose"] = {0.4f, [](Clip& c) { Knock(c, 0, 160, 0.7f); Sweep(c, 0, 500, 200, 0.2f, W::Triangle, 0.3f); }};
  m["StarBoxGetItem"] = {0.7f, [](Clip& c) { Arp(c, 0, 72, {0, 7, 12, 19}, 0.07f, 0.3f, W::Sine, 0.4f); Sparkle(c, 0.2f, 0.4f, 88, 5, 12); }};
  m["Popup"] = {0.2f, [](Clip& c) { Sweep(c, 0, 400, 900, 0.15f, W::Sine, 0.5f); }};
  m["PopupShop"] = {0.3f, [](Clip& c) { Sweep(c, 0, 500, 1000, 0.1f); Sweep(c, 0.12f, 600, 1300, 0.12f); }};
  m["ButtonPush"] = {0.1f, [](Clip& c) { Click(c, 0, 900, 0.4f); Tone(c, 0, 600, 0.06f, W::Sine, 0.4f, Hit()); }};
  m["PlayButtonPush"] = {0.35f, [](Clip& c) { Click(c, 0, 900, 0.4f); Arp(c, 0.02f, 72, {0, 7, 12}, 0.06f, 0.15f, W::Square, 0.25f); }};
  m["StageButtonPush"] = {0.2f, [](Clip& c) { Click(c, 0, 1100, 0.4f); Tone(c, 0.01f, Midi(76), 0.12f, W::Triangle, 0.4f); }};
  m["MissionPopupOpen"] = {0.4f, [](Clip& c) { Sweep(c, 0, 300, 1000, 0.25f, W::Triangle, 0.4f); Whoosh(c, 0, 0.3f, 500, 4000, 0.3f); }};
  m["MissionPopupClose"] = {0.35f, [](Clip& c) { Sweep(c, 0, 1000, 300, 0.25f, W::Triangle, 0.4f); Whoosh(c, 0, 0.25f, 4000, 500, 0.3f); }};
  m["StageOpen"] = {0.8f, [](Clip& c) { Clang(c, 0, 880, 0.6f, 0.3f); Arp(c, 0.05f, 72, {0, 4, 7, 11, 12}, 0.07f, 0.3f, W::Sine); }};
  m["Snap"] = {0.12f, [](Clip& c) { Noise(c, 0, 0.05f, 8000, 3000, 0.8f, {0.0005f, 0.01f, 0.2f, 0.03f}, 1500); }};
  m["ShowStar"] = {0.6f, [](Clip& c) { Tone(c, 0, Midi(88), 0.5f, W::Sine, 0.4f, Pluck(0.4f)); Sparkle(c, 0.05f, 0.4f, 91, 5, 13); }};
  m["Bravo"] = {1.0f, [](Clip& c) { Arp(c, 0, 67, {0, 4, 7, 12}, 0.12f, 0.3f, W::Square, 0.3f); Chord(c, 0.48f, 67, {0, 4, 7, 12}, 0.5f, W::Triangle); }};
  // Squaring i widens the gaps from 4.5 ms to 112.5 ms, so the clicks slow down like a wheel
  // coming to rest; the last falls at about 0.78 s.
  m["RouletteSpin"] = {1.0f, [](Clip& c) { for (int i = 0; i < 14; ++i) Click(c, 0.02f + i * i * 0.0045f, 2200, 0.4f); }};
  m["RouletteItem"] = {0.5f, [](Clip& c) { Arp(c, 0, 79, {0, 5, 9, 12}, 0.06f, 0.2f, W::Sine, 0.4f); }};
  m["RouletteClap"] = {0.7f, [](Clip& c) { for (int i = 0; i < 5; ++i) Noise(c, i * 0.12f, 0.06f, 5000, 2000, 0.7f, Hit(), 800); }};
  m["RouletteBravo"] = {1.1f, [](Clip& c) { Arp(c, 0, 72, {0, 4, 7, 12, 16, 19}, 0.08f, 0.3f, W::Square, 0.25f); Chord(c, 0.5f, 72, {0, 4, 7}, 0.55f); }};
  // Board feedback.
  m["BlockTouch"] = {0.08f, [](Clip& c) { Tone(c, 0, 1200, 0.05f, W::Sine, 0.4f, Hit()); }};
  m["BlockSwap"] = {0.25f, [](Clip& c) { Whoosh(c, 0, 0.2f, 600, 3500, 0.5f); Sweep(c, 0, 300, 500, 0.15f, W::Sine, 0.2f); }};
  m["BlockDrop"] = {0.15f, [](Clip& c) { Sweep(c, 0, 220, 110, 0.1f, W::Sine, 0.6f, Hit()); Noise(c, 0, 0.03f, 1200, 400, 0.2f); }};
  m["BlockDestroy"] = {0.25f, [](Clip& c) { Sweep(c, 0, 900, 250, 0.12f, W::Sine, 0.6f, Hit()); Noise(c, 0, 0.1f, 6000, 1500, 0.35f); }};
  m["BlockCreateItem"] = {0.55f, [](Clip& c) { Sweep(c, 0, 400, 1600, 0.35f, W::Triangle, 0.4f, Pad()); Sparkle(c, 0.2f, 0.3f, 86, 4, 14); }};
  m["Hint"] = {0.4f, [](Clip& c) { Tone(c, 0, Midi(84), 0.3f, W::Sine, 0.3f, Pluck(0.25f)); Tone(c, 0.1f, Midi(91), 0.3f, W::Sine, 0.2f, Pluck(0.25f)); }};
  m["ComboMatch"] = {0.3f, [](Clip& c) { Arp(c, 0, 76, {0, 7}, 0.06f, 0.2f, W::Square, 0.3f); }};
  m["Combo_Nice"] = {0.6f, [](Clip& c) { Arp(c, 0, 72, {0, 4, 7}, 0.08f, 0.3f, W::Square, 0.3f); }};
  m["Combo_Perfect"] = {0.8f, [](Clip& c) { Arp(c, 0, 72, {0, 4, 7, 12}, 0.08f, 0.35f, W::Square, 0.3f); Sparkle(c, 0.3f, 0.4f, 88, 4, 15); }};
  m["Combo_Fantastic"] = {1.1f, [](Clip& c) { Arp(c, 0, 72, {0, 4, 7, 12, 16, 19, 24}, 0.07f, 0.4f, W::Square, 0.3f); Chord(c, 0.5f, 72, {0, 4, 7, 12}, 0.55f); }};
  m["GetStarInPlay"] = {0.5f, [](Clip& c) { Sweep(c, 0, 800, 1600, 0.1f, W::Sine, 0.4f); Tone(c, 0.08f, Midi(91), 0.35f, W::Sine, 0.4f, Pluck(0.3f)); }};
  m["ShowFiveCount"] = {0.6f, [](Clip& c) { for (int i = 0; i < 3; ++i) Tone(c, i * 0.16f, 880, 0.1f, W::Square, 0.3f, Hit()); }};
  m["GetFiveCount"] = {0.6f, [](Clip& c) { Arp(c, 0, 67, {0, 5, 9, 12}, 0.09f, 0.25f, W::Triangle, 0.45f); }};
  m["GetMove"] = {0.25f, [](Clip& c) { Sweep(c, 0, 600, 1200, 0.08f, W::Square, 0.25f); Tone(c, 0.07f, Midi(84), 0.15f, W::Triangle, 0.4f); }};
  m["CollectRelic"] = {0.6f, [](Clip& c) { Clang(c, 0, 660, 0.5f, 0.3f); Arp(c, 0.05f, 79, {0, 4, 7}, 0.07f, 0.25f, W::Sine); }};
  m["RelicDrop"] = {0.4f, [](Clip& c) { Sweep(c, 0, 1200, 400, 0.2f, W::Triangle, 0.4f); Knock(c, 0.2f, 200); }};
  m["CheckMissionClear"] = {0.6f, [](Clip& c) { Arp(c, 0, 74, {0, 4, 7, 12}, 0.07f, 0.3f, W::Triangle, 0.45f); }};
  m["ClearFirework"] = {1.0f, [](Clip& c) { Sweep(c, 0, 600, 2400, 0.35f, W::Sine, 0.25f, Pad()); Boom(c, 0.35f, 1.2f); Sparkle(c, 0.45f, 0.45f, 90, 7, 16); }};
  m["RemainMoveFireworkShoot"] = {0.45f, [](Clip& c) { Sweep(c, 0, 500, 2500, 0.35f, W::Sine, 0.3f, Pad()); Whoosh(c, 0, 0.35f, 1500, 6000, 0.3f); }};
  m["ClearBravo"] = {1.3f, [](Clip& c) { Arp(c, 0, 67, {0, 4, 7, 12, 16}, 0.11f, 0.35f, W::Square, 0.3f); Chord(c, 0.55f, 67, {0, 4, 7, 12}, 0.7f); }};
  m["ClearStar"] = {0.7f, [](Clip& c) { Clang(c, 0, 1320, 0.6f, 0.25f); Sparkle(c, 0, 0.5f, 88, 6, 17); }};
  m["ClearPopup"] = {0.8f, [](Clip& c) { Sweep(c, 0, 400, 900, 0.15f); Chord(c, 0.12f, 72, {0, 4, 7, 12}, 0.6f); }};
  // Four notes step down a semitone each, and the low closing tone at 0.66 s enters together with
  // the fourth.
  m["FailPopup"] = {1.2f, [](Clip& c) { Arp(c, 0, 67, {0, -1, -2, -3}, 0.22f, 0.3f, W::Triangle, 0.45f); Tone(c, 0.66f, Midi(60), 0.5f, W::Triangle, 0.4f, Pad()); }};
  // Bombs and combinations.
  m["BombDirect"] = {0.5f, [](Clip& c) { Whoosh(c, 0, 0.35f, 800, 7000, 0.6f); Sweep(c, 0, 900, 200, 0.3f, W::Saw, 0.3f); }};
  m["BombX"] = {0.5f, [](Clip& c) { Whoosh(c, 0, 0.3f, 1500, 6000, 0.5f); Whoosh(c, 0.06f, 0.3f, 1500, 6000, 0.4f); Sweep(c, 0, 1200, 300, 0.3f, W::Saw, 0.25f); }};
  m["BombCircle"] = {0.6f, [](Clip& c) { Boom(c, 0, 1.0f); }};
  m["BombCross"] = {0.6f, [](Clip& c) { Whoosh(c, 0, 0.35f, 900, 7000, 0.6f); Boom(c, 0.02f, 0.7f); }};
  m["BombBigCross"] = {0.8f, [](Clip& c) { Whoosh(c, 0, 0.5f, 700, 8000, 0.7f); Boom(c, 0.02f, 1.2f); }};
  m["BombBigX"] = {0.8f, [](Clip& c) { Whoosh(c, 0, 0.5f, 1200, 8000, 0.6f); Sweep(c, 0, 1500, 200, 0.5f, W::Saw, 0.25f); Boom(c, 0.03f, 1.1f); }};
  m["BombDoubleCircle"] = {0.9f, [](Clip& c) { Boom(c, 0, 1.2f); Boom(c, 0.18f, 1.4f); }};
  m["BombRainbow"] = {1.0f, [](Clip& c) { Sweep(c, 0, 300, 2400, 0.8f, W::Saw, 0.2f, Pad()); Sparkle(c, 0.1f, 0.8f, 84, 12, 18); }};
  // Builds its second voice by hand because Tone has no vibrato: 1200 Hz wavers between 1140 and
  // 1260 Hz, twelve times a second.
  m["DoubleRainbowReady"] = {0.8f, [](Clip& c) { Sweep(c, 0, 200, 1600, 0.7f, W::Triangle, 0.35f, Pad()); Voice v; v.wave = W::Sine; v.f0 = 1200; v.start = 0; v.dur = 0.7f; v.gain = 0.2f; v.env = Pad(); v.vibHz = 12; v.vibDepth = 0.05f; c.Add(v); }};
  m["BombDoubleRainbow"] = {1.3f, [](Clip& c) { Sweep(c, 0, 200, 3000, 0.9f, W::Saw, 0.25f, Pad()); Sparkle(c, 0.1f, 1.0f, 86, 16, 19); Boom(c, 0.8f, 1.2f); }};
  // Boosters.
  m["UseHammer"] = {0.45f, [](Clip& c) { Knock(c, 0, 120, 0.8f); Clang(c, 0.01f, 520, 0.35f, 0.35f); }};
  m["UseShuffle"] = {0.7f, [](Clip& c) { for (int i = 0; i < 4; ++i) Whoosh(c, i * 0.12f, 0.16f, 800, 5000, 0.4f); }};
  m["CashBlockSelect"] = {0.35f, [](Clip& c) { Tone(c, 0, Midi(79), 0.08f, W::Square, 0.3f); Tone(c, 0.08f, Midi(86), 0.22f, W::Square, 0.3f, Pluck(0.15f)); }};
  m["RewardItemSelect"] = {0.3f, [](Clip& c) { Sweep(c, 0, 700, 1400, 0.2f, W::Triangle, 0.4f); }};
  m["RewardItemEnd"] = {0.4f, [](Clip& c) { Tone(c, 0, Midi(84), 0.3f, W::Sine, 0.4f, Pluck(0.25f)); Sparkle(c, 0.05f, 0.25f, 91, 3, 20); }};
  // Obstacles.
  m["Oak"] = {0.25f, [](Clip& c) { Knock(c, 0, 180, 0.7f); }};
  m["Box"] = {0.25f, [](Clip& c) { Knock(c, 0, 240, 0.7f); Noise(c, 0.01f, 0.08f, 2500, 900, 0.25f); }};
  m["Sand"] = {0.35f, [](Clip& c) { Noise(c, 0, 0.3f, 5000, 2500, 0.6f, {0.01f, 0.05f, 0.5f, 0.2f}, 1200); }};
  m["Floor"] = {0.25f, [](Clip& c) { Noise(c, 0, 0.15f, 2000, 600, 0.6f); Tone(c, 0, 300, 0.08f, W::Triangle, 0.3f, Hit()); }};
  m["StoneFloor"] = {0.35f, [](Clip& c) { Noise(c, 0, 0.2f, 4000, 800, 0.7f, Hit(), 300); Sweep(c, 0, 180, 90, 0.15f, W::Sine, 0.5f, Hit()); }};
  m["ColorCup"] = {0.35f, [](Clip& c) { Clang(c, 0, 1400, 0.3f, 0.35f); }};
  m["Bubble"] = {0.2f, [](Clip& c) { Sweep(c, 0, 500, 1500, 0.08f, W::Sine, 0.6f, Hit()); Sweep(c, 0.06f, 700, 1900, 0.06f, W::Sine, 0.3f, Hit()); }};
  m["Prison"] = {0.45f, [](Clip& c) { Clang(c, 0, 310, 0.45f, 0.5f); Noise(c, 0, 0.05f, 6000, 3000, 0.3f); }};
  // Of this Clang only 2100 and 5796 Hz are heard, the two upper partials being over the limit.
  // The noise is held between a falling low-pass and a 2500 Hz high-pass.
  m["Ice"] = {0.35f, [](Clip& c) { Noise(c, 0, 0.12f, 9000, 4000, 0.6f, Hit(), 2500); Clang(c, 0, 2100, 0.25f, 0.3f); }};
  m["Lamp"] = {0.45f, [](Clip& c) { Clang(c, 0, 1760, 0.4f, 0.3f); Sweep(c, 0, 1000, 2000, 0.2f, W::Sine, 0.2f); }};
  m["Nelumbo"] = {0.35f, [](Clip& c) { Sweep(c, 0, 400, 800, 0.2f, W::Sine, 0.5f); Noise(c, 0, 0.12f, 1500, 600, 0.25f); }};
  m["GiftBox"] = {0.3f, [](Clip& c) { Knock(c, 0, 300, 0.6f); Noise(c, 0.02f, 0.1f, 6000, 3000, 0.3f, Hit(), 1500); }};
  m["GiftBoxOpen"] = {0.6f, [](Clip& c) { Noise(c, 0, 0.12f, 6000, 3000, 0.4f, Hit(), 1500); Arp(c, 0.08f, 76, {0, 4, 7, 12}, 0.06f, 0.25f, W::Sine); }};
  m["Band"] = {0.3f, [](Clip& c) { Noise(c, 0, 0.2f, 3500, 1200, 0.6f, {0.005f, 0.05f, 0.6f, 0.1f}, 500); }};
  m["BandageCreate"] = {0.35f, [](Clip& c) { Whoosh(c, 0, 0.25f, 600, 2500, 0.5f); Tone(c, 0.2f, 500, 0.08f, W::Triangle, 0.3f, Hit()); }};
  m["BigGoldBox"] = {0.5f, [](Clip& c) { Knock(c, 0, 150, 0.7f); Clang(c, 0.02f, 990, 0.4f, 0.3f); }};
  m["ChangeChameleon"] = {0.5f, [](Clip& c) { Voice v; v.wave = W::Triangle; v.f0 = 500; v.f1 = 900; v.dur = 0.4f; v.gain = 0.4f; v.env = Pad(); v.vibHz = 9; v.vibDepth = 0.08f; c.Add(v); }};
  m["ColorBox"] = {0.3f, [](Clip& c) { Knock(c, 0, 260, 0.6f); Tone(c, 0.02f, Midi(81), 0.15f, W::Sine, 0.3f); }};
  m["Lava"] = {0.5f, [](Clip& c) { Noise(c, 0, 0.45f, 600, 200, 0.8f, {0.02f, 0.1f, 0.6f, 0.2f}); Sweep(c, 0, 90, 60, 0.4f, W::Sine, 0.4f, Pad()); }};
  m["LavaCreate"] = {0.6f, [](Clip& c) { Noise(c, 0, 0.5f, 300, 900, 0.8f, {0.1f, 0.1f, 0.7f, 0.2f}); for (int i = 0; i < 3; ++i) Sweep(c, 0.1f + i * 0.12f, 200, 500, 0.06f, W::Sine, 0.3f, Hit()); }};
  m["TimeBombNoTime"] = {0.3f, [](Clip& c) { Tone(c, 0, 1000, 0.08f, W::Square, 0.35f, Hit()); Tone(c, 0.12f, 1000, 0.08f, W::Square, 0.35f, Hit()); }};
  m["TimeBomb"] = {0.8f, [](Clip& c) { Tone(c, 0, 1000, 0.06f, W::Square, 0.3f, Hit()); Boom(c, 0.07f, 1.3f); }};
  m["SuperBomb"] = {1.0f, [](Clip& c) { Sweep(c, 0, 200, 800, 0.2f, W::Saw, 0.3f); Boom(c, 0.15f, 1.6f); }};
  m["GoldMine"] = {0.45f, [](Clip& c) { Knock(c, 0, 200, 0.6f); Arp(c, 0.03f, 84, {0, 4, 7}, 0.05f, 0.15f, W::Square, 0.2f); }};
  m["Pick"] = {0.35f, [](Clip& c) { Clang(c, 0, 700, 0.3f, 0.45f); Noise(c, 0, 0.05f, 7000, 3000, 0.4f, Hit(), 1500); }};
  m["BigEntrails"] = {0.5f, [](Clip& c) { Sweep(c, 0, 160, 70, 0.35f, W::Triangle, 0.7f, Hit()); Noise(c, 0, 0.2f, 900, 300, 0.4f); }};
  // The pitch drops by 120 Hz per click: 1500, 1380, 1260, 1140.
  m["Gear"] = {0.3f, [](Clip& c) { for (int i = 0; i < 4; ++i) Click(c, i * 0.06f, 1500 - i * 120, 0.45f); }};
  m["GearActive"] = {0.5f, [](Clip& c) { for (int i = 0; i < 6; ++i) Click(c, i * 0.07f, 1200, 0.4f); Sweep(c, 0, 150, 220, 0.45f, W::Saw, 0.2f, Pad()); }};
  m["GearPush"] = {0.25f, [](Clip& c) { Knock(c, 0, 400, 0.5f); Click(c, 0.05f, 1400, 0.4f); Click(c, 0.11f, 1300, 0.4f); }};
  m["RailActive"] = {0.5f, [](Clip& c) { Clang(c, 0, 450, 0.4f, 0.35f); Noise(c, 0.05f, 0.35f, 2000, 800, 0.35f, Pad()); }};
  m["WaterWave"] = {0.7f, [](Clip& c) { Noise(c, 0, 0.6f, 400, 2500, 0.6f, {0.2f, 0.1f, 0.6f, 0.3f}); Sweep(c, 0.1f, 300, 700, 0.3f, W::Sine, 0.2f, Pad()); }};
  m["Lemon"] = {0.3f, [](Clip& c) { Sweep(c, 0, 1400, 700, 0.1f, W::Sine, 0.5f, Hit()); Noise(c, 0, 0.1f, 7000, 3000, 0.3f, Hit(), 2000); }};
  m["clamOpen"] = {0.4f, [](Clip& c) { Sweep(c, 0, 300, 600, 0.25f, W::Triangle, 0.5f); Noise(c, 0.05f, 0.15f, 2000, 4000, 0.2f); }};
  m["clamBroken"] = {0.45f, [](Clip& c) { Noise(c, 0, 0.15f, 6000, 1500, 0.7f, Hit(), 800); Knock(c, 0.03f, 220, 0.5f); }};
  m["poolHit"] = {0.4f, [](Clip& c) { Sweep(c, 0, 900, 250, 0.15f, W::Sine, 0.6f, Hit()); Noise(c, 0.03f, 0.25f, 2500, 600, 0.4f, Pad()); }};
  m["MetalDestroy"] = {0.55f, [](Clip& c) { Clang(c, 0, 380, 0.5f, 0.5f); Noise(c, 0, 0.2f, 7000, 2000, 0.5f, Hit(), 1000); }};
  m["TurnSwitch"] = {0.3f, [](Clip& c) { Click(c, 0, 1000, 0.4f); Sweep(c, 0.02f, 600, 900, 0.15f, W::Square, 0.25f); }};
  m["TurnDestroy"] = {0.35f, [](Clip& c) { Knock(c, 0, 250, 0.6f); Sweep(c, 0, 900, 400, 0.2f, W::Square, 0.2f); }};
  m["CameraFalsh"] = {0.3f, [](Clip& c) { Click(c, 0, 2500, 0.5f); Noise(c, 0.01f, 0.08f, 9000, 5000, 0.5f, Hit(), 3000); Sweep(c, 0.05f, 2000, 4000, 0.2f, W::Sine, 0.15f, Pad()); }};
  m["DuckPond"] = {0.35f, [](Clip& c) { Sweep(c, 0, 700, 500, 0.12f, W::Saw, 0.4f, Hit()); Sweep(c, 0.14f, 650, 480, 0.12f, W::Saw, 0.35f, Hit()); }};
  // The low-pass stays at 900 Hz since lp1 isn't set, dulling the square wave while its pitch
  // falls and wobbles by 20%.
  m["Jam"] = {0.35f, [](Clip& c) { Voice v; v.wave = W::Square; v.f0 = 180; v.f1 = 90; v.dur = 0.25f; v.gain = 0.4f; v.env = Hit(); v.vibHz = 30; v.vibDepth = 0.2f; v.lp0 = 900; c.Add(v); Noise(c, 0, 0.2f, 800, 300, 0.35f); }};
  m["Shield"] = {0.4f, [](Clip& c) { Clang(c, 0, 560, 0.35f, 0.45f); Sweep(c, 0, 1200, 600, 0.2f, W::Sine, 0.2f); }};
  m["Haribo"] = {0.35f, [](Clip& c) { Sweep(c, 0, 300, 700, 0.12f, W::Sine, 0.5f, Hit()); Sweep(c, 0.1f, 700, 250, 0.15f, W::Sine, 0.4f, Hit()); }};
  m["PumpKin"] = {0.35f, [](Clip& c) { Knock(c, 0, 130, 0.8f); }};
  m["DoubleHit"] = {0.3f, [](Clip& c) { Knock(c, 0, 170, 0.6f); Tone(c, 0, 340, 0.1f, W::Triangle, 0.3f, Hit()); }};
  m["DoubleDestroy"] = {0.5f, [](Clip& c) { Knock(c, 0, 120, 0.7f); Noise(c, 0.02f, 0.3f, 3000, 400, 0.5f); }};
  m["DoubleRecovery"] = {0.4f, [](Clip& c) { Sweep(c, 0, 300, 900, 0.3f, W::Triangle, 0.4f, Pad()); }};
  m["RopeHit"] = {0.3f, [](Clip& c) { Noise(c, 0, 0.15f, 2500, 700, 0.5f, Hit(), 300); Sweep(c, 0, 250, 140, 0.12f, W::Triangle, 0.4f, Hit()); }};
  return m;
}

// A short looping tune: melody, bass and a soft hat, all on one grid so the end meets the start.
void Tune(Clip& c, float bpm, float root, const std::vector<int>& melody, const std::vector<int>& bass, Wave lead,
          bool hats) {
  // 96 bpm gives 0.3125 s and 128 bpm 0.234375 s. Times the 32 melody entries that is 10 s and 7.5
  // s, exactly the clip lengths, which the loop relies on.
  const float step = 60.0f / bpm / 2;  // eighth notes
  for (size_t i = 0; i < melody.size(); ++i)
    if (melody[i] > -100) Tone(c, i * step, Midi(root + 12 + melody[i]), step * 1.6f, lead, 0.22f, Pluck(step * 0.8f));
  // Each bass entry spans two melody steps, so the bass list needs half as many entries as the
  // melody. Its notes lie an octave below the root, the melody's an octave above.
  for (size_t i = 0; i < bass.size(); ++i)
    if (bass[i] > -100) Tone(c, i * step * 2, Midi(root - 12 + bass[i]), step * 1.9f, Wave::Triangle, 0.35f, Pad());
  // Hats tick on every step, rests included, with the even ones louder to mark the beat.
  if (hats)
    for (size_t i = 0; i < melody.size(); ++i)
      Noise(c, i * step, 0.03f, 9000, 7000, (i % 2 ? 0.05f : 0.09f), Hit(), 5000);
}

// Here seconds must equal the number of melody entries times the step in Tune. A longer value
// leaves a gap at the seam, a shorter one folds the end over the start.
struct Music {
  float seconds;
  std::function<void(Clip&)> make;
};

std::map<std::string, Music> Musics() {
  // Tune skips any entry of -100 or less, so real note offsets have to stay above that.
  constexpr int R = -1000;  // rest
  std::map<std::string, Music> m;
  // Lobby: calm, 96 bpm, 4 bars of 4/4 → 10 s.
  m["LobbyBGM"] = {10.0f, [](Clip& c) {
                     Tune(c, 96, 60,
                          {0, R, 4, 7, 9, R, 7, 4, 5, R, 9, 12, 9, 7, 5, 4, 2, R, 5, 9, 7, R, 5, 2, 4, 7, 12, 7, 4, R, 2, R},
                          {0, 0, 7, 7, 5, 5, 2, 2, 7, 7, 5, 5, 0, 0, 7, 7}, Wave::Triangle, false);
                   }};
  // Stage: brighter, 128 bpm, 4 bars → 7.5 s.
  m["StageBGM"] = {7.5f, [](Clip& c) {
                     Tune(c, 128, 62,
                          {0, 4, 7, 4, 9, 7, 4, 2, 0, 4, 7, 12, 11, 7, 4, R, 5, 9, 12, 9, 7, 4, 2, 4, 0, 2, 4, 7, 4, 2, 0, R},
                          {0, 0, 9, 9, 5, 5, 7, 7, 0, 0, 9, 9, 5, 7, 0, 0}, Wave::Square, true);
                   }};
  return m;
}

// Writes a 44-byte header and then the samples, byte by byte with the lowest first, so the result
// doesn't depend on the machine's byte order. If the file can't be opened, the writes do nothing
// and the result is false.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& pcm) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](uint16_t v) { f.put(static_cast<char>(v & 0xff)); f.put(static_cast<char>(v >> 8)); };
  const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
  // The RIFF size counts everything after its own first 8 bytes, hence 36 plus the data. StageBGM
  // has 165375 samples, so 330750 data bytes and a size field of 330786.
  f.write("RIFF", 4); u32(36 + data); f.write("WAVE", 4);
  // In order: block size, PCM format, one channel, sample rate, bytes per second, bytes per sample
  // frame, bits per sample. A change to stereo or another bit depth must alter several of these
  // together.
  f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  f.write("data", 4); u32(data);
  for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
  return static_cast<bool>(f);
}

}  // namespace

// Returns 0 when all was written, 1 when a clip failed and 2 on wrong usage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_sounds <out-dir>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  // The error isn't looked at here: if the folder can't be made, each WriteWav fails and is
  // counted.
  std::filesystem::create_directories(out, ec);
  const auto effects = Effects();
  const auto musics = Musics();
  std::string index;
  int failures = 0;
  // Renders and writes one clip. A failure is reported and counted but doesn't stop the run, so a
  // single run names every clip with a problem.
  auto emit = [&](std::string_view nameView, bool music) {
    const std::string name(nameView);
    std::vector<int16_t> pcm;
    if (music) {
      auto it = musics.find(name);
      if (it == musics.end()) { std::fprintf(stderr, "gen_sounds: no recipe for %s\n", name.c_str()); ++failures; return; }
      Clip c(name, it->second.seconds, true);
      it->second.make(c);
      // Music peaks lower than effects do. It also skips the trimming below, since a shortened
      // loop would lose its timing.
      pcm = c.Pcm(0.6f);
    } else {
      auto it = effects.find(name);
      if (it == effects.end()) { std::fprintf(stderr, "gen_sounds: no recipe for %s\n", name.c_str()); ++failures; return; }
      Clip c(name, it->second.seconds);
      it->second.make(c);
      pcm = c.Pcm(0.8f);
      // A silent tail would keep an effect source busy for nothing.
      size_t end = pcm.size();
      while (end > 0 && std::abs(pcm[end - 1]) < 64) --end;
      // Keeps 220 samples, 10 ms, after the last one that reaches 64, but never more than there
      // were. For savingCoin, whose notes end at 0.36 s, at most 8158 of 11025 samples remain.
      pcm.resize(std::min(pcm.size(), end + kRate / 100));
    }
    if (!WriteWav(out / (name + ".wav"), pcm)) { std::fprintf(stderr, "gen_sounds: cannot write %s\n", name.c_str()); ++failures; return; }
    index += name + "\n";
  };
  for (auto n : sound_catalog::kNamedClips) emit(n, false);
  for (auto n : sound_catalog::kComponentClips) emit(n, false);
  for (auto n : sound_catalog::kMusic) emit(n, true);
  // Leaves before the index is touched, so a failed run writes no new index.txt, though one from
  // an earlier run stays in place.
  if (failures) return 1;
  std::ofstream(out / "index.txt", std::ios::trunc) << index;
  return 0;
}
