/*
 * Links a component to its object, passing changes of state on to the World and sequences to
 * SequenceRunner. Bound events are kept in the component itself and called through InvokeEvent.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() {
  auto& w = detail::World::Get();
  // The owner comes through the World, not as an argument, and is cleared at once so that it
  // serves one component; without one the constructor throws.
  gameObject_ = w.constructingOwner;
  w.constructingOwner = nullptr;
  if (!gameObject_) throw std::logic_error("components are made by GameObject::AddComponent");
}

Component::~Component() {
  if (!sequences_.empty()) detail::SequenceRunner::StopOwnedBy(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  detail::World::Get().Refresh(*this);
}

void Component::LeavePass(FramePass pass) { detail::World::Get().LeavePass(*this, static_cast<int>(pass)); }
void Component::RejoinPass(FramePass pass) { detail::World::Get().RejoinPass(*this, static_cast<int>(pass)); }

bool Component::isActiveAndEnabled() const { return enabled_ && !pending_ && gameObject_->activeInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence seq) { return detail::SequenceRunner::Start(*this, std::move(seq)); }
void Component::StopSequence(SequenceHandle h) { h.Stop(); }
void Component::StopAllSequences() { detail::SequenceRunner::StopOwnedBy(*this); }

bool Component::InvokeEvent(std::string_view name, const EventArg& arg) {
  // Only the bindings made before the call run (a handler may bind more: they go at the end).
  const size_t n = events_.size();
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    if (events_[i].name != name) continue;
    any = true;
    // A match still counts as found on a component being destroyed, but its handler is not run,
    // even if an earlier handler of this call began the destroy.
    if (pending_) break;
    // Copied because a handler that binds more events may move the array.
    const EventCall call = events_[i].call;
    Guard(name, *this, [&] { call.call(this, call.method, arg); });
  }
  return any;
}

}  // namespace engine
