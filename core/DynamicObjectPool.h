#pragma once
// Makes and recycles scene objects by template name; idle copies are served oldest first.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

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
  // Per template: its builder, looked up once (again when the name or the registered templates change).
  struct Found {
    uint64_t revision = 0;
    std::string name;
    engine::Templates::Builder build;
  };
  std::vector<Found> found_;
  // Idle copies, to refuse a second hand-back of the same object: by instance slot, the generation and the
  // template it idles under (no allocation per hand-back). A copy renamed while idle and handed back under a
  // second template is rare enough to keep in a plain list.
  struct Idle {
    uint32_t gen = 0;
    int index = -1;
  };
  std::vector<Idle> idle_;
  std::vector<std::pair<engine::Ref<engine::GameObject>, int>> idleMore_;
  bool IsIdle(const engine::Ref<engine::GameObject>& ref, int i) const;
  void MarkIdle(const engine::Ref<engine::GameObject>& ref, int i);
  void ClearIdle(const engine::Ref<engine::GameObject>& ref, int i);
  size_t initialised_ = 0;   // templates whose copies Init has made
};
