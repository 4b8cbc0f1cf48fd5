#pragma once
// Engine-internal registry of every object and component: creation order, activation, start queue, destroys.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::detail {

struct World {
  static World& Get();

  std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null once deleted
  std::vector<GameObject*> roots;                    // scene roots in sibling order
  std::vector<Component*> components;                // creation order, Transforms left out; null once deleted
  // Per pass (FixedUpdate, Update, LateUpdate): the components that may have that hook, in creation order.
  // A class found to lack it leaves the list (null) and later objects of the class never join. A component
  // that left the pass (Component::LeavePass) or is off is null too; the creation number stays, to find its
  // place again.
  struct PassEntry {
    uint64_t order;
    Component* c;
  };
  std::vector<PassEntry> passes[3];
  std::vector<uint8_t> kindNoHooks;  // per class slot: the hooks it was found to lack
  size_t objectHoles = 0, componentHoles = 0;  // nulls in `objects` / `components`
  bool passHoles[3] = {};                       // an entry of that pass went null since the last compaction
  // The pass running now: the entry being called and the end of the entries this run visits. A component
  // rejoining moves them.
  struct PassCursor {
    bool running = false;
    size_t at = 0, end = 0;
  };
  PassCursor cursors[3];
  // Per class slot: its components in creation order; a deleted one leaves a hole until the list is next read
  // or has more holes than entries (a scene going at once would move the list for every one).
  struct KindList {
    std::vector<Component*> list;
    size_t holes = 0;
  };
  std::vector<KindList> byKind;
  std::unordered_map<std::type_index, int> kindSlots;  // exact class -> dense number
  std::vector<Ref<Component>> starts, startsSpare;
  std::vector<Ref<Component>> deferred;  // Awake/OnEnable held by an open build scope
  struct DestroyEntry {
    Ref<GameObject> go;
    Ref<Component> c;
  };
  std::vector<DestroyEntry> destroyQueue, destroySpare;
  using StopListeners = std::vector<std::pair<int, std::function<void(GameObject&)>>>;
  std::shared_ptr<const StopListeners> stopListeners;  // replaced, never changed in place (no copy per stop)
  int nextListenerId = 1;
  int buildDepth = 0;
  int iterating = 0;  // no compaction while a pass walks the lists
  uint64_t nextOrder = 1;
  GameObject* constructingOwner = nullptr;

  GameObject& Create(std::string name, GameObject* parent);
  void Register(GameObject& go, std::unique_ptr<Component> c, int kindSlot);
  void Reparent(GameObject& go, GameObject* parent);

  // Runs Awake/OnEnable/OnDisable so the component matches its object's state.
  void Refresh(Component& c);
  void UpdateActive(GameObject& go, bool parentActive);
  void CloseBuildScope();

  void MarkPending(GameObject& go);
  void StopObject(GameObject& go);  // sequences + stop listeners
  void QueueDestroy(GameObject& go);
  void QueueDestroy(Component& c);
  void ProcessDestroys();
  // Destroys every root that is not kept alive (all of them when keepAlive is false) and deletes at once.
  void DestroyRoots(bool honourKeepAlive);

  void RunStarts();
  enum class Pass { FixedUpdate, Update, LateUpdate };
  void RunPass(Pass pass);
  void LeavePass(Component& c, int pass);
  void RejoinPass(Component& c, int pass);
  // A component that is off (disabled, or on an inactive object) is out of every pass until it is on again:
  // a pool of sleeping copies costs the frame nothing.
  void Sleep(Component& c);
  void Wake(Component& c);
  void BroadcastPause(bool paused);
  void CloseHoles(KindList& kind);

 private:
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void Delete(GameObject& go);
  void Unlist(Component& c);
  void Compact();
  // A reused buffer for the object walks of destroys (taken, so a nested walk gets a fresh one).
  std::vector<GameObject*> scratch;
  std::vector<GameObject*> TakeScratch();
  void GiveScratch(std::vector<GameObject*>& v);
  void TakeOut(Component& c, int pass);
  void PutBack(Component& c, int pass);
  void Detach(GameObject& go);
};

}  // namespace engine::detail
