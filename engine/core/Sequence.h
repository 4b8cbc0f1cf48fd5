/*
 * Gives a coroutine type whose body can co_await times, frames, fixed steps, conditions, a running
 * sequence or a child. The await_transform overloads of the promise turn each into an awaiter, and
 * a type that fits none of them does not compile. A Sequence owns its coroutine frame, while a
 * SequenceHandle holds just an id and may outlive what it names.
 */
#pragma once
// Timed sequences as C++20 coroutines, owned by a component and resumed by the frame loop.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;

struct WaitSeconds { float s; };      // scaled game time
struct WaitRealSeconds { float s; };  // unscaled time
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct WaitCondition {
  std::function<bool()> pred;
  bool resumeWhen = true;
};
WaitCondition WaitUntil(std::function<bool()> pred);
WaitCondition WaitWhile(std::function<bool()> pred);

// Weak handle to a running sequence.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(uint64_t id) : id_(id) {}
  bool IsRunning() const;
  void Stop();
  uint64_t id() const { return id_; }
  bool operator==(const SequenceHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

namespace detail {
struct SequenceTask;
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Condition, Handle };
// The kind tells which other fields count: micros for the two timed kinds, pred and resumeWhen for
// Condition, target for Handle.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  int64_t micros = 0;
  std::function<bool()> pred;
  bool resumeWhen = true;
  uint64_t target = 0;
};
}  // namespace detail

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    detail::WaitRequest req;
    bool await_ready();
    bool await_suspend(Handle h);
    void await_resume() {}
  };
  struct ChildAwaiter {
    Handle child;
    // An empty or finished child is passed over, as resuming either is undefined.
    bool await_ready() { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {}
  };
  struct FinalAwaiter {
    // False keeps the ended frame in place, so that its Sequence can destroy it.
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::SequenceTask* task = nullptr;
    std::coroutine_handle<> parent;  // set while running as a child

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    // Calling the coroutine does not start its body. Start or an awaiting parent resumes it after
    // setting the task pointer.
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(NextFixedStep);
    WaitAwaiter await_transform(WaitCondition c);
    WaitAwaiter await_transform(SequenceHandle h);
    // Copies the handle without taking ownership. A temporary Sequence lives in the parent's frame
    // until the await is over.
    ChildAwaiter await_transform(Sequence&& s) { return {s.h_}; }
    ChildAwaiter await_transform(Sequence& s) { return {s.h_}; }
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();
  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

}  // namespace engine
