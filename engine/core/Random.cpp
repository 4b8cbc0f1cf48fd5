/*
 * Produces repeatable random numbers from a 64-bit state and maps them to int and float ranges.
 * The four shared streams take the same seed but different increments, and each has its own state,
 * so drawing from one does not shift the others. They start from seed 0 until SeedAll replaces
 * them.
 */
#include "engine/core/Random.h"

namespace engine {

RandomStream::RandomStream(uint64_t seed, uint64_t stream) {
  state_ = 0;
  // The increment must be odd for the generator to have its full period: stream 3 gives 7.
  inc_ = (stream << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t RandomStream::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // Masking with 31 keeps the left shift at 0 when rot is 0, where a shift by 32 would be
  // undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint32_t n = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Draws whose low half falls below this are repeated, so each result is equally likely. For n =
  // 6 it is 4.
  uint32_t threshold = static_cast<uint32_t>(-n) % n;  // (2^32 - n) mod n
  uint64_t m = static_cast<uint64_t>(NextU32()) * n;
  while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(NextU32()) * n;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float RandomStream::Range(float min, float max) {
  uint32_t x = NextU32();
  return min + (max - min) * (static_cast<float>(x >> 8) / 16777215.0f);
}

namespace {
struct Streams {
  RandomStream game{0, Random::kGame}, effects{0, Random::kEffects}, bot{0, Random::kBot}, store{0, Random::kStore};
};
Streams& S() {
  static Streams s;
  return s;
}
}  // namespace

RandomStream& Random::Game() { return S().game; }
RandomStream& Random::Effects() { return S().effects; }
RandomStream& Random::Bot() { return S().bot; }
RandomStream& Random::Store() { return S().store; }

void Random::SeedAll(uint64_t seed) {
  S().game = RandomStream(seed, kGame);
  S().effects = RandomStream(seed, kEffects);
  S().bot = RandomStream(seed, kBot);
  S().store = RandomStream(seed, kStore);
}

}  // namespace engine
