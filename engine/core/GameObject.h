#pragma once
// A node of the scene: name, active flag, a Transform and an ordered list of components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Transform;

namespace detail {
void SetConstructingOwner(GameObject* owner);
Component* FirstActiveOfExactType(std::type_index type);
// Every live component in creation order (may hold nulls for deleted ones).
const std::vector<Component*>& AllComponents();
// Dense number for an exact component class (the same for every object of that class).
int KindSlot(std::type_index type);
// The same, looked up once per class: a type_index lookup hashes the class's name, on every component made.
template <class T>
int KindSlotOf() {
  static const int slot = KindSlot(std::type_index(typeid(T)));
  return slot;
}

// Component* -> T* without a dynamic_cast per call: whether a class is a T depends only on the class, so the
// answer is worked out once per (class, T) and kept in a table indexed by the class's slot.
template <class T>
struct KindTable {
  static inline std::vector<signed char> is;  // -1 not asked yet, 0 no, 1 yes
};
template <class T>
T* As(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(c); }) {
    const int slot = c->kindSlot();
    if (slot < 0) return dynamic_cast<T*>(c);
    auto& table = KindTable<T>::is;
    if (static_cast<size_t>(slot) >= table.size()) table.resize(static_cast<size_t>(slot) + 1, -1);
    signed char& known = table[static_cast<size_t>(slot)];
    if (known < 0) known = dynamic_cast<T*>(c) != nullptr;
    return known ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool isPendingDestroy() const { return pending_; }
  bool keepAlive() const { return keepAlive_; }  // root marked by DontDestroyOnLoad
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject& root();

  template <class T, class... A>
  T& AddComponent(A&&... args);
  // First component that is (or derives from) T, in add order.
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Self, then ancestors (active or not).
  template <class T> T* GetComponentInParent() const;
  // Self, then depth-first over children; inactive objects are skipped unless asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return comps_; }

  // Calls every method bound to `name` on this object's components; true if any was bound.
  bool SendEvent(std::string_view name, const EventArg& arg = {});

  // First active object with exactly this name, in creation order.
  static GameObject* Find(std::string_view name);

 private:
  friend GameObject& CreateObject(std::string name, Transform* parent);
  friend void DontDestroyOnLoad(GameObject& obj);
  friend class Transform;
  friend struct detail::World;
  explicit GameObject(std::string name);
  void Register(std::unique_ptr<Component> c, int kindSlot);
  template <class T>
  static T* FindInChildren(const GameObject& go, bool includeInactive);
  template <class T>
  static void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pending_ = false;
  bool keepAlive_ = false;
  size_t index_ = 0;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> comps_;  // [0] is the Transform
};

// A new active object under `parent` (null: a scene root), at local zero.
GameObject& CreateObject(std::string name, Transform* parent = nullptr);
// Deferred: the subtree turns pending now and is deleted in the destroy phase. A second call is harmless.
void Destroy(GameObject& obj);
void Destroy(Component& c);
void Destroy(GameObject* obj);
// Keeps the object's whole root across scene switches.
void DontDestroyOnLoad(GameObject& obj);

// Engine modules holding per-object state (tweens) hear when an object leaves the active hierarchy or turns pending.
int AddObjectStopListener(std::function<void(GameObject&)> fn);
void RemoveObjectStopListener(int id);

// A component's first Start, and after that every OnEnable and OnDisable (a destroy included): the moments
// it comes on screen and goes. Listeners live for the whole run.
enum class Lifecycle { Started, Enabled, Disabled };
// `hears`, when given, says which components the listener is about; it must answer by class alone (it is asked
// once per class), and the listener is called for those only.
int AddLifecycleListener(std::function<void(Component&, Lifecycle)> fn, bool (*hears)(Component&) = nullptr);
void RemoveLifecycleListener(int id);
// A listener about the components that are (or derive from) T.
template <class T>
int AddLifecycleListenerFor(std::function<void(Component&, Lifecycle)> fn) {
  return AddLifecycleListener(std::move(fn), [](Component& c) { return detail::As<T>(&c) != nullptr; });
}

// Earliest active, non-pending component of exactly type T (indexed by type).
template <class T>
T* FindObjectOfType() {
  return static_cast<T*>(detail::FirstActiveOfExactType(std::type_index(typeid(T))));
}
// Every active, non-pending component that is or derives from T, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  const auto& all = detail::AllComponents();
  for (size_t i = 0; i < all.size(); ++i) {
    Component* c = all[i];
    if (!c || c->isPendingDestroy() || !c->gameObject().activeInHierarchy()) continue;
    if (T* t = detail::As<T>(c)) out.push_back(t);
  }
  return out;
}

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  detail::SetConstructingOwner(this);
  std::unique_ptr<T> c;
  try {
    c = std::make_unique<T>(std::forward<A>(args)...);
  } catch (...) {
    detail::SetConstructingOwner(nullptr);
    throw;
  }
  T& ref = *c;
  ref.noHooks_ |= Component::HooksNotOwned<T>();
  Register(std::move(c), detail::KindSlotOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : comps_)
    if (T* t = detail::As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : comps_)
    if (T* t = detail::As<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::FindInChildren(const GameObject& go, bool includeInactive) {
  if (!includeInactive && !go.activeInHierarchy_) return nullptr;
  if (T* t = go.GetComponent<T>()) return t;
  for (GameObject* child : go.children_)
    if (T* t = FindInChildren<T>(*child, includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FindInChildren<T>(*this, includeInactive);
}

template <class T>
void GameObject::CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
  if (!includeInactive && !go.activeInHierarchy_) return;
  for (auto& c : go.comps_)
    if (T* t = detail::As<T>(c.get())) out.push_back(t);
  for (GameObject* child : go.children_) CollectInChildren<T>(*child, includeInactive, out);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren<T>(*this, includeInactive, out);
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/Transform.h"
