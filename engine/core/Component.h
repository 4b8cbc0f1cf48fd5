#pragma once
// A behaviour attached to a GameObject. Hooks run from the frame loop inside a guard.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
namespace detail {
struct World;
struct SequenceRunner;
}

// Argument of an animation event (whichever member the bound method takes).
struct EventArg {
  std::string s;
  int i = 0;
  float f = 0;
};

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an active object (and not being destroyed).
  bool isActiveAndEnabled() const;
  bool isPendingDestroy() const { return pending_; }
  bool started() const { return started_; }  // Start has run

  SequenceHandle StartSequence(Sequence seq);
  void StopSequence(SequenceHandle h);
  void StopAllSequences();

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInParent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Pointer input (delivered by the input module); true = handled, stop bubbling.
  virtual bool OnPointerDown(const PointerEvent&) { return false; }
  virtual bool OnPointerDrag(const PointerEvent&) { return false; }
  virtual bool OnPointerUp(const PointerEvent&) { return false; }
  virtual bool OnPointerEnter(const PointerEvent&) { return false; }
  virtual bool OnPointerExit(const PointerEvent&) { return false; }
  virtual bool OnPointerOver(const PointerEvent&) { return false; }

  // Calls this component's methods bound to `name`; true if any.
  bool InvokeEvent(std::string_view name, const EventArg& arg);

  // Dense number of this component's exact class, given when it joins its object (-1 before).
  int kindSlot() const { return kindSlot_; }

  // A component whose hook has nothing to do until something changes can leave that pass, so the frame loop
  // stops visiting it, and rejoin it in its creation-order place. Rejoined while the pass runs, before its own
  // turn came, it is called in that same pass, as if it had never left.
  enum class FramePass : uint8_t { FixedUpdate, Update, LateUpdate };
  void LeavePass(FramePass pass);
  void RejoinPass(FramePass pass);
  bool leftPass(FramePass pass) const { return (left_ >> static_cast<int>(pass)) & 1; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The plain versions note that the class has no such hook, so the frame loop stops calling it.
  virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
  virtual void Update() { noHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}

  // Makes `fn` reachable by animation events and GameObject::SendEvent.
  template <class C, class... A>
  void BindEvent(std::string_view fn, void (C::*method)(A...));

 private:
  friend class GameObject;
  friend struct detail::World;
  friend struct detail::SequenceRunner;

  GameObject* gameObject_ = nullptr;
  uint64_t order_ = 0;  // creation order over all components
  size_t listIndex_ = 0;
  size_t kindIndex_ = 0;  // place in the World's list of its class
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool deferred_ = false;  // queued in a build scope
  bool pending_ = false;
  bool isTransform_ = false;
  int kindSlot_ = -1;
  static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  // The hooks class T leaves to the plain versions, seen from its type: such a component never joins that pass,
  // even when it is off from the start (an off one is never called, so the loop would not learn it otherwise).
  // An override it hides from Component counts as its own.
  template <class T>
  static constexpr uint8_t HooksNotOwned() {
    uint8_t m = 0;
    if constexpr (requires { &T::FixedUpdate; })
      if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kNoFixedUpdate;
    if constexpr (requires { &T::Update; })
      if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kNoUpdate;
    if constexpr (requires { &T::LateUpdate; })
      if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kNoLateUpdate;
    return m;
  }
  uint8_t noHooks_ = 0;
  uint8_t left_ = 0;  // the passes it left (one bit each)
  bool asleep_ = false;  // off, so out of every pass
  size_t passIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // place in the World's per-pass lists
  std::vector<uint64_t> sequences_;
  // Bound event methods in bind order. A binding is plain data (no allocation per method, cheap to copy
  // while its handler runs and binds more); a component binds a handful, found by a short walk.
  struct EventCall {
    void (*call)(Component* self, const unsigned char* method, const EventArg& arg) = nullptr;
    alignas(void*) unsigned char method[16] = {};
  };
  struct EventBinding {
    std::string name;
    EventCall call;
  };
  std::vector<EventBinding> events_;
};

template <class C, class... A>
void Component::BindEvent(std::string_view fn, void (C::*method)(A...)) {
  static_assert(std::is_base_of_v<Component, C>, "BindEvent takes a method of this component");
  static_assert(sizeof...(A) <= 1, "event methods take at most one argument");
  using Method = void (C::*)(A...);
  static_assert(sizeof(Method) <= sizeof(EventCall::method) && std::is_trivially_copyable_v<Method>);
  EventCall call;
  std::memcpy(call.method, &method, sizeof(Method));
  call.call = [](Component* self, const unsigned char* bytes, const EventArg& a) {
    Method m;
    std::memcpy(&m, bytes, sizeof(Method));
    C* c = static_cast<C*>(self);
    if constexpr (sizeof...(A) == 0) {
      (c->*m)();
    } else {
      using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      if constexpr (std::is_same_v<Arg, int>) {
        (c->*m)(a.i);
      } else if constexpr (std::is_same_v<Arg, float>) {
        (c->*m)(a.f);
      } else if constexpr (std::is_same_v<Arg, std::string>) {
        (c->*m)(a.s);
      } else {
        static_assert(std::is_same_v<Arg, int>, "event argument must be int, float or std::string");
      }
    }
  };
  events_.push_back({std::string(fn), call});
}

}  // namespace engine

#include "engine/core/GameObject.h"
