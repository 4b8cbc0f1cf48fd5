/*
 * Checks the life of objects and components: the order of their hooks, deferred destruction,
 * lookups, Refs, lifecycle listeners, named events, transforms and the per-frame passes. Most
 * tests build a few objects, drive them with App::RunFrame and compare the lines the hooks pushed
 * into one shared trace with an exact list, so both a missing call and an extra one fail. The
 * trace is cleared between the steps of a test to look at one step alone. Frame numbers matter
 * where fixed steps are expected, since not every frame holds one.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/App.h"
#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Shared by all the hook-tracing components here; the fixture empties it before each test, and
// tests clear it again after their preparation.
std::vector<std::string> g_trace;

// Writes "tag.Hook" for each hook it gets. A "?" in a trace means that the hook ran before the tag
// was set.
class Traced : public Component {
 public:
  std::string tag = "?";
  void Awake() override { g_trace.push_back(tag + ".Awake"); }
  void OnEnable() override { g_trace.push_back(tag + ".OnEnable"); }
  void Start() override { g_trace.push_back(tag + ".Start"); }
  void Update() override { g_trace.push_back(tag + ".Update"); }
  void OnDisable() override { g_trace.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_trace.push_back(tag + ".OnDestroy"); }
};
// Adds nothing of its own; it exists so that lookups can tell an exact type from a derived one.
class TracedB : public Traced {};

class ObjectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace.clear();
  }
  // Awake and OnEnable run when the scope closes on return, so a caller outside any other
  // BuildScope finds both already in the trace under the right tag.
  static Traced& Add(GameObject& go, std::string tag) {
    BuildScope scope;  // so the tag is set before Awake
    auto& t = go.AddComponent<Traced>();
    t.tag = std::move(tag);
    return t;
  }
};

TEST_F(ObjectTest, InactiveInstantiateRunsNoHookAndFirstActivationDoes) {
  // The builder can set the tags after AddComponent because the object is instantiated inactive
  // below, so no Awake has run by then.
  Templates::Register("Probe", [](GameObject& root) {
    root.AddComponent<Traced>().tag = "root";
    GameObject& child = CreateObject("child", &root.transform());
    child.AddComponent<Traced>().tag = "child";
  });
  GameObject* go = Instantiate("Probe", nullptr, false);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Probe");
  App::RunFrames(2);
  EXPECT_TRUE(g_trace.empty());
  go->SetActive(true);
  // Each object finishes Awake and OnEnable before its child begins; the hooks are not grouped by
  // kind here.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  g_trace.clear();
  App::RunFrame();
  // Starts are grouped, unlike the Awakes: both run before the first Update of the frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update"}));
  g_trace.clear();
  go->SetActive(false);
  go->SetActive(true);  // Awake and Start only once
  EXPECT_EQ(g_trace, (std::vector<std::string>{"root.OnDisable", "child.OnDisable", "root.OnEnable", "child.OnEnable"}));
}

TEST_F(ObjectTest, BuildScopeRunsAwakesInCreationOrderBeforeAnyStart) {
  {
    BuildScope scope;
    GameObject& a = CreateObject("a");
    a.AddComponent<Traced>().tag = "a";
    GameObject& b = CreateObject("b");
    b.AddComponent<Traced>().tag = "b";
    // Sits on the first object but is made last, so it shows that the order follows the creation
    // of components, not the objects they are on.
    a.AddComponent<Traced>().tag = "a2";
    EXPECT_TRUE(g_trace.empty());
  }
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a2.Awake",
                                               "a2.OnEnable"}));
  g_trace.clear();
  App::RunFrame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Start", "b.Start", "a2.Start", "a.Update", "b.Update", "a2.Update"}));
}

TEST_F(ObjectTest, ComponentMadeDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void Update() override {
      // Limited to the first frame, or each further Update would make another "late" and the
      // second trace would grow. The Starts of that frame have already run when Update gets here,
      // so the new component wakes at once but starts in the next frame.
      if (Time::frameCount() == 1) Add(CreateObject("late"), "late");
    }
  };
  CreateObject("s").AddComponent<Spawner>();
  App::RunFrame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  App::RunFrame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(ObjectTest, DestroyIsDeferredToTheDestroyPhase) {
  GameObject& parent = CreateObject("parent");
  GameObject& go = CreateObject("go", &parent.transform());
  GameObject& child = CreateObject("child", &go.transform());
  Add(go, "go");
  Add(child, "child");
  App::RunFrame();
  g_trace.clear();
  Ref<GameObject> ref(go);
  // Held on the child, to show that destroying an object also ends the Refs to components further
  // down.
  Ref<Traced> comp(child.GetComponent<Traced>());
  Destroy(go);
  // The trace below holds one OnDestroy for the object, so the second request adds nothing.
  Destroy(go);  // harmless
  EXPECT_TRUE(ref);
  EXPECT_TRUE(go.isPendingDestroy());
  EXPECT_TRUE(child.isPendingDestroy());
  // Pending objects keep their place in the hierarchy until the frame runs; only then does the
  // count drop to 0.
  EXPECT_EQ(parent.transform().childCount(), 1);
  EXPECT_TRUE(g_trace.empty());
  App::RunFrame();  // pending objects get no Update
  // Both objects are disabled before either is destroyed, parent first in each round.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"go.OnDisable", "child.OnDisable", "go.OnDestroy", "child.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(parent.transform().childCount(), 0);
  // Going through a dead Ref throws instead of reaching freed memory; a plain pointer kept across
  // the frame would have no such check.
  EXPECT_THROW(ref->name(), NullRefError);
  EXPECT_EQ(GameObject::Find("go"), nullptr);
}

TEST_F(ObjectTest, DestroyOfAComponentLeavesTheObject) {
  GameObject& go = CreateObject("go");
  Traced& t = Add(go, "t");
  Ref<Traced> ref(t);
  App::RunFrame();
  g_trace.clear();
  Destroy(t);
  Log::Capture cap;
  // An object cannot lose its Transform: the request is logged and dropped, and the object itself
  // does not become pending either.
  Destroy(go.transform());
  EXPECT_TRUE(cap.Contains("Destroy refused"));
  App::RunFrame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.OnDisable", "t.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Traced>(), nullptr);
  EXPECT_FALSE(go.isPendingDestroy());
}

TEST_F(ObjectTest, ExceptionInAHookIsLoggedAndOthersStillRun) {
  struct Thrower : Component {
    Ref<GameObject> target;
    void Update() override { target->SetActive(false); }
  };
  GameObject& go = CreateObject("go");
  go.AddComponent<Thrower>();  // target never set: null Ref
  Add(go, "after");
  // The thrower already fails in this frame. The capture is opened afterwards, so the single
  // NullRefError counted below comes from the second frame alone.
  App::RunFrame();
  Log::Capture cap;
  g_trace.clear();
  App::RunFrame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"after.Update"}));
  EXPECT_EQ(cap.Count("NullRefError"), 1);
}

TEST_F(ObjectTest, FindObjectOfTypeIsExactAndSkipsInactiveAndPending) {
  EXPECT_EQ(FindObjectOfType<Traced>(), nullptr);
  GameObject& derived = CreateObject("derived");
  auto& b = derived.AddComponent<TracedB>();
  EXPECT_EQ(FindObjectOfType<Traced>(), nullptr);  // exact type only
  EXPECT_EQ(FindObjectOfType<TracedB>(), &b);
  GameObject& first = CreateObject("first");
  auto& t1 = first.AddComponent<Traced>();
  GameObject& second = CreateObject("second");
  auto& t2 = second.AddComponent<Traced>();
  EXPECT_EQ(FindObjectOfType<Traced>(), &t1);
  first.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Traced>(), &t2);
  // Pending takes effect at once: the next search skips the object although no frame has run.
  Destroy(second);
  EXPECT_EQ(FindObjectOfType<Traced>(), nullptr);
  first.SetActive(true);
  EXPECT_EQ(FindObjectOfType<Traced>(), &t1);
  // Unlike FindObjectOfType, the plural search accepts derived classes. The result is in creation
  // order, and the component on the pending object is left out.
  EXPECT_EQ(FindObjectsOfType<Traced>(), (std::vector<Traced*>{&b, &t1}));  // bases match too
}

TEST_F(ObjectTest, FindByNameAndComponentLookups) {
  GameObject& root = CreateObject("PopupManager");
  GameObject& a = CreateObject("a", &root.transform());
  GameObject& b = CreateObject("b", &a.transform());
  auto& tb = b.AddComponent<Traced>();
  EXPECT_EQ(GameObject::Find("PopupManager"), &root);
  // The whole name has to match; a leading part is not enough.
  EXPECT_EQ(GameObject::Find("Popup"), nullptr);
  EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
  // A name without a slash is looked for among the direct children only, so the grandchild needs
  // the path "a/b".
  EXPECT_EQ(root.transform().Find("b"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Traced>(), &tb);
  // The search upwards begins at the component's own object, so it finds that object's Transform
  // and not the parent's.
  EXPECT_EQ(tb.GetComponentInParent<Transform>(), &b.transform());
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Traced>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Traced>(true), &tb);
  // "b" is active itself but sits under the inactive "a", which is enough for the search by name
  // to pass it over. Transform::Find below ignores the active state.
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
}

TEST_F(ObjectTest, RefIsHashableAndSurvivesSlotReuse) {
  GameObject& a = CreateObject("a");
  Ref<GameObject> ra(a);
  Destroy(a);
  // The destroy is carried out in this frame; without it the slot could not be free for the next
  // object and the Ref would still be alive.
  App::RunFrame();
  GameObject& b = CreateObject("b");  // may reuse a's slot
  Ref<GameObject> rb(b);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  EXPECT_FALSE(ra == rb);
  // Even if both objects had the same slot in turn, the two Refs must stay apart, both as equal
  // keys and by hash.
  EXPECT_NE(std::hash<Ref<GameObject>>()(ra), std::hash<Ref<GameObject>>()(rb));
  EXPECT_TRUE(ra == nullptr);
}

TEST_F(ObjectTest, RefsReadTheSlotTableAsItGrows) {
  GameObject& first = CreateObject("first");
  Traced& t = Add(first, "t");
  Ref<GameObject> rf(first);
  Ref<Traced> rt(t);
  // Empty ones read null whatever lives in the slots: default, from null, reset, and made from a dead one.
  Ref<GameObject> dead(CreateObject("dead"));
  // Together with the frame below this kills the object, so dead.get() in the list of empties
  // gives null and not a pending object.
  Destroy(*dead);
  App::RunFrame();
  Ref<GameObject> reset(first);
  reset.reset();
  const Ref<GameObject> empties[] = {Ref<GameObject>(), Ref<GameObject>(nullptr), reset, Ref<GameObject>(dead.get())};
  for (const auto& e : empties) {
    EXPECT_FALSE(e);
    EXPECT_EQ(e.get(), nullptr);
  }
  // Enough objects to move the table: the Refs made before still see their object, and then its end.
  std::vector<GameObject*> many;
  for (int i = 0; i < 5000; ++i) many.push_back(&CreateObject("n"));
  EXPECT_EQ(rf.get(), &first);
  EXPECT_EQ(rt.get(), &t);
  // Made after the growth, so Refs from both sides of it are checked against the destroys that
  // follow.
  Ref<GameObject> last(many.back());
  Destroy(first);
  Destroy(*many.back());
  App::RunFrame();
  EXPECT_FALSE(rf);
  // The component's Ref was never destroyed by itself; it ends with the object it was on.
  EXPECT_FALSE(rt);
  EXPECT_FALSE(last);
  EXPECT_TRUE(Ref<GameObject>(many.front()));
}

// A listener about one class hears that class and the ones derived from it, the others cost nothing; a plain one
// hears everyone; listeners added or removed later are heard (or not) at once, whatever was asked before.
TEST_F(ObjectTest, LifecycleListenersHearTheClassesTheyAreAbout) {
  struct Base : Component {};
  struct Derived : Base {};
  struct Other : Component {};
  std::vector<std::string> heard;
  // Builds a listener that writes who heard it, the class of the component and the event. The
  // listeners keep a reference to the local `heard`, so each one is removed before the test ends.
  auto note = [&heard](const char* who) {
    return [&heard, who](Component& c, Lifecycle what) {
      // Derived is asked first because a Derived also passes as a Base; the other way round it
      // would be noted as "base".
      const char* kind = detail::As<Derived>(&c) ? "derived" : detail::As<Base>(&c) ? "base" : "other";
      heard.push_back(std::string(who) + " " + kind + (what == Lifecycle::Started ? " start" : what == Lifecycle::Enabled ? " on" : " off"));
    };
  };
  const int other = AddLifecycleListenerFor<Other>(note("O"));
  GameObject& a = CreateObject("a");
  a.AddComponent<Base>();
  a.AddComponent<Derived>();
  a.AddComponent<Other>();
  App::RunFrame();  // the starts: the classes no listener hears are noted as such
  // The first enabling is not reported as Enabled: a new component is heard of through its start,
  // and "on" comes only when it is enabled again later.
  EXPECT_EQ(heard, (std::vector<std::string>{"O other start"}));
  heard.clear();
  // Added after the frame in which Base and Derived were noted as heard by nobody, so adding a
  // listener has to undo that note.
  const int base = AddLifecycleListenerFor<Base>(note("B"));
  a.SetActive(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"B base off", "B derived off", "O other off"}));
  heard.clear();
  const int all = AddLifecycleListener(note("A"));
  a.SetActive(true);
  // For each component the listeners run in the order they were added, before the next component's
  // turn: B, then A, then on to the Derived.
  EXPECT_EQ(heard, (std::vector<std::string>{"B base on", "A base on", "B derived on", "A derived on", "O other on",
                                             "A other on"}));
  heard.clear();
  RemoveLifecycleListener(base);
  RemoveLifecycleListener(other);
  GameObject& b = CreateObject("b");
  b.AddComponent<Derived>();
  App::RunFrame();
  Destroy(a);
  App::RunFrame();
  // A destroyed object reports "off" for its components. Those of `a` had started long before, so
  // the only start is that of the new Derived on `b`.
  EXPECT_EQ(heard, (std::vector<std::string>{"A derived start", "A base off", "A derived off", "A other off"}));
  heard.clear();
  RemoveLifecycleListener(all);
  // Nobody listens at this point, so this must leave no line in `heard`.
  b.SetActive(false);
  const int later = AddLifecycleListenerFor<Other>(note("O"));
  b.AddComponent<Other>();
  b.SetActive(true);
  App::RunFrame();
  EXPECT_EQ(heard, (std::vector<std::string>{"O other start"}));
  RemoveLifecycleListener(later);
}

TEST_F(ObjectTest, AnimationEventsReachBoundMethods) {
  struct Listener : Component {
    std::vector<std::string> got;
    void Awake() override {
      // The parameter of the bound method decides which field of the event it gets: i for an int,
      // f for a float, s for a string, and none for an empty list.
      BindEvent("EndAnim", &Listener::End);
      BindEvent("Count", &Listener::Count);
      BindEvent("Speed", &Listener::Speed);
      BindEvent("Say", &Listener::Say);
    }
    void End() { got.push_back("end"); }
    void Count(int n) { got.push_back("count " + std::to_string(n)); }
    // std::to_string gives "1.500000"; the first three characters leave "1.5".
    void Speed(float f) { got.push_back("speed " + std::to_string(f).substr(0, 3)); }
    void Say(std::string s) { got.push_back("say " + s); }
  };
  GameObject& go = CreateObject("go");
  auto& l1 = go.AddComponent<Listener>();
  auto& l2 = go.AddComponent<Listener>();
  EXPECT_TRUE(go.SendEvent("EndAnim"));
  EXPECT_TRUE(go.SendEvent("Count", {.s = "", .i = 3}));
  EXPECT_TRUE(go.SendEvent("Speed", {.s = "", .i = 0, .f = 1.5f}));
  EXPECT_TRUE(go.SendEvent("Say", {.s = "hi"}));
  // The result tells whether a binding was found; here no component on the object knows the name.
  EXPECT_FALSE(go.SendEvent("Unbound"));
  std::vector<std::string> expect{"end", "count 3", "speed 1.5", "say hi"};
  EXPECT_EQ(l1.got, expect);
  // Both listeners on the object got every event: a send does not stop at the first component that
  // handles it.
  EXPECT_EQ(l2.got, expect);
}

// One name bound several times runs in bind order; a handler binding more (the same name or new ones, enough to
// move the bindings) runs only what was bound when the event came; a handler destroying its object stops the rest.
TEST_F(ObjectTest, EventBindingsRunInBindOrderAndOnlyThoseMadeBefore) {
  struct Listener : Component {
    std::vector<std::string> got;
    // Keeps counting across calls, so the pad names never repeat: the first "Hit" binds Pad0 to
    // Pad39, the second Pad40 to Pad79.
    int extra = 0;
    void Awake() override {
      BindEvent("Hit", &Listener::First);
      BindEvent("Other", &Listener::Other);
      BindEvent("Hit", &Listener::Second);
      BindEvent("Quit", &Listener::Quit);
      BindEvent("Quit", &Listener::First);
    }
    void First() { got.push_back("first"); }
    void Other(int n) { got.push_back("other " + std::to_string(n)); }
    void Second() {
      got.push_back("second");
      // Adds to the very bindings that are being run. Each "Hit" binds Late once more, and that
      // binding waits for the next "Hit".
      BindEvent("Hit", &Listener::Late);
      for (int i = 0; i < 40; ++i) BindEvent("Pad" + std::to_string(extra++), &Listener::Late);
    }
    void Late() { got.push_back("late"); }
    void Quit() {
      got.push_back("quit");
      Destroy(gameObject());
    }
  };
  GameObject& go = CreateObject("go");
  auto& l = go.AddComponent<Listener>();
  EXPECT_TRUE(go.SendEvent("Hit"));
  EXPECT_EQ(l.got, (std::vector<std::string>{"first", "second"}));
  l.got.clear();
  EXPECT_TRUE(go.SendEvent("Hit"));
  // One "late", from the binding made during the first send; the one made during this send is not
  // run yet.
  EXPECT_EQ(l.got, (std::vector<std::string>{"first", "second", "late"}));
  l.got.clear();
  EXPECT_TRUE(go.SendEvent("Other", {.s = "", .i = 7}));
  // Pad names are bound once each, which is why this gives a single "late" below, while Pad999 was
  // never reached.
  EXPECT_TRUE(go.SendEvent("Pad3"));
  EXPECT_FALSE(go.SendEvent("Pad999"));
  EXPECT_EQ(l.got, (std::vector<std::string>{"other 7", "late"}));
  l.got.clear();
  EXPECT_TRUE(go.SendEvent("Quit"));
  EXPECT_EQ(l.got, (std::vector<std::string>{"quit"})) << "the destroy stops the second binding";
  EXPECT_FALSE(go.SendEvent("Hit")) << "a pending object hears nothing";
}

TEST_F(ObjectTest, TransformHierarchyAndWorldSpace) {
  GameObject& p = CreateObject("p");
  p.transform().SetLocalPosition({1, 2, 0});
  p.transform().SetLocalScale({2, 2, 1});
  p.transform().SetLocalEulerAngles({0, 0, 90});
  GameObject& c = CreateObject("c", &p.transform());
  c.transform().SetLocalPosition({1, 0, 0});
  // Scale, then turn, then move: (1,0,0) doubles to (2,0,0), a quarter turn makes it (0,2,0), and
  // the parent's (1,2,0) brings it to (1,4,0).
  EXPECT_EQ(c.transform().position(), Vector3(1, 4, 0));
  c.transform().SetPosition({3, 2, 0});
  // The same steps backwards: (3,2,0) less (1,2,0) is (2,0,0), turned back it is (0,-2,0), and
  // halved it is (0,-1,0).
  EXPECT_EQ(c.transform().localPosition(), Vector3(0, -1, 0));
  // Reparent keeping the world position, then without.
  GameObject& q = CreateObject("q");
  q.transform().SetLocalPosition({10, 0, 0});
  c.transform().SetParent(&q.transform());
  EXPECT_EQ(c.transform().position(), Vector3(3, 2, 0));
  // The new parent is neither turned nor scaled, so the local position is the plain difference: 3
  // - 10 = -7, and 2.
  EXPECT_EQ(c.transform().localPosition(), Vector3(-7, 2, 0));
  // The child had the scale of its old parent; keeping it means that the local scale now carries
  // the 2, 2, 1 itself.
  EXPECT_EQ(c.transform().lossyScale(), Vector3(2, 2, 1));
  // With false the local values stay as they are and the world position moves instead.
  c.transform().SetParent(&p.transform(), false);
  EXPECT_EQ(c.transform().localPosition(), Vector3(-7, 2, 0));
  // Quarter turns stay exact.
  GameObject& spin = CreateObject("spin");
  GameObject& arm = CreateObject("arm", &spin.transform());
  arm.transform().SetLocalPosition({1, 0, 0});
  spin.transform().Rotate({0, 0, 45});
  spin.transform().Rotate({0, 0, 45});
  // Compared exactly: two turns of 45 have to give a true 90, without the tiny remainder a plain
  // cosine would leave in x.
  EXPECT_EQ(arm.transform().position(), Vector3(0, 1, 0));
  spin.transform().Rotate({0, 0, 135});
  // 90 + 135 = 225 degrees, where cosine and sine are both about -0.7071. This is no quarter turn,
  // so a tolerance is used.
  EXPECT_NEAR(arm.transform().position().x, -0.70710678f, 1e-6f);
  EXPECT_NEAR(arm.transform().position().y, -0.70710678f, 1e-6f);
  // Sibling order.
  GameObject& d = CreateObject("d", &p.transform());
  // `c` went back under `p` above and holds index 0; the new child comes after it.
  EXPECT_EQ(d.transform().siblingIndex(), 1);
  d.transform().SetAsFirstSibling();
  EXPECT_EQ(p.transform().GetChild(0), &d.transform());
  EXPECT_EQ(c.transform().siblingIndex(), 1);
  // No cycles.
  Log::Capture cap;
  // `d` is a child of `p`, so this would close a loop. The call is refused with a log line and `p`
  // stays a root.
  p.transform().SetParent(&d.transform());
  EXPECT_EQ(p.transform().parent(), nullptr);
  EXPECT_TRUE(cap.Contains("SetParent refused"));
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject& off = CreateObject("off");
  off.SetActive(false);
  GameObject& go = CreateObject("go");
  Add(go, "go");
  g_trace.clear();
  go.transform().SetParent(&off.transform());
  EXPECT_FALSE(go.activeInHierarchy());
  // Its own flag is untouched; only the state that counts the parents has changed, and that is
  // what ran OnDisable.
  EXPECT_TRUE(go.activeSelf());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"go.OnDisable"}));
}

TEST_F(ObjectTest, StartWaitsForTheComponentToBeEnabled) {
  GameObject& go = CreateObject("go");
  Traced& t = Add(go, "t");
  t.SetEnabled(false);
  App::RunFrames(2);
  // Awake and OnEnable ran when the component was added. Start is missing after two frames because
  // it needs the component enabled when a frame comes.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.Awake", "t.OnEnable", "t.OnDisable"}));
  t.SetEnabled(true);
  App::RunFrame();
  EXPECT_EQ(g_trace.back(), "t.Update");
  // Start comes directly before the first Update, in the same frame.
  EXPECT_EQ(g_trace[g_trace.size() - 2], "t.Start");
}

}  // namespace

namespace {
// Classes with different sets of frame hooks, to check the loop still calls each one it has, in creation order.
struct FixedOnly : Component {
  std::string tag;
  void FixedUpdate() override { g_trace.push_back(tag + ".Fixed"); }
};
struct LateOnly : Component {
  std::string tag;
  void LateUpdate() override { g_trace.push_back(tag + ".Late"); }
};
struct NoHooks : Component {};
// Overrides the loop can only call through Component: hidden from outside, or reached through a base.
class PrivateUpdate : public Component {
 public:
  std::string tag;

 private:
  void Update() override { g_trace.push_back(tag + ".Private"); }
};
class ProtectedLate : public Component {
 public:
  std::string tag;

 protected:
  void LateUpdate() override { g_trace.push_back(tag + ".Protected"); }
};
struct FromProtectedLate : ProtectedLate {};
struct OtherUpdate : Component {  // an unrelated Update beside the hook it does not own
  std::string tag;
  void Update(int) { g_trace.push_back(tag + ".Other"); }
};
// Polymorphic but not derived from Component, so a lookup by this type cannot use what is known
// about component classes.
struct Mixin {
  virtual ~Mixin() = default;
  int mixinValue = 7;
};
// Mixin is the first base, so in common layouts the Component part does not begin where the object
// does. A lookup has to adjust the pointer, not merely reinterpret it.
struct WithMixin : Mixin, LateOnly {};
}  // namespace

TEST_F(ObjectTest, FrameHooksRunInCreationOrderWhicheverHooksAClassHas) {
  GameObject& go = CreateObject("go");
  auto make = [&](const std::string& kind, const std::string& tag) {
    if (kind == "update") Add(go, tag);
    else if (kind == "derived") go.AddComponent<TracedB>().tag = tag;  // inherits Update
    else if (kind == "fixed") go.AddComponent<FixedOnly>().tag = tag;
    else if (kind == "late") go.AddComponent<LateOnly>().tag = tag;
    else go.AddComponent<NoHooks>();
  };
  // The kinds are mixed on purpose: classes without a given hook sit between those that have it,
  // so an order kept per class would show up in the trace.
  make("none", "");
  make("late", "l1");
  make("update", "u1");
  make("fixed", "f1");
  make("derived", "d1");
  make("none", "");
  App::RunFrames(2);  // the second frame holds a fixed step (64 frames hold 50)
  g_trace.clear();
  App::RunFrame();
  // The passes run one after another: fixed steps, then Updates, then LateUpdates. That is why
  // "l1" comes last though it was made first; creation order holds within a pass.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"f1.Fixed", "u1.Update", "d1.Update", "l1.Late"}));

  // Later objects of the same classes, some removed on the way: still every hook, still creation order.
  Destroy(*go.GetComponents<LateOnly>()[0]);
  make("late", "l2");
  make("none", "");
  make("update", "u2");
  make("fixed", "f2");
  App::RunFrame();  // l2 and the rest start here; the destroy is done at the end of this frame
  g_trace.clear();
  App::RunFrames(2);  // frame 5 has no fixed step, frame 6 has one
  // By frame n, 50n/64 fixed steps are due, rounded down: 3 by frame 4, still 3 by frame 5, and 4
  // by frame 6. So the Fixed lines stand between the two rounds of Updates.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1.Update", "d1.Update", "u2.Update", "l2.Late", "f1.Fixed", "f2.Fixed",
                                               "u1.Update", "d1.Update", "u2.Update", "l2.Late"}));

  // Classes whose hooks are hidden or inherited, made on an object that is off (never called before it is
  // switched on): each hook it has still runs once the object is on, and none it lacks.
  GameObject& off = CreateObject("off");
  off.SetActive(false);
  auto makeOff = [&](const std::string& kind, const std::string& tag) {
    if (kind == "private") off.AddComponent<PrivateUpdate>().tag = tag;
    else if (kind == "protected") off.AddComponent<ProtectedLate>().tag = tag;
    else if (kind == "fromProtected") off.AddComponent<FromProtectedLate>().tag = tag;
    else if (kind == "other") off.AddComponent<OtherUpdate>().tag = tag;
    else off.AddComponent<NoHooks>();
  };
  // The kind serves as the tag as well, so each line in the trace names the class it came from.
  for (const char* kind : {"private", "none", "protected", "other", "fromProtected"}) makeOff(kind, kind);
  App::RunFrames(2);
  off.SetActive(true);
  App::RunFrame();  // they start here
  g_trace.clear();
  App::RunFrame();
  // "other" is missing because Update(int) does not override the hook. There are no Fixed lines
  // since this is the tenth frame: 7 steps are due by frame 9 and still 7 by frame 10.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"u1.Update", "d1.Update", "u2.Update", "private.Private", "l2.Late",
                                               "protected.Protected", "fromProtected.Protected"}));
}

namespace {
// Traces its tag each Update and Fixed step; `once` runs inside its next Update.
struct Quiet : Component {
  std::string tag;
  std::function<void()> once;
  void FixedUpdate() override { g_trace.push_back(tag + "!"); }
  void Update() override {
    g_trace.push_back(tag);
    // Moved out before it is called, so the function runs once and may set a new `once` for a
    // later Update.
    if (auto f = std::move(once)) {
      // A moved-from std::function is valid but its content is unspecified, so it is emptied
      // explicitly.
      once = nullptr;
      f();
    }
  }
};
// The Updates only.
std::string Joined(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v)
    if (s.back() != '!') out += s;
  return out;
}
}  // namespace

// Components "a" to "e" are made in that order and reached as q[0] to q[4]. Each case changes who
// takes part in the Update pass, then the next two frames are compared as words: "abde" means that
// "c" was not called, and a letter out of place or doubled fails too.
TEST_F(ObjectTest, AComponentThatLeftItsPassRejoinsInItsCreationOrderPlace) {
  using P = Component::FramePass;
  using Q = std::vector<Quiet*>;
  struct Case {
    const char* what;
    std::function<void(Q&)> setUp;  // may run frames of its own
    std::string thisFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"left: not called", [](Q& q) { q[2]->LeavePass(P::Update); }, "abde", "abde"},
      {"left and back before the frame (its old entry)",
       [](Q& q) {
         q[2]->LeavePass(P::Update);
         q[2]->RejoinPass(P::Update);
       },
       "abcde", "abcde"},
      {"back after a frame away (a new entry)",
       [](Q& q) {
         q[2]->LeavePass(P::Update);
         // The pass runs once without the component, which is what sets this case apart from the
         // one before it.
         App::RunFrame();
         q[2]->RejoinPass(P::Update);
       },
       "abcde", "abcde"},
      {"brought back by an earlier one during the pass: runs in this pass",
       [](Q& q) {
         q[3]->LeavePass(P::Update);
         App::RunFrame();
         // "b" runs before the place of "d" is reached, so "d" still gets its turn in the same
         // frame.
         q[1]->once = [&q] { q[3]->RejoinPass(P::Update); };
       },
       "abcde", "abcde"},
      {"sent away and brought back during one pass",
       [](Q& q) {
         // Both changes happen before the turn of "d": "a" sends it away and "b" brings it back,
         // so the frame reads as if nothing had happened.
         q[0]->once = [&q] { q[3]->LeavePass(P::Update); };
         q[1]->once = [&q] { q[3]->RejoinPass(P::Update); };
       },
       "abcde", "abcde"},
      {"brought back by a later one: its turn in this pass is over",
       [](Q& q) {
         q[1]->LeavePass(P::Update);
         App::RunFrame();
         // "d" is running when "b" returns to its place further ahead. The pass does not go back,
         // so "b" is first called in the next frame.
         q[3]->once = [&q] { q[1]->RejoinPass(P::Update); };
       },
       "acde", "abcde"},
      {"brought back ahead of the running one: the rest still run once",
       [](Q& q) {
         q[0]->LeavePass(P::Update);
         q[1]->LeavePass(P::Update);
         App::RunFrame();
         // Two entries come in ahead of the running "c". The pass must go on with "d": losing its
         // place would call "c" twice or skip one.
         q[2]->once = [&q] {
           q[1]->RejoinPass(P::Update);
           q[0]->RejoinPass(P::Update);
         };
       },
       "cde", "abcde"},
      {"several brought back at once keep their order",
       [](Q& q) {
         q[1]->LeavePass(P::Update);
         q[3]->LeavePass(P::Update);
         App::RunFrame();
         q[0]->once = [&q] {
           // Rejoined in reverse, "d" before "b", yet they must run in creation order and not in
           // the order of the calls.
           q[3]->RejoinPass(P::Update);
           q[1]->RejoinPass(P::Update);
         };
       },
       "abcde", "abcde"},
      {"leaves in its own hook: called after that no more",
       [](Q& q) { q[2]->once = [&q] { q[2]->LeavePass(P::Update); }; }, "abcde", "abde"},
      {"leaves and comes back in its own hook",
       [](Q& q) {
         // "c" has already been called in this pass, so coming back must not bring a second call.
         q[2]->once = [&q] {
           q[2]->LeavePass(P::Update);
           q[2]->RejoinPass(P::Update);
         };
       },
       "abcde", "abcde"},
      {"a later one sent away during the pass", [](Q& q) { q[1]->once = [&q] { q[3]->LeavePass(P::Update); }; },
       "abce", "abce"},
      {"destroyed while away",
       [](Q& q) {
         q[2]->LeavePass(P::Update);
         // Destroying a component that is in no pass must not disturb the entries of the others.
         Destroy(q[2]->gameObject());
       },
       "abde", "abde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears away the five objects of the case before, whose letters would otherwise turn up in
    // the words as well.
    App::Reset();
    // The `once` functions refer to this vector and run after setUp has returned, so it has to
    // outlive both frames below.
    Q q;
    for (const char* tag : {"a", "b", "c", "d", "e"}) {
      auto& quiet = CreateObject(tag).AddComponent<Quiet>();
      quiet.tag = tag;
      q.push_back(&quiet);
    }
    // Lets all five start and take their place in the pass before the case changes anything.
    App::RunFrame();
    c.setUp(q);
    // After setUp, since that may have run a frame and left its letters in the trace.
    g_trace.clear();
    App::RunFrame();
    EXPECT_EQ(Joined(g_trace), c.thisFrame);
    g_trace.clear();
    App::RunFrame();
    EXPECT_EQ(Joined(g_trace), c.nextFrame);
  }
}

// The same words as in the test before, but the component goes off and on through SetEnabled or
// its object's active flag. The last cases mix this with LeavePass, which is a separate state.
TEST_F(ObjectTest, AComponentTurnedOffAndOnKeepsItsCreationOrderTurn) {
  using P = Component::FramePass;
  using Q = std::vector<Quiet*>;
  struct Case {
    const char* what;
    std::function<void(Q&)> setUp;  // may run frames of its own
    std::string thisFrame, nextFrame;
  };
  auto on = [](Quiet* q, bool v) { q->SetEnabled(v); };
  const std::vector<Case> cases = {
      {"disabled: not called", [&](Q& q) { on(q[2], false); }, "abde", "abde"},
      {"its object made inactive: not called", [](Q& q) { q[2]->gameObject().SetActive(false); }, "abde", "abde"},
      {"object off for a frame and back", [](Q& q) {
         q[2]->gameObject().SetActive(false);
         App::RunFrame();
         q[2]->gameObject().SetActive(true);
       },
       "abcde", "abcde"},
      {"enabled by an earlier one during the pass: runs in this pass",
       [&](Q& q) {
         on(q[3], false);
         // A whole frame passes with "d" off, so switching it on has to work without the place it
         // held in the last pass.
         App::RunFrame();
         q[1]->once = [&] { on(q[3], true); };
       },
       "abcde", "abcde"},
      {"enabled by a later one: its turn in this pass is over",
       [&](Q& q) {
         on(q[1], false);
         App::RunFrame();
         // As with rejoining, a place the pass has already gone by is not visited again, so "b"
         // waits for the next frame.
         q[3]->once = [&] { on(q[1], true); };
       },
       "acde", "abcde"},
      {"off and on in one pass, by earlier ones",
       [&](Q& q) {
         q[0]->once = [&] { on(q[3], false); };
         q[1]->once = [&] { on(q[3], true); };
       },
       "abcde", "abcde"},
      {"a later one switched off during the pass", [&](Q& q) { q[1]->once = [&] { on(q[3], false); }; }, "abce",
       "abce"},
      {"switches itself off in its hook", [&](Q& q) { q[2]->once = [&] { on(q[2], false); }; }, "abcde", "abde"},
      {"left its pass, then off and on again: still away",
       [&](Q& q) {
         q[2]->LeavePass(P::Update);
         on(q[2], false);
         App::RunFrame();
         // Enabling does not undo LeavePass; only RejoinPass would bring "c" back.
         on(q[2], true);
       },
       "abde", "abde"},
      {"left and rejoined while off: called once on again",
       [&](Q& q) {
         on(q[2], false);
         q[2]->LeavePass(P::Update);
         App::RunFrame();
         // Asked for while the component is off, so it is not called yet. When "a" enables it, the
         // two ways back must lead to one entry, not two, or the word would hold "c" twice.
         q[2]->RejoinPass(P::Update);
         q[0]->once = [&] { on(q[2], true); };
       },
       "abcde", "abcde"},
      {"destroyed while off",
       [&](Q& q) {
         on(q[2], false);
         App::RunFrame();
         // "c" is still only pending when the next frame runs, while "d" is switched on in the
         // middle of that pass. "d" must be called and "c" must not.
         Destroy(q[2]->gameObject());
         on(q[3], false);
         q[0]->once = [&] { on(q[3], true); };
       },
       "abde", "abde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App::Reset();
    Q q;
    for (const char* tag : {"a", "b", "c", "d", "e"}) {
      auto& quiet = CreateObject(tag).AddComponent<Quiet>();
      quiet.tag = tag;
      q.push_back(&quiet);
    }
    App::RunFrame();
    c.setUp(q);
    g_trace.clear();
    App::RunFrame();
    EXPECT_EQ(Joined(g_trace), c.thisFrame);
    g_trace.clear();
    App::RunFrame();
    EXPECT_EQ(Joined(g_trace), c.nextFrame);
  }
}

TEST_F(ObjectTest, LeavingOnePassKeepsTheOthers) {
  auto& q = CreateObject("q").AddComponent<Quiet>();
  q.tag = "q";
  q.LeavePass(Component::FramePass::FixedUpdate);
  App::RunFrames(64);  // 50 fixed steps
  // std::count compares whole strings, so "q" does not include the "q!" lines of the fixed steps.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "q"), 64);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "q!"), 0);
  EXPECT_TRUE(q.leftPass(Component::FramePass::FixedUpdate));
  EXPECT_FALSE(q.leftPass(Component::FramePass::Update));
  q.RejoinPass(Component::FramePass::FixedUpdate);
  g_trace.clear();
  App::RunFrames(64);
  // The count is the full 50 again: the component takes up all steps from now on, and those it
  // missed are not made up for.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "q!"), 50);
  // A class without the hook never joins, even when asked to.
  auto& late = CreateObject("late").AddComponent<LateOnly>();
  late.tag = "l";
  late.LeavePass(Component::FramePass::Update);
  // LateOnly has no Update to call. The request must neither add an entry nor touch its
  // LateUpdate, which still runs once in each of the two frames.
  late.RejoinPass(Component::FramePass::Update);
  g_trace.clear();
  App::RunFrames(2);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "l.Late"), 2);
}

TEST_F(ObjectTest, ComponentLookupsMatchBasesInAddOrder) {
  // Asked many times over several objects: the answers are kept per class and must stay per class.
  for (int round = 0; round < 3; ++round) {
    GameObject& go = CreateObject("go" + std::to_string(round));
    auto& plain = go.AddComponent<NoHooks>();
    auto& b = go.AddComponent<TracedB>();
    auto& t = go.AddComponent<Traced>();
    auto& m = go.AddComponent<WithMixin>();
    auto& late = go.AddComponent<LateOnly>();
    // A base lookup gives the first match in the order of adding, not the closest type: the
    // TracedB was added before the plain Traced.
    EXPECT_EQ(go.GetComponent<Traced>(), &b);  // the derived one came first
    EXPECT_EQ(go.GetComponent<TracedB>(), &b);
    EXPECT_EQ(go.GetComponents<Traced>(), (std::vector<Traced*>{&b, &t}));
    EXPECT_EQ(go.GetComponent<NoHooks>(), &plain);
    // WithMixin counts as a LateOnly through its second base, and the pointer returned must be to
    // that part of it.
    EXPECT_EQ(go.GetComponents<LateOnly>(), (std::vector<LateOnly*>{&m, &late}));
    ASSERT_NE(go.GetComponent<Mixin>(), nullptr);  // not a component base: looked up the slow way
    EXPECT_EQ(go.GetComponent<Mixin>()->mixinValue, 7);
    EXPECT_EQ(go.GetComponent<WithMixin>(), &m);
    EXPECT_EQ(go.GetComponent<Transform>(), &go.transform());
    // The five components added above and the Transform every object has.
    EXPECT_EQ(go.GetComponents<Component>().size(), 6u);
    EXPECT_EQ(go.GetComponent<FixedOnly>(), nullptr);
  }
}
