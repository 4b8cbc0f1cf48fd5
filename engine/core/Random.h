#pragma once
// Seeded PCG32 (XSH-RR) streams with our own range mapping, so a seed gives the same game on every build.
#include <cstdint>

namespace engine {

class RandomStream {
 public:
  RandomStream(uint64_t seed = 0, uint64_t stream = 0);
  uint32_t NextU32();
  int Range(int min, int maxExclusive);      // max <= min gives min
  float Range(float min, float max);         // both ends included
  uint64_t state() const { return state_; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 1;
};

struct Random {
  enum Stream : uint64_t { kGame = 1, kEffects = 2, kBot = 3, kStore = 4 };
  static RandomStream& Game();     // deals, colours, mix, rewards
  static RandomStream& Effects();  // visual only
  static RandomStream& Bot();      // automatic run
  static RandomStream& Store();    // profile key index
  static void SeedAll(uint64_t seed);
  static int Range(int min, int maxExclusive) { return Game().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Game().Range(min, max); }
};

}  // namespace engine
