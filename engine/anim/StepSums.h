#pragma once
// k repeated additions t = t + step (the clock of an animator at rest), worked out without doing each one.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::detail {

// Bit for bit the pair (t after k - 1 additions, t after k), k >= 1. Inside one binade every sum rounds to a
// multiple of the same ulp, so the amount a step adds is the same for every step there (a tie to even settles
// after one step): once two steps in a row in one binade added the same, the steps up to near the binade's top
// add exactly that, and are taken at once. Near the top, across binades, and for a zero, negative or odd
// clock the steps are taken one by one; a step that adds nothing is a fixed point.
inline void StepSums(double t, double step, uint64_t k, double& prev, double& now) {
  auto bits = [](double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  auto power = [](uint64_t biased) {  // 2^(biased - 1023)
    const uint64_t b = biased << 52;
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
  };
  // The biased exponent of a positive normal double, 0 for anything else (no binade to keep to).
  auto binade = [&](double v) -> uint64_t {
    const uint64_t b = bits(v);
    const uint64_t e = (b >> 52) & 0x7ff;
    return (b >> 63) == 0 && e > 53 && e < 0x7fe ? e : 0;
  };
  const bool forward = step > 0 && std::isfinite(step);
  double add1 = 0, add2 = 0;  // what the last two steps added, inside binade exp1 / exp2 (0: crossed one)
  uint64_t exp1 = 0, exp2 = 0;
  prev = t;
  while (k > 0) {
    if (forward && k > 2 && exp2 != 0 && exp1 == exp2 && add1 == add2 && add2 > 0 && binade(t) == exp2) {
      const double u = power(exp2 - 52);            // t in [2^(e-1023), 2^(e-1022)), a multiple of u
      const double top = power(exp2 + 1) - 2 * u;   // every sum up to here rounds in steps of u
      if (t + add2 <= top) {
        const double room = std::floor((top - t) / add2);
        uint64_t n = room >= static_cast<double>(k - 1) ? k - 1 : static_cast<uint64_t>(room);
        while (n > 0 && t + static_cast<double>(n) * add2 > top) --n;  // the division may round up
        t = t + static_cast<double>(n) * add2;                          // exact: a multiple of u below the top
        k -= n;
      }
    }
    prev = t;
    const double next = t + step;
    if (bits(next) == bits(t)) break;  // every later step gives t again
    const uint64_t e = binade(t);
    add1 = add2;
    exp1 = exp2;
    if (e != 0 && binade(next) == e) {
      add2 = next - t;  // exact: both multiples of the same ulp
      exp2 = e;
    } else {
      add2 = 0;
      exp2 = 0;
    }
    t = next;
    --k;
  }
  now = t;
}

}  // namespace engine::detail
