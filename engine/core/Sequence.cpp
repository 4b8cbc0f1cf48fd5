/*
 * Runs coroutine sequences as tasks that the frame loop resumes when their wait is over. A
 * co_await becomes a WaitRequest; Suspend files it in the phase, end-of-frame or fixed-step list,
 * or with the task being waited on, and control falls back to Resume. Resume calls Finish once the
 * body has ended, failed or been asked to stop. The tasks and lists are one static state without a
 * lock, so calls must come from one thread.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Guard.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {
namespace detail {

struct SequenceTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  Sequence root;
  std::coroutine_handle<> leaf;  // innermost suspended frame
  WaitKind kind = WaitKind::None;
  int64_t t0 = 0, dur = 0, beginFrame = 0, beginStep = 0;
  std::function<bool()> pred;
  bool resumeWhen = true;
  bool readyNow = false;  // the awaited sequence was stopped
  // Goes up with each wait. A list entry carries the value it was queued with, so one left over
  // from an earlier wait no longer matches and is dropped.
  uint64_t serial = 0;
  // While running is true the body is on the stack, so Stop just sets stopRequested and leaves the
  // Finish to Resume.
  bool running = false, stopRequested = false, failed = false, finished = false;
  std::vector<uint64_t> waiters;
};

namespace {
struct Entry {
  uint64_t id, serial;
};
struct RunnerState {
  // The unique_ptr keeps a task at one address when the map rehashes; promises hold raw pointers
  // to it.
  std::unordered_map<uint64_t, std::unique_ptr<SequenceTask>> tasks;
  std::vector<Entry> phase, endOfFrame, fixed;
  std::vector<Entry> spareA, spareB;  // emptied buffers handed round between the runs (no allocation a frame)
  // Starts at 1 because a SequenceHandle uses 0 for no sequence.
  uint64_t nextId = 1;
};
RunnerState& S() {
  static RunnerState s;
  return s;
}
SequenceTask* Find(RunnerState& s, uint64_t id) {
  auto it = s.tasks.find(id);
  return it == s.tasks.end() ? nullptr : it->second.get();
}
SequenceTask* Find(uint64_t id) { return Find(S(), id); }

}  // namespace

// Runs the innermost frame until the chain suspends again or ends. The task may be destroyed on
// return, so callers must not touch t afterwards.
void SequenceRunner::Resume(SequenceTask& t) {
  t.kind = WaitKind::None;
  t.readyNow = false;
  t.running = true;
  // Read before the body runs, as StopOwnedBy can null the owner meanwhile.
  const int ownerSlot = t.owner ? t.owner->kindSlot() : -1;
  const int64_t t0 = FrameProfile::enabled() ? FrameProfile::detail::Now() : 0;
  t.leaf.resume();
  if (t0) FrameProfile::detail::Add(FrameProfile::Kind::Resume, ownerSlot, FrameProfile::detail::Now() - t0);
  t.running = false;
  if (t.finished || t.failed || t.stopRequested) Finish(t.id);
}

// Ends a task whose body is not on the stack. The node leaves the map first, so destructors and
// waiters run below no longer find the id, and a second Finish returns at once.
void SequenceRunner::Finish(uint64_t id) {
  auto node = S().tasks.extract(id);
  if (node.empty()) return;
  SequenceTask& t = *node.mapped();
  // A root that threw also reaches its final suspend and sets finished, so failed must be checked
  // too.
  bool returned = t.finished && !t.failed;
  if (t.owner) std::erase(t.owner->sequences_, id);
  std::vector<uint64_t> waiters = std::move(t.waiters);
  t.root = Sequence();  // destroys every frame of the chain: scope guards run here, once
  for (uint64_t w : waiters) {
    // Looked up afresh each time, as a waiter resumed earlier in this loop can end another.
    SequenceTask* wt = Find(w);
    if (!wt || wt->kind != WaitKind::Handle) continue;
    // After a normal return the waiter goes on inside this call. After a stop or an exception it
    // is queued for the next RunPhase instead.
    if (returned) {
      Resume(*wt);
    } else {
      wt->readyNow = true;
      S().phase.push_back({wt->id, wt->serial});
    }
  }
}

namespace {
// The waits still open (`kept`) go first, then those queued while the run went on (`list`). The emptied buffers
// go back to the spares.
void Append(std::vector<Entry>& kept, std::vector<Entry>& list, std::vector<Entry>& batch) {
  kept.insert(kept.end(), list.begin(), list.end());
  list.swap(kept);
  kept.clear();
  batch.clear();
  S().spareA.swap(kept);
  S().spareB.swap(batch);
}
// The run's list of waits to look at; the live list starts again on a spare buffer.
std::vector<Entry> TakeBatch(std::vector<Entry>& list) {
  // Waits queued by resumed bodies land in the fresh live list, so push_back cannot invalidate the
  // loop over the batch.
  std::vector<Entry> batch;
  batch.swap(list);
  list.swap(S().spareA);
  list.clear();
  return batch;
}
std::vector<Entry> TakeSpare() {
  std::vector<Entry> v;
  v.swap(S().spareB);
  v.clear();
  return v;
}
}  // namespace

// Takes over seq and runs it up to its first wait before returning, so the handle may already name
// an ended sequence.
SequenceHandle SequenceRunner::Start(Component& owner, Sequence seq) {
  if (!seq.valid()) return {};
  if (owner.isPendingDestroy() || !owner.gameObject().activeInHierarchy()) {
    Log::Warning("StartSequence ignored: " + owner.gameObject().name() + " is inactive or being destroyed");
    return {};
  }
  auto& s = S();
  auto task = std::make_unique<SequenceTask>();
  SequenceTask& t = *task;
  t.id = s.nextId++;
  t.owner = &owner;
  t.leaf = seq.handle();
  // Must be set before the first resume: the awaiters reach the task through the promise.
  seq.handle().promise().task = &t;
  t.root = std::move(seq);
  owner.sequences_.push_back(t.id);
  s.tasks.emplace(t.id, std::move(task));
  // Copied out because Resume may destroy t.
  uint64_t id = t.id;
  Resume(t);
  return SequenceHandle(id);
}

void SequenceRunner::Stop(uint64_t id) {
  SequenceTask* t = Find(id);
  if (!t) return;
  t->stopRequested = true;
  if (!t->running) Finish(id);  // a running one ends at its next suspension
}

bool SequenceRunner::IsRunning(uint64_t id) {
  SequenceTask* t = Find(id);
  return t && !t->finished && !t->failed && !t->stopRequested;
}

void SequenceRunner::StopOwnedBy(Component& c) {
  if (c.sequences_.empty()) return;
  // Copied because Finish erases each id from the owner's own list.
  std::vector<uint64_t> ids = c.sequences_;
  for (uint64_t id : ids) Stop(id);
  for (uint64_t id : c.sequences_)
    if (SequenceTask* t = Find(id)) t->owner = nullptr;  // still on the stack; ends when it suspends
  c.sequences_.clear();
}

// True leaves the coroutine suspended and gives control back to Resume; false lets it run on
// without a pause.
bool SequenceRunner::Suspend(SequenceTask& t, std::coroutine_handle<> leaf, WaitRequest req) {
  t.leaf = leaf;
  // Nothing is queued, since Resume sees the flag next and destroys the task.
  if (t.stopRequested) return true;
  auto& s = S();
  t.serial++;
  t.kind = req.kind;
  t.beginFrame = Time::frameCount();
  switch (req.kind) {
    case WaitKind::Seconds:
      t.t0 = Time::timeMicros();
      t.dur = req.micros;
      s.phase.push_back({t.id, t.serial});
      break;
    case WaitKind::RealSeconds:
      t.t0 = Time::unscaledTimeMicros();
      t.dur = req.micros;
      s.phase.push_back({t.id, t.serial});
      break;
    case WaitKind::NextFrame: s.phase.push_back({t.id, t.serial}); break;
    case WaitKind::Condition:
      t.pred = std::move(req.pred);
      t.resumeWhen = req.resumeWhen;
      s.phase.push_back({t.id, t.serial});
      break;
    case WaitKind::EndOfFrame: s.endOfFrame.push_back({t.id, t.serial}); break;
    case WaitKind::FixedStep:
      t.beginStep = Time::fixedStepCount();
      s.fixed.push_back({t.id, t.serial});
      break;
    case WaitKind::Handle: {
      SequenceTask* target = Find(req.target);
      // A sequence waiting on itself could never be woken. await_ready lets that case through,
      // because the sequence is running, so it is caught here.
      if (!target || target == &t || !IsRunning(req.target)) {
        t.kind = WaitKind::None;
        return false;
      }
      target->waiters.push_back(t.id);
      break;
    }
    case WaitKind::None: t.kind = WaitKind::None; return false;
  }
  return true;
}

// Looks once at each queued wait. At scale 1 with frames of 15625 µs, a 0.05 s wait has dur 50000:
// after three frames 46875 µs have passed and it is kept, after four 62500 and it is resumed.
void SequenceRunner::RunPhase() {
  auto& s = S();
  std::vector<Entry> batch = TakeBatch(s.phase);
  std::vector<Entry> kept = TakeSpare();
  int64_t frame = Time::frameCount();
  for (const Entry& e : batch) {
    SequenceTask* t = Find(s, e.id);
    if (!t || t->serial != e.serial) continue;
    // Timed, next-frame and condition waits do not end in the frame they began, so even
    // WaitSeconds of 0 lasts until the next one.
    bool later = frame > t->beginFrame;
    bool ready = false;
    switch (t->kind) {
      case WaitKind::Seconds: ready = later && Time::timeMicros() - t->t0 >= t->dur; break;
      case WaitKind::RealSeconds: ready = later && Time::unscaledTimeMicros() - t->t0 >= t->dur; break;
      case WaitKind::NextFrame: ready = later; break;
      case WaitKind::Condition:
        if (later) {
          bool value = false;
          const int ownerSlot = t->owner ? t->owner->kindSlot() : -1;
          const int64_t t0 = FrameProfile::enabled() ? FrameProfile::detail::Now() : 0;
          bool ok = t->owner ? Guard("WaitUntil", *t->owner, [&] { value = t->pred(); })
                             : Guard("WaitUntil", [&] { value = t->pred(); });
          if (t0) FrameProfile::detail::Add(FrameProfile::Kind::WaitUntil, ownerSlot, FrameProfile::detail::Now() - t0);
          // The predicate can run code that ends this task, so the pointer is fetched again before
          // use.
          t = Find(s, e.id);
          if (!t || t->serial != e.serial) continue;
          if (!ok) {
            Stop(e.id);
            continue;
          }
          ready = value == t->resumeWhen;
        }
        break;
      case WaitKind::Handle: ready = t->readyNow; break;
      default: continue;
    }
    if (ready) Resume(*t);
    else kept.push_back(e);
  }
  Append(kept, s.phase, batch);
}

void SequenceRunner::RunEndOfFrame() {
  auto& s = S();
  std::vector<Entry> batch = TakeBatch(s.endOfFrame);
  // Nothing is kept here: a wait begun during this run is in the fresh live list and is resumed by
  // the next run.
  for (const Entry& e : batch) {
    SequenceTask* t = Find(s, e.id);
    if (t && t->serial == e.serial && t->kind == WaitKind::EndOfFrame) Resume(*t);
  }
  batch.clear();
  s.spareA.swap(batch);
}

void SequenceRunner::RunFixedStep() {
  auto& s = S();
  std::vector<Entry> batch = TakeBatch(s.fixed);
  std::vector<Entry> kept = TakeSpare();
  int64_t step = Time::fixedStepCount();
  for (const Entry& e : batch) {
    SequenceTask* t = Find(s, e.id);
    if (!t || t->serial != e.serial || t->kind != WaitKind::FixedStep) continue;
    // A wait begun at step count 3 is kept while the count is 3 and resumed in the run after step
    // 4.
    if (step > t->beginStep) Resume(*t);
    else kept.push_back(e);
  }
  Append(kept, s.fixed, batch);
}

void SequenceRunner::Clear() {
  auto& s = S();
  std::vector<uint64_t> ids;
  for (auto& [id, t] : s.tasks) ids.push_back(id);
  // Rising ids give start order instead of the map's unspecified order. The lists are emptied
  // after the stops, because Finish may still queue waiters.
  std::sort(ids.begin(), ids.end());
  for (uint64_t id : ids) Stop(id);
  s.phase.clear();
  s.endOfFrame.clear();
  s.fixed.clear();
}

size_t SequenceRunner::runningCount() { return S().tasks.size(); }

}  // namespace detail

// ---- Sequence / awaiters ----

WaitCondition WaitUntil(std::function<bool()> pred) { return {std::move(pred), true}; }
WaitCondition WaitWhile(std::function<bool()> pred) { return {std::move(pred), false}; }

bool SequenceHandle::IsRunning() const { return id_ && detail::SequenceRunner::IsRunning(id_); }
void SequenceHandle::Stop() {
  if (id_) detail::SequenceRunner::Stop(id_);
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

// Destroying a suspended frame also destroys its locals and temporaries, so child sequences held
// there go with it.
Sequence::~Sequence() {
  if (h_) h_.destroy();
}

using detail::WaitKind;

// A condition already met or a target already ended costs no suspension. An empty predicate counts
// as met, which keeps RunPhase from calling one.
bool Sequence::WaitAwaiter::await_ready() {
  switch (req.kind) {
    case WaitKind::Condition: return req.pred ? req.pred() == req.resumeWhen : true;
    case WaitKind::Handle: return !detail::SequenceRunner::IsRunning(req.target);
    default: return false;
  }
}

bool Sequence::WaitAwaiter::await_suspend(Handle h) {
  return detail::SequenceRunner::Suspend(*h.promise().task, h, std::move(req));
}

// Links the child to the task and its parent, then jumps straight into it. leaf names the parent
// until the child itself suspends.
std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) {
  detail::SequenceTask* t = parent.promise().task;
  t->leaf = parent;
  if (t->stopRequested) return std::noop_coroutine();
  child.promise().task = t;
  child.promise().parent = parent;
  return child;
}

// A child that returns hands control to its parent; the root marks the task finished. After a stop
// or an exception the parent is not resumed, so it cannot catch what its child threw.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  detail::SequenceTask* t = p.task;
  if (p.parent) {
    if (t && (t->stopRequested || t->failed)) return std::noop_coroutine();
    return p.parent;
  }
  if (t) t->finished = true;
  return std::noop_coroutine();
}

// The exception goes no further than this report; the failed flag makes Resume end the whole
// chain.
void Sequence::promise_type::unhandled_exception() {
  if (task) task->failed = true;
  if (task && task->owner) detail::ReportException("sequence", task->owner);
  else detail::ReportException("sequence", nullptr);
}

using WA = Sequence::WaitAwaiter;
namespace {
WA Wait(WaitKind kind, int64_t micros = 0) {
  WA a;
  a.req.kind = kind;
  a.req.micros = micros;
  return a;
}
// Rounds to whole microseconds, so 0.02f gives 20000. Zero, negative and NaN give 0.
int64_t Micros(float s) { return s > 0 ? std::llround(static_cast<double>(s) * 1e6) : 0; }
}  // namespace
WA Sequence::promise_type::await_transform(WaitSeconds w) { return Wait(WaitKind::Seconds, Micros(w.s)); }
WA Sequence::promise_type::await_transform(WaitRealSeconds w) { return Wait(WaitKind::RealSeconds, Micros(w.s)); }
WA Sequence::promise_type::await_transform(NextFrame) { return Wait(WaitKind::NextFrame); }
WA Sequence::promise_type::await_transform(EndOfFrame) { return Wait(WaitKind::EndOfFrame); }
WA Sequence::promise_type::await_transform(NextFixedStep) { return Wait(WaitKind::FixedStep); }
WA Sequence::promise_type::await_transform(WaitCondition c) {
  WA a = Wait(WaitKind::Condition);
  a.req.pred = std::move(c.pred);
  a.req.resumeWhen = c.resumeWhen;
  return a;
}
WA Sequence::promise_type::await_transform(SequenceHandle h) {
  WA a = Wait(WaitKind::Handle);
  // An empty handle passes id 0, which no task has, so awaiting it goes straight on.
  a.req.target = h.id();
  return a;
}

}  // namespace engine
