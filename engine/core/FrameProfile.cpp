/*
 * Adds up nanoseconds and call counts in one static table, by hook kind and class slot and
 * separately by frame phase, and turns them into a sorted report. Add and AddPhase write into the
 * table, Lines reads it back and takes class names from the World's type-to-slot map, and Clear
 * starts it afresh. SetEnabled only stores a flag: neither Add nor AddPhase tests it, so the
 * caller decides whether to measure.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/core/App.h"
#include "engine/core/World.h"

namespace engine::FrameProfile {

namespace {
struct Acc {
  int64_t ns = 0, calls = 0;
};
struct State {
  std::vector<Acc> byKind[static_cast<int>(Kind::Count)];  // indexed by class slot + 1 (0: no owner)
  Acc phases[kPhaseCount];
};
State& S() {
  static State s;
  return s;
}
const char* KindName(Kind k) {
  switch (k) {
    case Kind::FixedUpdate: return "FixedUpdate";
    case Kind::Update: return "Update";
    case Kind::LateUpdate: return "LateUpdate";
    case Kind::Start: return "Start";
    case Kind::WaitUntil: return "WaitUntil";
    case Kind::Resume: return "sequence resume";
    case Kind::Count: break;
  }
  return "?";
}
const char* PhaseName(int p) {
  static const char* names[kPhaseCount] = {"MainThreadQueue", "Input",     "Starts",     "FixedSteps", "Update",
                                           "Sequences",       "Tweens",    "Animators",  "Particles",  "LateUpdate",
                                           "UiLayout",        "Draw",      "EndOfFrame", "Destroys",   "SceneSwitch"};
  return names[p];
}
}  // namespace

void SetEnabled(bool on) { detail::on = on; }

void Clear() { S() = State(); }

// Phase 0 doubles as the frame counter, so this holds as long as AddPhase(0, ...) runs once per
// frame.
int64_t frames() { return S().phases[0].calls; }

std::vector<Line> Lines() {
  auto& s = S();
  std::vector<std::string> classNames;
  for (const auto& [type, slot] : engine::detail::World::Get().kindSlots) {
    if (static_cast<size_t>(slot) >= classNames.size()) classNames.resize(static_cast<size_t>(slot) + 1);
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter; if it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    classNames[static_cast<size_t>(slot)] = status == 0 && name ? name.get() : type.name();
  }
  std::vector<Line> out;
  for (int p = 0; p < kPhaseCount; ++p)
    if (s.phases[p].calls) out.push_back({std::string("phase ") + PhaseName(p), s.phases[p].ns, s.phases[p].calls});
  for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
    for (size_t i = 0; i < s.byKind[k].size(); ++i) {
      const Acc& a = s.byKind[k][i];
      if (!a.calls) continue;
      // Entries are shifted by one to make room for "no owner": class slot 3 is at i = 4 and its
      // name at classNames[3].
      std::string cls = i == 0 ? "(no owner)" : i - 1 < classNames.size() ? classNames[i - 1] : "?";
      out.push_back({std::string(KindName(static_cast<Kind>(k))) + " " + cls, a.ns, a.calls});
    }
  // Stable, so lines with equal time stay in the order built above: phases first, then by kind and
  // slot.
  std::stable_sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.ns > b.ns; });
  return out;
}

namespace detail {
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Add(Kind kind, int classSlot, int64_t ns) {
  auto& v = S().byKind[static_cast<int>(kind)];
  // Slot -1 lands at index 0, and nothing lower may be passed. Slot 4 on an empty vector gives i =
  // 5 and grows it to 6 zeroed entries.
  const size_t i = static_cast<size_t>(classSlot + 1);
  if (i >= v.size()) v.resize(i + 1);
  v[i].ns += ns;
  v[i].calls += 1;
}

void AddPhase(int phase, int64_t ns) {
  S().phases[phase].ns += ns;
  S().phases[phase].calls += 1;
}
}  // namespace detail

}  // namespace engine::FrameProfile
