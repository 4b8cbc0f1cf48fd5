#include "core/DynamicObjectPool.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/io/Log.h"

using engine::GameObject;
using engine::Log;
using engine::Ref;

int DynamicObjectPool::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < _objectPrefabs.size(); ++i)
    if (_objectPrefabs[i] == name) return static_cast<int>(i);
  return -1;
}

GameObject* DynamicObjectPool::MakeCopy(int i) {
  const std::string& name = _objectPrefabs[i];
  engine::Transform* parent = nullptr;
  if (static_cast<size_t>(i) < _objectParents.size()) parent = _objectParents[i].get();
  if (!parent)
    Log::Once("pool-parent:" + name, engine::LogLevel::Warning,
              "DynamicObjectPool: no parent for \"" + name + "\"; its copies go under the scene root");
  if (static_cast<size_t>(i) >= found_.size()) found_.resize(static_cast<size_t>(i) + 1);
  Found& found = found_[static_cast<size_t>(i)];
  if (!found.build || found.revision != engine::Templates::revision() || found.name != name)
    found = {engine::Templates::revision(), name, engine::Templates::Find(name)};
  // An unknown name goes the plain way, which logs it.
  GameObject* copy = found.build ? engine::Instantiate(name, found.build, parent, false)
                                 : engine::Instantiate(name, parent, false);
  if (!copy) return nullptr;
  copy->transform().SetLocalScale({1, 1, 1});
  return copy;
}

void DynamicObjectPool::Init() {
  // A second call in the same scene (the board's own set-up, then the play manager's start) buffers only
  // the templates listed since; clearing the lists would orphan the copies already made.
  const size_t from = std::min(initialised_, _objectPrefabs.size());
  _pooledObjects.resize(_objectPrefabs.size());
  initialised_ = _objectPrefabs.size();
  for (size_t i = from; i < _objectPrefabs.size(); ++i) {
    int count = i < _amountToBuffer.size() ? _amountToBuffer[i] : _defaultBufferAmount;
    for (int n = 0; n < count; ++n) {
      GameObject* copy = MakeCopy(static_cast<int>(i));
      if (!copy) break;
      PoolObject(*copy, true);
    }
  }
}

GameObject* DynamicObjectPool::GetObjectForType(std::string_view objectType, bool onlyPooled) {
  int i = IndexOf(objectType);
  if (i < 0) {
    // The callers skip the object; the line says which template the scene lacks.
    Log::Once("pool-missing:" + std::string(objectType), engine::LogLevel::Warning,
              "DynamicObjectPool: no pool copy of \"" + std::string(objectType) + "\": no such template in the pool");
    return nullptr;
  }
  if (onlyPooled && static_cast<size_t>(i) < _pooledObjects.size()) {
    auto& list = _pooledObjects[i];
    while (!list.empty()) {
      Ref<GameObject> ref = list.front();
      list.pop_front();
      ClearIdle(ref, i);
      GameObject* obj = ref.get();
      // Skip copies destroyed while idle (their parent went, say); they would be handed out dead.
      if (!obj || obj->isPendingDestroy()) continue;
      obj->SetActive(true);
      return obj;
    }
  }
  GameObject* copy = MakeCopy(i);
  if (copy) copy->SetActive(true);
  return copy;
}

bool DynamicObjectPool::PoolObject(GameObject& obj, bool onlyPooled) {
  int i = IndexOf(obj.name());
  if (i < 0) return false;
  if (!onlyPooled) {
    engine::Destroy(obj);
    return true;
  }
  if (static_cast<size_t>(i) >= _pooledObjects.size()) {
    // Handed back before Init: grow the lists rather than index past them.
    _pooledObjects.resize(_objectPrefabs.size());
  }
  Ref<GameObject> ref(obj);
  if (IsIdle(ref, i)) {
    Log::Warning("DynamicObjectPool: \"" + obj.name() + "\" handed back twice; listed once");
    return true;
  }
  obj.SetActive(false);
  obj.transform().SetLocalPosition({0, 0, 0});
  _pooledObjects[i].push_back(ref);
  MarkIdle(ref, i);
  return true;
}

bool DynamicObjectPool::IsIdle(const Ref<GameObject>& ref, int i) const {
  const uint32_t slot = ref.slot();
  if (slot < idle_.size() && idle_[slot].gen == ref.generation() && idle_[slot].index == i) return true;
  for (const auto& e : idleMore_)
    if (e.second == i && e.first == ref) return true;
  return false;
}

void DynamicObjectPool::MarkIdle(const Ref<GameObject>& ref, int i) {
  const uint32_t slot = ref.slot();
  if (slot >= idle_.size()) idle_.resize(slot + 1);
  Idle& e = idle_[slot];
  // A stale entry is an idle copy that died; it is never asked about again.
  if (e.index < 0 || e.gen != ref.generation()) e = {ref.generation(), i};
  else idleMore_.emplace_back(ref, i);
}

void DynamicObjectPool::ClearIdle(const Ref<GameObject>& ref, int i) {
  const uint32_t slot = ref.slot();
  if (slot < idle_.size() && idle_[slot].gen == ref.generation() && idle_[slot].index == i) {
    idle_[slot] = {};
    return;
  }
  for (auto it = idleMore_.begin(); it != idleMore_.end(); ++it)
    if (it->second == i && it->first == ref) {
      idleMore_.erase(it);
      return;
    }
}
