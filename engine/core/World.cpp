/*
 * Takes objects and components from creation to deletion and calls their hooks on the way. Create
 * and Register enter them in the lists, Refresh matches a component's hooks to its object's state,
 * RunStarts and RunPass call the frame hooks, and QueueDestroy marks what ProcessDestroys later
 * deletes. A component remembers its index in each list, so leaving one writes a null in place,
 * and closing up the holes later renumbers the rest. Hooks may call back into this code, so state
 * flags change before the hook they belong to runs.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/FrameProfile.h"
#include "engine/core/Guard.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace engine::detail {

World& World::Get() {
  static World w;
  return w;
}

struct LifecycleListener {
  int id;
  std::function<void(Component&, Lifecycle)> fn;
  bool (*hears)(Component&);  // null: every component
};
struct LifecycleListeners {
  // Replaced, never changed in place: a notification keeps the list it started with, without a copy.
  std::shared_ptr<const std::vector<LifecycleListener>> list;
  // Ids count up from 1 and are not given out again, so removing an old id twice cannot hit a
  // newer listener.
  int next = 1;
  // Per class slot: 0 not asked yet, 1 no listener hears the class, 2 some listener does. Cleared whenever the
  // listeners change; most components are heard by none, and then a notification costs a look-up.
  std::vector<uint8_t> heard;
};
LifecycleListeners& LifecycleRegistry() {
  static LifecycleListeners l;
  return l;
}

namespace {
// The Enabled that goes with a component's first OnEnable is dropped here, because Start has not
// run by then.
void NotifyLifecycle(Component& c, Lifecycle what) {
  if (!c.started()) return;
  LifecycleListeners& reg = LifecycleRegistry();
  if (!reg.list) return;
  const int slot = c.kindSlot();
  // The answer found with the first component of a class is kept for the whole class, so `hears`
  // has to depend on the class alone. A negative slot skips the cache and asks each listener
  // directly.
  if (slot >= 0) {
    if (static_cast<size_t>(slot) >= reg.heard.size()) reg.heard.resize(static_cast<size_t>(slot) + 1, 0);
    uint8_t& heard = reg.heard[static_cast<size_t>(slot)];
    if (heard == 0) {
      heard = 1;
      for (const auto& e : *reg.list)
        if (!e.hears || e.hears(c)) heard = 2;
    }
    if (heard == 1) return;
  }
  // A listener removed by another one during this walk still gets this notification; one added
  // during it first hears the next.
  const auto list = reg.list;
  for (auto& entry : *list)
    if (!entry.hears || entry.hears(c)) Guard("lifecycle listener", [&] { entry.fn(c, what); });
}
}  // namespace

namespace {
// Parents come before their children, so walking the result backwards deletes the leaves first.
void Collect(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (GameObject* c : go.children()) Collect(*c, out);
}
}  // namespace

// The Transform goes straight into comps_ as its first entry and bypasses Register: it has no
// creation number and stands in neither `components`, the passes nor byKind.
GameObject& World::Create(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& go = *owned;
  go.index_ = objects.size();
  objects.push_back(std::move(owned));
  constructingOwner = &go;
  auto t = std::make_unique<Transform>();
  go.transform_ = t.get();
  go.comps_.reserve(4);  // most objects have up to three components besides the Transform: one allocation
  t->isTransform_ = true;
  static const int transformSlot = KindSlot(std::type_index(typeid(Transform)));
  t->kindSlot_ = transformSlot;
  go.comps_.push_back(std::move(t));
  if (parent) {
    go.parent_ = parent;
    parent->children_.push_back(&go);
    // Copied rather than sent through UpdateActive, since there are no hooks to run yet. Being
    // made under a dying parent makes the object pending at once, so it goes with that parent.
    go.activeInHierarchy_ = parent->activeInHierarchy_;
    if (parent->pending_) go.pending_ = true;
  } else {
    roots.push_back(&go);
  }
  return go;
}

// The lists are filled before Refresh, so Awake and OnEnable already find the component
// registered. The pending mark is copied first too: on a dying object Refresh then runs no hook.
void World::Register(GameObject& go, std::unique_ptr<Component> c, int kindSlot) {
  Component& ref = *c;
  ref.kindSlot_ = kindSlot;
  ref.order_ = nextOrder++;
  ref.pending_ = go.pending_;
  go.comps_.push_back(std::move(c));
  ref.listIndex_ = components.size();
  components.push_back(&ref);
  // Bit p stands for pass p. With lacks = 5 (bits 0 and 2) the component joins Update only.
  // Creation numbers only grow, so appending keeps each pass sorted, which PutBack's binary search
  // needs.
  const uint8_t lacks =
      ref.noHooks_ | (static_cast<size_t>(ref.kindSlot_) < kindNoHooks.size() ? kindNoHooks[ref.kindSlot_] : 0);
  for (int p = 0; p < 3; ++p) {
    if (lacks & (1 << p)) continue;
    ref.passIndex_[p] = passes[p].size();
    passes[p].push_back({ref.order_, &ref});
  }
  if (static_cast<size_t>(ref.kindSlot_) >= byKind.size()) byKind.resize(static_cast<size_t>(ref.kindSlot_) + 1);
  KindList& kind = byKind[static_cast<size_t>(ref.kindSlot_)];
  // Ten entries with 5 holes stay as they are; with 6 they are closed up. This comes before
  // kindIndex_ is taken, because closing renumbers the list.
  if (kind.holes > kind.list.size() / 2) CloseHoles(kind);
  ref.kindIndex_ = kind.list.size();
  kind.list.push_back(&ref);
  Refresh(ref);
  // Still off after Refresh (disabled, inactive object or open build scope): it leaves the passes,
  // but its entries keep their places, so a Wake before the next compaction needs no insertion.
  if (!ref.on_) Sleep(ref);
}

// Leaves the object in no list at all; the caller must either add it to one or delete it. Its own
// children stay attached.
void World::Detach(GameObject& go) {
  auto& list = go.parent_ ? go.parent_->children_ : roots;
  auto it = std::find(list.begin(), list.end(), &go);
  if (it != list.end()) list.erase(it);
  go.parent_ = nullptr;
}

void World::Reparent(GameObject& go, GameObject* parent) {
  Detach(go);
  go.parent_ = parent;
  if (parent) parent->children_.push_back(&go);
  else roots.push_back(&go);
  if (go.pending_) {
    // Moved out of a tree being destroyed: it still has to go on its own.
    destroyQueue.push_back({Ref<GameObject>(go), {}});
  } else if (parent && parent->pending_) {
    // Marked but not queued, as the destroy that takes the parent takes this subtree too. It must
    // precede UpdateActive, so that Refresh finds the components pending and wakes none of them.
    MarkPending(go);
  }
  UpdateActive(go, parent ? parent->activeInHierarchy_ : true);
}

// Safe to repeat: when the state already matches, no hook runs. An inactive object switches its
// components off, an open build scope holds back Awake and OnEnable, and otherwise Awake runs
// once, followed by OnEnable or OnDisable as enabled_ asks.
void World::Refresh(Component& c) {
  if (c.isTransform_ || c.pending_) return;
  GameObject& go = *c.gameObject_;
  if (!go.activeInHierarchy_) {
    if (c.on_) {
      c.on_ = false;
      Sleep(c);
      Guard("OnDisable", c, [&] { c.OnDisable(); });
      NotifyLifecycle(c, Lifecycle::Disabled);
    }
    return;
  }
  if (buildDepth > 0) {
    // The deferred_ flag keeps a component to one entry, however often it is refreshed while the
    // scope is open.
    if (!c.deferred_ && (!c.awoken_ || (c.enabled_ && !c.on_))) {
      c.deferred_ = true;
      deferred.push_back(Ref<Component>(c));
    }
    // Only switching on waits for the scope to close; switching off happens at once.
    if (c.on_ && !c.enabled_) {
      c.on_ = false;
      Sleep(c);
      Guard("OnDisable", c, [&] { c.OnDisable(); });
      NotifyLifecycle(c, Lifecycle::Disabled);
    }
    return;
  }
  // Awake needs an active object but not an enabled component. It may destroy the component or
  // deactivate the object, hence the second look before OnEnable.
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard("Awake", c, [&] { c.Awake(); });
    if (c.pending_ || !go.activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.on_) {
    c.on_ = true;
    Wake(c);
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      starts.push_back(Ref<Component>(c));
    }
    Guard("OnEnable", c, [&] { c.OnEnable(); });
    NotifyLifecycle(c, Lifecycle::Enabled);
  } else if (!c.enabled_ && c.on_) {
    c.on_ = false;
    Sleep(c);
    Guard("OnDisable", c, [&] { c.OnDisable(); });
    NotifyLifecycle(c, Lifecycle::Disabled);
  }
}

// Stops where nothing changes: a child with activeSelf_ false stays inactive whichever way its
// parent goes, so its subtree is not walked.
void World::UpdateActive(GameObject& go, bool parentActive) {
  bool now = go.activeSelf_ && parentActive;
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  if (!now) StopObject(go);
  // By index, since a hook may add components and so move the vector's storage.
  for (size_t i = 0; i < go.comps_.size(); ++i) Refresh(*go.comps_[i]);
  // The hooks may re-parent children: walk the list as it was. A few children fit on the stack.
  const size_t n = go.children_.size();
  if (n == 0) return;
  GameObject* few[8];
  std::vector<GameObject*> many;
  GameObject** kids = few;
  if (n <= 8) std::copy(go.children_.begin(), go.children_.end(), few);
  else {
    many = go.children_;
    kids = many.data();
  }
  // A child that a hook moved elsewhere is left to its new parent. The object's state is read
  // afresh for each child, as a hook may have switched it back meanwhile.
  for (size_t i = 0; i < n; ++i)
    if (kids[i]->parent_ == &go) UpdateActive(*kids[i], go.activeInHierarchy_);
}

// Nested scopes only count down; the outermost one runs the held hooks, in creation order whatever
// order they were deferred in. The list is moved out first, so a scope opened and closed inside a
// hook flushes just its own components.
void World::CloseBuildScope() {
  if (buildDepth <= 0 || --buildDepth > 0) return;
  while (!deferred.empty()) {
    std::vector<Ref<Component>> batch = std::move(deferred);
    deferred.clear();
    std::erase_if(batch, [](const Ref<Component>& r) { return !r; });
    // Cleared for the whole batch before any hook runs, so a scope opened by an early hook can
    // defer a later member again.
    for (auto& r : batch) r->deferred_ = false;
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) { return a->order_ < b->order_; });
    for (auto& r : batch)
      if (Component* c = r.get()) Refresh(*c);
  }
}

// Runs both on deactivation and on marking for destruction, so a listener hears twice of an object
// that is switched off and later destroyed.
void World::StopObject(GameObject& go) {
  for (auto& c : go.comps_) SequenceRunner::StopOwnedBy(*c);
  const auto listeners = stopListeners;
  if (!listeners) return;
  for (auto& entry : *listeners) Guard("object stop listener", [&] { entry.second(go); });
}

// The subtree is collected before anything is stopped, so stop listeners that rearrange it do not
// disturb the walk. Parts already pending are not stopped again.
void World::MarkPending(GameObject& root) {
  std::vector<GameObject*> all = TakeScratch();
  Collect(root, all);
  for (GameObject* go : all) {
    if (go->pending_) continue;
    go->pending_ = true;
    for (auto& c : go->comps_) c->pending_ = true;
    StopObject(*go);
  }
  GiveScratch(all);
}

std::vector<GameObject*> World::TakeScratch() {
  std::vector<GameObject*> v = std::move(scratch);  // a nested call finds none and makes its own
  v.clear();
  return v;
}

// A nested walk hands its buffer back first; the outer one then replaces it only if its own is
// larger.
void World::GiveScratch(std::vector<GameObject*>& v) {
  v.clear();
  if (v.capacity() > scratch.capacity()) scratch.swap(v);
}

// The object lives on until ProcessDestroys, with OnDisable and OnDestroy still to come, but the
// passes skip it from now on. A second call does nothing.
void World::QueueDestroy(GameObject& go) {
  if (go.pending_) return;
  MarkPending(go);
  destroyQueue.push_back({Ref<GameObject>(go), {}});
}

void World::QueueDestroy(Component& c) {
  if (c.isTransform_) {
    Log::Error("Destroy refused: the Transform of " + c.gameObject_->name() + " goes only with its object");
    return;
  }
  if (c.pending_) return;
  c.pending_ = true;
  SequenceRunner::StopOwnedBy(c);
  destroyQueue.push_back({{}, Ref<Component>(c)});
}

// Repeats until the queue stays empty, so destroys queued by OnDisable or OnDestroy are finished
// in the same call. The batch is swapped out first because those hooks push to destroyQueue.
void World::ProcessDestroys() {
  while (!destroyQueue.empty()) {
    std::vector<DestroyEntry> batch;
    batch.swap(destroyQueue);
    destroyQueue.swap(destroySpare);  // the emptied buffers go round (no allocation a frame)
    destroyQueue.clear();
    for (auto& e : batch) {
      // Both can be null: an object moved out of a dying tree and back again has entries of its
      // own, yet went with the tree.
      if (GameObject* go = e.go.get()) DestroyObjectNow(*go);
      else if (Component* c = e.c.get()) DestroyComponentNow(*c);
    }
    batch.clear();
    if (batch.capacity() > destroySpare.capacity()) destroySpare.swap(batch);
  }
  // Compaction would shift entries under a running loop; the holes wait for a call made outside
  // one.
  if (iterating == 0) Compact();
}

// OnDisable runs over the whole tree, then OnDestroy, and only then is anything deleted, so the
// hooks still find the rest of the tree in place.
void World::DestroyObjectNow(GameObject& root) {
  std::vector<GameObject*> all = TakeScratch();
  Collect(root, all);
  for (GameObject* go : all)
    for (size_t i = 0; i < go->comps_.size(); ++i) {
      Component& c = *go->comps_[i];
      if (c.on_) {
        c.on_ = false;
        Guard("OnDisable", c, [&] { c.OnDisable(); });
        NotifyLifecycle(c, Lifecycle::Disabled);
      }
    }
  for (GameObject* go : all)
    for (size_t i = 0; i < go->comps_.size(); ++i) {
      Component& c = *go->comps_[i];
      if (c.awoken_ && !c.isTransform_) {
        c.awoken_ = false;  // OnDestroy once
        Guard("OnDestroy", c, [&] { c.OnDestroy(); });
      }
    }
  Detach(root);
  all.clear();
  Collect(root, all);  // hooks may have added children (they were made pending)
  for (auto it = all.rbegin(); it != all.rend(); ++it) Delete(**it);
  GiveScratch(all);
}

void World::DestroyComponentNow(Component& c) {
  if (c.on_) {
    c.on_ = false;
    Guard("OnDisable", c, [&] { c.OnDisable(); });
    NotifyLifecycle(c, Lifecycle::Disabled);
  }
  if (c.awoken_) {
    c.awoken_ = false;
    Guard("OnDestroy", c, [&] { c.OnDestroy(); });
  }
  GameObject& go = *c.gameObject_;
  // Looked up after the hooks, which may have changed comps_.
  auto it = std::find_if(go.comps_.begin(), go.comps_.end(), [&](auto& p) { return p.get() == &c; });
  if (it == go.comps_.end()) return;
  Unlist(c);
  // Out of comps_ before its destructor runs, so nothing the destructor calls meets a half-removed
  // entry.
  std::unique_ptr<Component> dying = std::move(*it);
  go.comps_.erase(it);
  dying.reset();
}

// An index counts only if the entry there still points to this component; SIZE_MAX, the mark of
// being in no pass, fails the range test. Lists keep their length, so running loops stay valid.
void World::Unlist(Component& c) {
  SequenceRunner::StopOwnedBy(c);
  if (c.isTransform_) return;
  if (c.listIndex_ < components.size() && components[c.listIndex_] == &c) {
    components[c.listIndex_] = nullptr;
    ++componentHoles;
  }
  for (int p = 0; p < 3; ++p)
    if (c.passIndex_[p] < passes[p].size() && passes[p][c.passIndex_[p]].c == &c) {
      passes[p][c.passIndex_[p]].c = nullptr;
      passHoles[p] = true;
    }
  if (c.kindSlot_ >= 0 && static_cast<size_t>(c.kindSlot_) < byKind.size()) {
    KindList& kind = byKind[static_cast<size_t>(c.kindSlot_)];
    if (c.kindIndex_ < kind.list.size() && kind.list[c.kindIndex_] == &c) {
      kind.list[c.kindIndex_] = nullptr;
      ++kind.holes;
    }
  }
}

void World::CloseHoles(KindList& kind) {
  kind.holes = 0;
  std::erase(kind.list, nullptr);
  for (size_t i = 0; i < kind.list.size(); ++i) kind.list[i]->kindIndex_ = i;
}

void World::Delete(GameObject& go) {
  // All components leave the lists before the first destructor runs.
  for (auto it = go.comps_.rbegin(); it != go.comps_.rend(); ++it) Unlist(**it);
  // Components go before their object, the Transform last.
  while (go.comps_.size() > 1) go.comps_.pop_back();
  go.comps_.clear();
  size_t index = go.index_;
  if (index < objects.size() && objects[index].get() == &go) {
    objects[index].reset();
    ++objectHoles;
  }
}

// Order is kept, as PutBack relies on it. Sleeping components lose their old pass entries here;
// their passIndex_ is already SIZE_MAX, so Wake inserts them anew.
void World::Compact() {
  for (int p = 0; p < 3; ++p) {
    if (!passHoles[p]) continue;
    passHoles[p] = false;
    auto& list = passes[p];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
      if (list[r].c) {
        list[r].c->passIndex_[p] = w;
        list[w++] = list[r];
      }
    list.resize(w);
  }
  // The object and component lists are long and only searched: closed up once an eighth of them is holes.
  if (objectHoles > 0 && objectHoles * 8 >= objects.size()) {
    // With 800 entries this starts at 100 holes; 99 holes give 792 and wait. Moved-from slots are
    // null, so the final resize frees no object.
    objectHoles = 0;
    size_t w = 0;
    for (size_t r = 0; r < objects.size(); ++r)
      if (objects[r]) {
        objects[r]->index_ = w;
        if (w != r) objects[w] = std::move(objects[r]);
        ++w;
      }
    objects.resize(w);
  }
  if (componentHoles > 0 && componentHoles * 8 >= components.size()) {
    componentHoles = 0;
    size_t w = 0;
    for (size_t r = 0; r < components.size(); ++r)
      if (components[r]) {
        components[r]->listIndex_ = w;
        components[w++] = components[r];
      }
    components.resize(w);
  }
}

// Only a root's own keepAlive_ counts, not that of its descendants. Works on a copy of `roots`,
// and also finishes destroys queued earlier.
void World::DestroyRoots(bool honourKeepAlive) {
  std::vector<GameObject*> list = roots;
  for (GameObject* go : list)
    if (!honourKeepAlive || !go->keepAlive_) QueueDestroy(*go);
  ProcessDestroys();
}

void World::RunStarts() {
  std::vector<Ref<Component>> batch;
  batch.swap(starts);
  starts.swap(startsSpare);  // Starts queued by these Starts wait for the next frame
  starts.clear();
  ++iterating;
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c) continue;
    c->startQueued_ = false;
    // Switched off since it was queued: no Start now, and with startQueued_ cleared the next
    // enabling queues it again.
    if (c->on_ && !c->started_ && !c->pending_) {
      c->started_ = true;
      const int64_t t0 = FrameProfile::enabled() ? FrameProfile::detail::Now() : 0;
      const int slot = c->kindSlot_;
      Guard("Start", *c, [&] { c->Start(); });
      if (t0) FrameProfile::detail::Add(FrameProfile::Kind::Start, slot, FrameProfile::detail::Now() - t0);
      NotifyLifecycle(*c, Lifecycle::Started);
    }
  }
  --iterating;
  batch.clear();
  startsSpare.swap(batch);
}

// The cursor is a member so that PutBack can correct it when it inserts into the list being
// walked. The outer value is saved and restored for a pass run from within the same pass.
void World::RunPass(Pass pass) {
  ++iterating;
  const int p = static_cast<int>(pass);
  const uint8_t bit = static_cast<uint8_t>(1 << p);
  auto& list = passes[p];
  PassCursor& cur = cursors[p];
  const PassCursor outer = cur;
  const bool profiling = FrameProfile::enabled();
  cur.running = true;
  cur.end = list.size();  // components made during the pass wait for the next one
  for (cur.at = 0; cur.at < cur.end && cur.at < list.size(); ++cur.at) {
    Component* c = list[cur.at].c;
    if (!c || !c->on_ || !c->started_ || c->pending_) continue;
    const int64_t t0 = profiling ? FrameProfile::detail::Now() : 0;
    const int kind = c->kindSlot_;
    switch (pass) {
      case Pass::FixedUpdate: Guard("FixedUpdate", *c, [&] { c->FixedUpdate(); }); break;
      case Pass::Update: Guard("Update", *c, [&] { c->Update(); }); break;
      case Pass::LateUpdate: Guard("LateUpdate", *c, [&] { c->LateUpdate(); }); break;
    }
    // The cast relies on FrameProfile::Kind numbering these three hooks as Pass does.
    if (profiling) FrameProfile::detail::Add(static_cast<FrameProfile::Kind>(p), kind, FrameProfile::detail::Now() - t0);
    // The base hook ran: the class has none of its own. (A component deleted by its own hook is null here.)
    if (cur.at < list.size() && list[cur.at].c == c && (c->noHooks_ & bit)) {
      // From now on Register keeps new components of this class out of the pass; existing ones
      // drop out one by one as they are called.
      list[cur.at].c = nullptr;
      c->passIndex_[p] = SIZE_MAX;
      const size_t slot = static_cast<size_t>(c->kindSlot_);
      if (slot >= kindNoHooks.size()) kindNoHooks.resize(slot + 1, 0);
      kindNoHooks[slot] |= bit;
      passHoles[p] = true;
    }
  }
  cur = outer;
  --iterating;
}

// left_ holds what the component asked for, asleep_ whether it is off. It belongs in a pass only
// when neither speaks against it.
void World::LeavePass(Component& c, int p) {
  const uint8_t bit = static_cast<uint8_t>(1 << p);
  if (c.left_ & bit) return;
  c.left_ |= bit;
  TakeOut(c, p);
}

// While the component is asleep only the bit is cleared; Wake puts it back later.
void World::RejoinPass(Component& c, int p) {
  const uint8_t bit = static_cast<uint8_t>(1 << p);
  if (!(c.left_ & bit)) return;
  c.left_ &= static_cast<uint8_t>(~bit);
  if (!c.asleep_) PutBack(c, p);
}

void World::Sleep(Component& c) {
  if (c.asleep_ || c.isTransform_) return;
  c.asleep_ = true;
  for (int p = 0; p < 3; ++p) TakeOut(c, p);
}

void World::Wake(Component& c) {
  if (!c.asleep_) return;
  c.asleep_ = false;
  for (int p = 0; p < 3; ++p)
    if (!(c.left_ & (1 << p))) PutBack(c, p);
}

void World::TakeOut(Component& c, int p) {
  auto& list = passes[p];
  const size_t i = c.passIndex_[p];
  if (i < list.size() && list[i].c == &c) {
    list[i].c = nullptr;  // the entry keeps its creation number until the next compaction
    passHoles[p] = true;
  }
  c.passIndex_[p] = SIZE_MAX;
}

// Finds the place by creation number. With orders 2, 5, 9, a component of order 7 goes in at index
// 2. If 9 is running (at 2, end 3), at becomes 3 and end 4, so 7 waits for the next pass; if 2 is
// running, only end grows and 7 is still called.
void World::PutBack(Component& c, int p) {
  const uint8_t bit = static_cast<uint8_t>(1 << p);
  if (c.isTransform_ || (c.noHooks_ & bit) || c.passIndex_[p] != SIZE_MAX) return;
  const size_t slot = static_cast<size_t>(c.kindSlot_);
  if (slot < kindNoHooks.size() && (kindNoHooks[slot] & bit)) return;  // the class has no such hook
  auto& list = passes[p];
  auto it = std::lower_bound(list.begin(), list.end(), c.order_,
                             [](const PassEntry& e, uint64_t order) { return e.order < order; });
  const size_t k = static_cast<size_t>(it - list.begin());
  // No entry moves, so the indexes and the cursor stay right.
  if (it != list.end() && it->order == c.order_) {
    it->c = &c;  // its old entry is still there
    c.passIndex_[p] = k;
    return;
  }
  list.insert(it, {c.order_, &c});
  for (size_t j = k; j < list.size(); ++j)
    if (list[j].c) list[j].c->passIndex_[p] = j;
  PassCursor& cur = cursors[p];
  if (cur.running) {
    if (k <= cur.at) ++cur.at;   // in before the running entry: its turn in this pass is over
    if (k < cur.end) ++cur.end;  // among this run's entries: called when the loop gets there
  }
}

// Reaches components that are on but have not started yet. Those created by a hook lie beyond n
// and are not called.
void World::BroadcastPause(bool paused) {
  ++iterating;
  size_t n = components.size();
  for (size_t i = 0; i < n && i < components.size(); ++i) {
    Component* c = components[i];
    if (!c || !c->on_ || c->pending_) continue;
    Guard("OnApplicationPause", *c, [&] { c->OnApplicationPause(paused); });
  }
  --iterating;
}

void SetConstructingOwner(GameObject* owner) { World::Get().constructingOwner = owner; }

// Subclasses do not match, and a disabled component on an active object does. Closing the holes
// first lets the loop go without null checks.
Component* FirstActiveOfExactType(std::type_index type) {
  auto& w = World::Get();
  auto it = w.kindSlots.find(type);
  if (it == w.kindSlots.end() || static_cast<size_t>(it->second) >= w.byKind.size()) return nullptr;
  World::KindList& kind = w.byKind[static_cast<size_t>(it->second)];
  if (kind.holes > 0) w.CloseHoles(kind);
  for (Component* c : kind.list)
    if (!c->isPendingDestroy() && c->gameObject().activeInHierarchy()) return c;
  return nullptr;
}

// Callers must skip nulls, which stay until a compaction.
const std::vector<Component*>& AllComponents() { return World::Get().components; }

// The size is read before the insertion, so the first class gets 0, the next 1, and a known class
// keeps its number.
int KindSlot(std::type_index type) {
  auto& slots = World::Get().kindSlots;
  auto [it, added] = slots.try_emplace(type, static_cast<int>(slots.size()));
  return it->second;
}

}  // namespace engine::detail

namespace engine {

int AddLifecycleListener(std::function<void(Component&, Lifecycle)> fn, bool (*hears)(Component&)) {
  auto& l = detail::LifecycleRegistry();
  auto list = l.list ? std::make_shared<std::vector<detail::LifecycleListener>>(*l.list)
                     : std::make_shared<std::vector<detail::LifecycleListener>>();
  list->push_back({l.next, std::move(fn), hears});
  l.list = std::move(list);
  // The cached answers were given for the old listeners; each class is asked again at its next
  // notification.
  l.heard.clear();
  return l.next++;
}

void RemoveLifecycleListener(int id) {
  auto& l = detail::LifecycleRegistry();
  if (!l.list) return;
  auto list = std::make_shared<std::vector<detail::LifecycleListener>>(*l.list);
  std::erase_if(*list, [id](const auto& e) { return e.id == id; });
  // An empty list becomes null, which lets NotifyLifecycle return before any class look-up.
  l.list = list->empty() ? nullptr : std::move(list);
  l.heard.clear();
}

}  // namespace engine
