#pragma once
// Makes and recycles scene objects by template name; idle copies are served oldest first.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"

class DynamicObjectPool : public Singleton<DynamicObjectPool> {
 public:
  std::vector<std::string> _objectPrefabs;                   // template names; the first of a name wins
  std::vector<engine::Ref<engine::Transform>> _objectParents;  // parent of copies of template i
  std::vector<std::deque<engine::Ref<engine::GameObject>>> _pooledObjects;
  std::vector<int> _amountToBuffer;
  int _defaultBufferAmount = 3;

  void Init();
  engine::GameObject* GetObjectForType(std::string_view objectType, bool onlyPooled);
  bool PoolObject(engine::GameObject& obj, bool onlyPooled);

 private:
  int IndexOf(std::string_view name) const;
  engine::GameObject* MakeCopy(int index);
  // Idle copies, to refuse a second hand-back of the same object.
  std::vector<std::unordered_set<engine::Ref<engine::GameObject>>> pooledSet_;
  size_t initialised_ = 0;   // templates whose copies Init has made
};
