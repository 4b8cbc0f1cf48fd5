#pragma once
// Time spent per class in the frame passes, per phase of the frame, and in sequences' waits and resumes, for
// the profiling programs under bench/. Off by default; while off the frame loop only tests one flag per pass.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

namespace FrameProfile {
enum class Kind { FixedUpdate, Update, LateUpdate, Start, WaitUntil, Resume, Count };

void SetEnabled(bool on);
void Clear();

struct Line {
  std::string what;  // "Update ClassName", "phase Animators", ...
  int64_t ns = 0;
  int64_t calls = 0;
};
// Most expensive first.
std::vector<Line> Lines();
int64_t frames();

namespace detail {
inline bool on = false;
int64_t Now();
void Add(Kind kind, int classSlot, int64_t ns);
void AddPhase(int phase, int64_t ns);
}  // namespace detail

inline bool enabled() { return detail::on; }
}  // namespace FrameProfile
}  // namespace engine
