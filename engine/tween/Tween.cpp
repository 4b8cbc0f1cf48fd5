/*
 * Moves tween nodes forward once per frame and writes their values through setter functions. A
 * factory puts a node in a shared list and under its owning object; each step checks that owner
 * and target still exist, adds the frame's time and sends the node to that time. The first reach
 * after the delay captures the start value, and reaching the end sets the end value and runs the
 * callback. A sequence is a node as well: it drives its children itself, so the step skips nested
 * nodes. Handles hold weak references, so the list or the sequence keeps a node alive.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace engine {

namespace detail {

// ---------------------------------------------------------------- nodes

struct TweenNode {
  virtual ~TweenNode() = default;

  uint64_t order = 0;
  // Compared with the current frame so that a tween does not step in the frame that made it.
  int64_t createdFrame = 0;
  Ref<GameObject> owner;
  Ref<Component> target;  // set when the tween writes into a component
  // An empty target alone could not tell a tween that never had a component from one whose
  // component is gone.
  bool hasTarget = false;

  double duration = 0, delay = 0;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  std::function<void()> onComplete;

  // Killed ends a node without its callback, completed ends it normally. Once started is set,
  // delay and loops can no longer change.
  bool killed = false, completed = false, paused = false, nested = false, started = false;
  double elapsed = 0;  // top level: seconds since the first step, delay included

  bool alive() const { return !killed && !completed; }
  double total() const {  // delay + every loop; infinite loops never end
    // Delay 1, duration 2 and 3 loops give 7.
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
  }
  // An inactive owner counts as gone, so a switched-off object loses its tweens for good instead
  // of pausing them.
  bool TargetsAlive() const {
    GameObject* go = owner.get();
    if (!go || go->isPendingDestroy() || !go->activeInHierarchy()) return false;
    if (hasTarget) {
      Component* c = target.get();
      if (!c || c->isPendingDestroy()) return false;
    }
    return true;
  }
  // A curve takes precedence over the ease. Progress is mapped onto its key span: with keys from 2
  // to 6, raw 0.25 evaluates the curve at 3. A curve without keys leaves progress linear.
  float Eased(float raw) const {
    if (curve) {
      if (curve->keys.empty()) return raw;
      return curve->Evaluate(curve->firstTime() + raw * (curve->lastTime() - curve->firstTime()));
    }
    return EaseEvaluate(ease, raw);
  }

  // Read start values (first reach, after the delay).
  virtual void Capture() = 0;
  // Set the value at raw progress p of one cycle (p = 0 or 1 set start/end exactly).
  virtual void ApplyAt(float p) = 0;
  // Set the value the whole run ends on.
  virtual void ApplyFinal() {
    // An even number of yoyo loops ends on the way back: 2 loops go out and return, so the run
    // must finish on the start value.
    bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    ApplyAt(backAtStart ? 0.f : 1.f);
  }
  // Goes to t seconds after this tween's start; true when t reaches its end (the end value is then set).
  virtual bool GoTo(double t) {
    // Returning before Capture means the start value is read when the delay is over, not when the
    // tween was made.
    if (t < delay) return false;
    if (!started) {
      started = true;
      Capture();
    }
    double active = t - delay;
    // The zero-duration test must come before the divisions below.
    if (duration <= 0 || t >= total()) {
      ApplyFinal();
      return true;
    }
    // With duration 2 and 5 active seconds, cycle is 2 and raw is 0.5. Yoyo reverses the odd
    // cycles, counted from 0.
    double cycle = std::floor(active / duration);
    float raw = static_cast<float>((active - cycle * duration) / duration);
    bool reverse = loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
    // Progress is reversed before easing, so the way back passes through the same values as the
    // way out.
    ApplyAt(reverse ? 1 - raw : raw);
    return false;
  }
  // Jumps to the end and runs what would have run (Kill(true)).
  virtual void Complete() {
    // Completing before the first step still reads the start value, because an even yoyo run ends
    // on it.
    if (!started) {
      started = true;
      Capture();
    }
    ApplyFinal();
  }
};

template <class V>
V LerpValue(V a, V b, float t);
// Progress is not clamped, so eases that overshoot carry the value past its ends.
template <>
float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
template <>
Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
template <>
Color LerpValue(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class V>
struct ValueNode : TweenNode {
  std::function<V()> get;
  std::function<void(V)> set;
  V from{}, to{};
  bool fixedFrom = false;

  void Capture() override {
    // A start value given by the caller is kept; otherwise the getter supplies it on first reach.
    if (!fixedFrom && get) from = get();
  }
  void ApplyAt(float p) override {
    if (!set) return;
    // The ends skip the interpolation and its rounding. With a curve, progress 1 still goes
    // through it, since its last key need not have the value 1.
    if (p <= 0) set(from);
    else if (p >= 1 && !curve) set(to);
    else set(LerpValue(from, to, Eased(p)));
  }
  void ApplyFinal() override {
    bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    if (set) set(backAtStart ? from : to);  // exact, whatever the ease does at 1
  }
};

// ---------------------------------------------------------------- manager

struct TweenWorld {
  // Owns the top-level nodes. Dead ones stay here until the end of the next step, so readers must
  // check alive().
  std::vector<std::shared_ptr<TweenNode>> live;  // top level, creation order
  // Every node (nested ones too) by owning object, so a deactivation kills at that moment.
  std::unordered_map<const GameObject*, std::vector<std::weak_ptr<TweenNode>>> byOwner;
  uint64_t nextOrder = 1;
  bool hooked = false;
};

TweenWorld& World() {
  static TweenWorld* w = new TweenWorld;  // never freed: components may outlive static teardown at exit
  return *w;
}

void EnsureHooked() {
  auto& w = World();
  // A second registration would step every tween twice per frame.
  if (w.hooked) return;
  w.hooked = true;
  App::AddPhaseHook(Phase::Tweens, [] { Tweens::Step(); });
  AddObjectStopListener([](GameObject& go) {
    auto& world = World();
    auto it = world.byOwner.find(&go);
    if (it == world.byOwner.end()) return;
    // The list is taken out of the map before its nodes are killed. Keys are bare addresses, so
    // the owner check skips nodes whose reference no longer gives this object.
    auto list = std::move(it->second);
    world.byOwner.erase(it);
    for (auto& wk : list)
      if (auto n = wk.lock(); n && n->owner.get() == &go) n->killed = true;  // silently: no callbacks
  });
}

void Register(const std::shared_ptr<TweenNode>& n, GameObject& owner) {
  EnsureHooked();
  auto& w = World();
  n->order = w.nextOrder++;
  n->createdFrame = Time::frameCount();
  n->owner = Ref<GameObject>(&owner);
  if (!owner.activeInHierarchy() || owner.isPendingDestroy())  // like a sequence there, it will never run
    Log::Warning("Tweens: " + owner.name() + " is inactive or being destroyed; its new tween will not run");
  w.live.push_back(n);
  auto& list = w.byOwner[&owner];
  // Drops entries of freed nodes, so the list of an object that keeps making tweens does not grow
  // without end.
  std::erase_if(list, [](const std::weak_ptr<TweenNode>& x) { return x.expired(); });
  list.push_back(n);
}

void RunCallback(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;  // the callback may replace itself
  Guard("Tween callback", [&] { copy(); });
}

// Completes a node: end value set, then its callback.
void Finish(TweenNode& n) {
  // Set before the callback, so that a callback calling Kill on its own tween finds it inactive
  // and cannot finish it twice.
  n.completed = true;
  RunCallback(n.onComplete);
}

// ---------------------------------------------------------------- sequence

struct SequenceNode : TweenNode {
  enum class Op { Append, Join, Insert, Interval, AppendCallback, InsertCallback };
  struct Pending {
    Op op;
    // Seconds: the position for the two inserts, the length for an interval, unused by the other
    // kinds.
    float at = 0;
    std::shared_ptr<TweenNode> tween;
    std::function<void()> fn;
  };
  struct Item {
    std::shared_ptr<TweenNode> tween;  // or a callback
    std::function<void()> fn;
    double start = 0;
    // Keeps an item from running twice in one cycle, even when an ease moves the timeline
    // backward. Rewind clears it.
    bool done = false;
    // A child's end includes its own delay and loops.
    double end() const { return tween ? start + tween->total() : start; }
  };
  std::vector<Pending> ops;
  std::vector<Item> items;  // insertion order
  bool laidOut = false;
  double prevLocal = -1;  // time within the cycle already processed; -1 includes events at 0
  // Cycles already finished. GoTo compares it with the cycle it should be in and catches up.
  double cycleIndex = 0;

  SequenceNode() { ease = Ease::Linear; }

  // Turns the recorded operations into items with fixed start times. Append 2 s, Join 3 s, Append
  // 1 s gives starts 0, 0 and 3 and a duration of 4, because the join pushes the end from 2 to 3.
  void Layout() {
    laidOut = true;
    double end = 0, lastStart = 0;
    for (auto& p : ops) {
      double d = 0;
      // A nested sequence has duration 0 until it is laid out, so it must go first for its total
      // to be right.
      if (auto* nestedSeq = dynamic_cast<SequenceNode*>(p.tween.get()); nestedSeq && !nestedSeq->laidOut)
        nestedSeq->Layout();
      if (p.tween) {
        // An infinite total would put every later item, and the end of the sequence, out of reach.
        if (p.tween->loops < 0) {
          Log::Warning("TweenSequence: an endless tween inside a sequence plays one loop");
          p.tween->loops = 1;
        }
        d = p.tween->total();
      }
      switch (p.op) {
        case Op::Append:
          items.push_back({p.tween, {}, end});
          lastStart = end;
          end += d;
          break;
        case Op::Join:
          items.push_back({p.tween, {}, lastStart});
          end = std::max(end, lastStart + d);
          break;
        case Op::Insert:
          items.push_back({p.tween, {}, p.at});
          // A Join that follows an Insert starts together with the inserted tween.
          lastStart = p.at;
          end = std::max(end, p.at + d);
          break;
        case Op::Interval:
          // Only the end moves, so a Join after an interval still starts with the last tween, not
          // after the gap. Negative lengths count as 0.
          end += std::max(0.f, p.at);
          break;
        case Op::AppendCallback:
          items.push_back({nullptr, p.fn, end});
          break;
        case Op::InsertCallback:
          items.push_back({nullptr, p.fn, p.at});
          end = std::max(end, static_cast<double>(p.at));
          break;
      }
    }
    ops.clear();
    duration = end;
  }

  // A sequence has no value of its own; its children do the writing.
  void Capture() override {}
  void ApplyAt(float) override {}
  void ApplyFinal() override {}

  // Moves running children to sequence time tau; children starting exactly at tau join only when inclusive.
  void Advance(double tau, bool inclusive) {
    for (auto& it : items) {
      if (!it.tween || it.done) continue;
      TweenNode& c = *it.tween;
      if (!c.alive()) {
        it.done = true;
        continue;
      }
      // If A runs from 0 to 2 and B starts at 2, the event at 2 must complete A before B captures
      // its start value. Leaving out exact starts during events ensures that.
      if (it.start > tau || (!inclusive && it.start == tau)) continue;
      if (!c.TargetsAlive()) {  // its own object went away: it dies silently, the sequence goes on
        c.killed = true;
        it.done = true;
        continue;
      }
      double local = tau - it.start;
      // Run completes it instead, so its end value and callback come in time order with the other
      // events.
      if (local >= c.total()) continue;  // its completion is an event of its own
      c.GoTo(local);
    }
  }

  // Processes (prevLocal, local]; false when this sequence was killed by a callback.
  bool Run(double local) {
    struct Point {
      double t;
      size_t index;
    };
    std::vector<Point> points;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].done) continue;
      // The event of a tween is its end, that of a callback its start.
      double t = items[i].tween ? items[i].end() : items[i].start;
      // The range excludes prevLocal and includes local, so an event on the border of two steps
      // fires once.
      if (t > prevLocal && t <= local) points.push_back({t, i});
    }
    // By time, in item order among equals (a stable sort; mostly one or two, so without stable_sort's buffer).
    for (size_t i = 1; i < points.size(); ++i)
      for (size_t j = i; j > 0 && points[j].t < points[j - 1].t; --j) std::swap(points[j], points[j - 1]);
    for (const auto& p : points) {
      Item& it = items[p.index];
      // Advance, run for an earlier point, may have marked this item done.
      if (it.done) continue;
      // Brings the other children to the event's own time first. If a frame jumps from 1 to 2, a
      // callback at 1.5 sees them where they stand at 1.5.
      Advance(p.t, false);
      if (it.tween) {
        TweenNode& c = *it.tween;
        it.done = true;
        if (!c.alive()) continue;
        if (!c.TargetsAlive()) {
          c.killed = true;
          continue;
        }
        c.Complete();
        // Completing a nested sequence runs callbacks, and one of them may have killed it; then
        // its own callback must not run.
        if (c.alive()) Finish(c);
      } else {
        it.done = true;
        RunCallback(it.fn);
      }
      if (alive() && !TargetsAlive()) killed = true;  // a callback switched our object off
      if (!alive()) return false;
    }
    Advance(local, true);
    prevLocal = local;
    return true;
  }

  // Goes backward so that the earliest child has the last word on a shared property. With x moving
  // 0 to 5 and then 5 to 9, it sets 5 first and 0 last.
  void Rewind() {
    // Restart loop: children replay from their start values.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      it->done = false;
      if (it->tween && it->tween->started && it->tween->TargetsAlive()) {
        // Started stays set, so children replay from the values captured in the first cycle.
        // Killed children stay dead.
        it->tween->completed = false;
        it->tween->ApplyAt(0);
      }
    }
    // Lets events at time 0 fire again in the new cycle.
    prevLocal = -1;
  }

  bool GoTo(double t) override {
    if (t < delay) return false;
    if (!started) {
      started = true;
      if (!laidOut) Layout();
    }
    double active = t - delay;
    bool ends = t >= total();
    // Without length there are no cycles to divide into: the events at 0 run and the sequence
    // ends, whatever its loop count.
    if (duration <= 0) return Run(0);
    // At the end the division would give one cycle too many: duration 2, 3 loops and 6 active
    // seconds give 3, but the last index is 2.
    double cycle = ends ? (loops - 1) : std::floor(active / duration);
    while (cycleIndex < cycle) {  // finish the cycles passed in this step
      // Each passed cycle runs in full so that none of its events is lost. With duration 2, a step
      // from 1 to 5 does Run(2) and Rewind twice, then Run(1).
      if (!Run(duration)) return false;
      cycleIndex += 1;
      Rewind();
    }
    double local = ends ? duration : active - cycle * duration;
    // Easing a sequence bends its timeline, so it changes when children and callbacks run, not
    // their values directly.
    if (curve || ease != Ease::Linear) local = Eased(static_cast<float>(local / duration)) * duration;
    // False here means a callback killed the sequence, and the caller must not finish it.
    if (!Run(local)) return false;
    return ends;
  }

  void Complete() override {
    if (!started) {
      started = true;
      if (!laidOut) Layout();
    }
    // An endless sequence has no last loop, so only the current cycle is played out.
    if (loops < 0) {
      Run(duration);
      return;
    }
    // Remaining loops are played, not skipped, so their callbacks run too. With 3 loops and
    // cycleIndex 1, this finishes cycle 1 and the call after it plays cycle 2.
    while (cycleIndex < loops - 1) {
      if (!Run(duration)) return;
      cycleIndex += 1;
      Rewind();
    }
    Run(duration);
  }
};

// Tween's constructor from a node is protected; this friend lets the free factory functions make
// handles.
struct TweenAccess {
  static Tween Wrap(std::shared_ptr<TweenNode> n) { return Tween(std::move(n)); }
};

Tween MakeFloatTween(Component* target, GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                     std::optional<float> from, float to, float duration) {
  auto n = std::make_shared<ValueNode<float>>();
  n->get = std::move(get);
  n->set = std::move(set);
  n->to = to;
  if (from) {
    n->from = *from;
    n->fixedFrom = true;
  }
  n->duration = duration;
  if (target) {
    n->target = Ref<Component>(target);
    n->hasTarget = true;
  }
  // Without an owner, target must not be null.
  Register(n, owner ? *owner : target->gameObject());
  return TweenAccess::Wrap(n);
}

Tween MakeColorTween(Component* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                     float duration) {
  auto n = std::make_shared<ValueNode<Color>>();
  n->get = std::move(get);
  n->set = std::move(set);
  n->to = to;
  n->duration = duration;
  n->target = Ref<Component>(target);
  n->hasTarget = true;
  Register(n, target->gameObject());
  return TweenAccess::Wrap(n);
}

GameObject& OwnerOf(Component& c) { return c.gameObject(); }

namespace {
Tween MakeTransformTween(Transform& t, Vector3 to, float duration, Vector3 (Transform::*getter)() const,
                         void (Transform::*setter)(Vector3)) {
  auto n = std::make_shared<ValueNode<Vector3>>();
  // The functions hold a Ref, not a plain reference, since the node can outlive the transform.
  // They do nothing, or give a zero-initialised vector, once it is gone.
  Ref<Transform> r(&t);
  n->get = [r, getter] {
    Transform* p = r.get();
    return p ? (p->*getter)() : Vector3{};
  };
  n->set = [r, setter](Vector3 v) {
    if (Transform* p = r.get()) (p->*setter)(v);
  };
  n->to = to;
  n->duration = duration;
  n->target = Ref<Component>(&t);
  n->hasTarget = true;
  Register(n, t.gameObject());
  return TweenAccess::Wrap(n);
}
}  // namespace

}  // namespace detail

// ---------------------------------------------------------------- handles

Tween& Tween::SetEase(Ease e) {
  if (auto n = lock()) {
    n->ease = e;
    // Eased prefers a curve, so an old one would hide the new ease.
    n->curve.reset();
  }
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& c) {
  if (auto n = lock()) n->curve = c;
  return *this;
}
Tween& Tween::SetDelay(float s) {
  // Fixed once started, because elapsed time counts from before the delay and a change would shift
  // the running tween.
  if (auto n = lock(); n && !n->started) n->delay = std::max(0.f, s);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto n = lock(); n && !n->started) {
    // Zero becomes one loop and any negative count means endless.
    n->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    n->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRealTime(bool u) {
  if (auto n = lock()) n->realTime = u;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto n = lock()) n->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  auto n = lock();
  if (!n || !n->alive()) return;
  if (complete && n->TargetsAlive()) {
    n->Complete();
    // Complete on a sequence runs callbacks that may kill it, hence the second check.
    if (n->alive()) detail::Finish(*n);
  } else {
    n->killed = true;
  }
}
void Tween::Pause() {
  // Elapsed time stops growing while paused, so Play goes on from the same point.
  if (auto n = lock()) n->paused = true;
}
void Tween::Play() {
  if (auto n = lock()) n->paused = false;
}
bool Tween::IsActive() const {
  auto n = lock();
  return n && n->alive();
}
bool Tween::IsPlaying() const {
  auto n = lock();
  return n && n->alive() && !n->paused;
}
float Tween::duration() const {
  auto n = lock();
  if (!n) return 0;
  if (auto* s = dynamic_cast<detail::SequenceNode*>(n.get()); s && !s->laidOut) {
    // Not laid out yet: measure a copy of the pending items.
    detail::SequenceNode probe;
    probe.ops = s->ops;
    probe.Layout();
    return static_cast<float>(probe.duration);
  }
  return static_cast<float>(n->duration);
}

std::shared_ptr<detail::SequenceNode> TweenSequence::seq() const {
  // The unchecked cast holds because a non-empty sequence handle is built around a SequenceNode.
  return std::static_pointer_cast<detail::SequenceNode>(lock());
}

namespace {
// A tween may join a sequence only while fresh: never stepped and not already nested.
std::shared_ptr<detail::TweenNode> Adopt(const Tween& t, detail::SequenceNode& s, const std::shared_ptr<detail::TweenNode>& n) {
  if (!n) return nullptr;
  if (n->nested || n->started || !n->alive() || n.get() == &s) {
    Log::Warning("TweenSequence: a tween that already runs or is nested cannot be added; ignored");
    return nullptr;
  }
  // From now on the step skips this node and drops it from the live list; the sequence's shared
  // pointer keeps it alive.
  n->nested = true;
  return n;
}
}  // namespace

namespace {
// Items can be added until the sequence's first step; later additions would change a timeline already played.
std::shared_ptr<detail::SequenceNode> Open(const std::shared_ptr<detail::SequenceNode>& s) {
  if (!s) return nullptr;
  if (s->started || !s->alive()) {
    // Adding to a finished or killed sequence is ignored without a warning.
    if (s->alive()) Log::Warning("TweenSequence: items added after the sequence started are ignored");
    return nullptr;
  }
  return s;
}
}  // namespace

TweenSequence& TweenSequence::Append(Tween t) {
  auto s = Open(seq());
  if (!s) return *this;
  if (auto n = Adopt(t, *s, t.lock())) s->ops.push_back({detail::SequenceNode::Op::Append, 0, n, {}});
  return *this;
}
TweenSequence& TweenSequence::Join(Tween t) {
  auto s = Open(seq());
  if (!s) return *this;
  if (auto n = Adopt(t, *s, t.lock())) s->ops.push_back({detail::SequenceNode::Op::Join, 0, n, {}});
  return *this;
}
TweenSequence& TweenSequence::Insert(float at, Tween t) {
  auto s = Open(seq());
  if (!s) return *this;
  if (auto n = Adopt(t, *s, t.lock())) s->ops.push_back({detail::SequenceNode::Op::Insert, std::max(0.f, at), n, {}});
  return *this;
}
TweenSequence& TweenSequence::AppendInterval(float seconds) {
  auto s = Open(seq());
  if (s) s->ops.push_back({detail::SequenceNode::Op::Interval, seconds, nullptr, {}});
  return *this;
}
TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
  auto s = Open(seq());
  if (s) s->ops.push_back({detail::SequenceNode::Op::AppendCallback, 0, nullptr, std::move(fn)});
  return *this;
}
TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> fn) {
  auto s = Open(seq());
  if (s)
    s->ops.push_back({detail::SequenceNode::Op::InsertCallback, std::max(0.f, at), nullptr, std::move(fn)});
  return *this;
}

// ---------------------------------------------------------------- factories

Tween Tweens::Move(Transform& t, Vector3 to, float d) {
  return detail::MakeTransformTween(t, to, d, &Transform::position, &Transform::SetPosition);
}
Tween Tweens::LocalMove(Transform& t, Vector3 to, float d) {
  return detail::MakeTransformTween(t, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween Tweens::Scale(Transform& t, Vector3 to, float d) {
  return detail::MakeTransformTween(t, to, d, &Transform::localScale, &Transform::SetLocalScale);
}
Tween Tweens::Rotate(Transform& t, Vector3 to, float d) {
  return detail::MakeTransformTween(t, to, d, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
}

Tween Tweens::Value(GameObject& owner, float from, float to, float d, std::function<void(float)> fn) {
  // No getter is needed, since the given start value is never captured.
  return detail::MakeFloatTween(nullptr, &owner, nullptr, std::move(fn), from, to, d);
}

TweenSequence Tweens::Sequence(GameObject& owner) {
  auto n = std::make_shared<detail::SequenceNode>();
  detail::Register(n, owner);
  return TweenSequence(n);
}

namespace {
template <class F>
int ForOwner(GameObject& owner, F&& fn) {
  int count = 0;
  // Works on a copy because completing a tween can run callbacks that create others, and growing
  // the live list would break the iteration.
  auto snapshot = detail::World().live;
  for (auto& n : snapshot) {
    if (n->nested || !n->alive() || n->owner.get() != &owner) continue;
    fn(*n);
    ++count;
  }
  return count;
}
}  // namespace

int Tweens::Kill(GameObject& owner, bool complete) {
  return ForOwner(owner, [&](detail::TweenNode& n) {
    if (!n.alive()) return;
    if (complete && n.TargetsAlive()) {
      n.Complete();
      if (n.alive()) detail::Finish(n);
    } else {
      n.killed = true;
    }
  });
}
int Tweens::Pause(GameObject& owner) {
  return ForOwner(owner, [](detail::TweenNode& n) { n.paused = true; });
}
int Tweens::Play(GameObject& owner) {
  return ForOwner(owner, [](detail::TweenNode& n) { n.paused = false; });
}
int Tweens::KillAll(bool complete) {
  int count = 0;
  // Tweens that callbacks create during this pass are not in the copy and survive.
  auto snapshot = detail::World().live;
  for (auto& n : snapshot) {
    if (n->nested || !n->alive()) continue;
    ++count;
    if (complete && n->TargetsAlive()) {
      n->Complete();
      if (n->alive()) detail::Finish(*n);
    } else {
      n->killed = true;
    }
  }
  return count;
}
int Tweens::activeCount() {
  int count = 0;
  for (auto& n : detail::World().live)
    if (!n->nested && n->alive()) ++count;
  return count;
}

void Tweens::Step() {
  auto& w = detail::World();
  const int64_t frame = Time::frameCount();
  // Creation order; tweens made during this pass (in callbacks) wait for the next frame. The copy's buffer is
  // kept for the next frame (a nested pass would just make its own).
  static std::vector<std::shared_ptr<detail::TweenNode>> spare;
  std::vector<std::shared_ptr<detail::TweenNode>> snapshot;
  snapshot.swap(spare);
  snapshot.assign(w.live.begin(), w.live.end());
  for (auto& n : snapshot) {
    if (n->nested || !n->alive() || n->paused || n->createdFrame == frame) continue;
    // Catches a target component that went away while its object stayed active, which the stop
    // listener does not report on its own.
    if (!n->TargetsAlive()) {
      n->killed = true;
      continue;
    }
    n->elapsed += n->realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The second check keeps a sequence killed by one of its own callbacks from completing.
    if (n->GoTo(n->elapsed) && n->alive()) detail::Finish(*n);
  }
  // Done after the loop; nested nodes leave as well, since their sequence owns them.
  std::erase_if(w.live, [](const std::shared_ptr<detail::TweenNode>& n) { return n->nested || !n->alive(); });
  // Emptied before the buffer is kept, or it would hold finished nodes and their callbacks until
  // the next frame.
  snapshot.clear();
  spare.swap(snapshot);
}

}  // namespace engine
