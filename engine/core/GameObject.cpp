/*
 * Implements the non-template part of a scene node, and the free functions that create, destroy
 * and watch nodes. Structural work is handed to the World: SetActive stores the object's own flag
 * and lets the World update the hierarchy, and creation, component registration and destruction
 * are passed on in the same way. Stop listeners sit in a shared list that is copied on each
 * change.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
// Components before the Transform, last added first, as a destroy does (some tell their Transform on the way).
GameObject::~GameObject() {
  while (comps_.size() > 1) comps_.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("layer " + std::to_string(layer) + " out of range on " + name_);
    layer = std::clamp(layer, 0, 31);
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent that could hide it, so the parent's state counts as true there.
  detail::World::Get().UpdateActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject& GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return *g;
}

void GameObject::Register(std::unique_ptr<Component> c, int kindSlot) {
  detail::World::Get().Register(*this, std::move(c), kindSlot);
}

bool GameObject::SendEvent(std::string_view name, const EventArg& arg) {
  bool any = false;
  // Walked by index with the size read each time, since a handler that changes comps_ would
  // invalidate an iterator.
  for (size_t i = 0; i < comps_.size(); ++i) {
    // Once a handler has led to this object's destruction, the remaining components no longer hear
    // the event.
    if (pending_) break;
    if (comps_[i]->InvokeEvent(name, arg)) any = true;
  }
  return any;
}

GameObject* GameObject::Find(std::string_view name) {
  for (auto& go : detail::World::Get().objects)
    if (go && go->activeInHierarchy_ && !go->pending_ && go->name_ == name) return go.get();
  return nullptr;
}

GameObject& CreateObject(std::string name, Transform* parent) {
  return detail::World::Get().Create(std::move(name), parent ? &parent->gameObject() : nullptr);
}

void Destroy(GameObject& obj) { detail::World::Get().QueueDestroy(obj); }
void Destroy(Component& c) { detail::World::Get().QueueDestroy(c); }
void Destroy(GameObject* obj) {
  if (obj) Destroy(*obj);
}

void DontDestroyOnLoad(GameObject& obj) { obj.root().keepAlive_ = true; }

int AddObjectStopListener(std::function<void(GameObject&)> fn) {
  auto& w = detail::World::Get();
  int id = w.nextListenerId++;
  // A new list is built and swapped in, so code still walking the old one through its own
  // shared_ptr is not disturbed.
  auto list = w.stopListeners ? std::make_shared<detail::World::StopListeners>(*w.stopListeners)
                              : std::make_shared<detail::World::StopListeners>();
  list->emplace_back(id, std::move(fn));
  w.stopListeners = std::move(list);
  return id;
}

void RemoveObjectStopListener(int id) {
  auto& w = detail::World::Get();
  if (!w.stopListeners) return;
  auto list = std::make_shared<detail::World::StopListeners>(*w.stopListeners);
  std::erase_if(*list, [id](auto& p) { return p.first == id; });
  // Removing the last listener brings back the null list, the state before the first add.
  w.stopListeners = list->empty() ? nullptr : std::move(list);
}

}  // namespace engine
