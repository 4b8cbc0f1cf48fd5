/*
 * Records what runs in the engine's phases as "<frame> <what>" lines and compares the whole log
 * with the expected order. Hooks, a component, a coroutine, a posted task and a scene builder
 * write to one shared log, which must be cleared before the frames run. A second test checks the
 * callbacks for stopped objects and for application pause.
 */
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;
void Note(const std::string& what) { g_log.push_back(std::to_string(Time::frameCount()) + " " + what); }

struct Actor : Component {
  void Awake() override { BindEvent("Ping", &Actor::Ping); }
  void Start() override {
    Note("Start");
    StartSequence(Run());
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (Time::frameCount() == 2) {
      gameObject().SendEvent("Ping");
      // Destruction is deferred: OnDestroy is logged only after this frame's end-of-frame step.
      // Find must succeed here, since its result is dereferenced.
      Destroy(*GameObject::Find("victim"));
    }
    // The request takes effect only in the scene-switch phase, so this frame still runs to its end
    // in the old scene.
    if (Time::frameCount() == 3) SceneManager::LoadScene("TraceNext");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void Ping() { Note("event"); }
  Sequence Run() {
    for (;;) {
      // Waiting first means that frame 1, which starts the sequence, logs no "sequence" line. From
      // frame 2 on, each pass logs one line after Update and one after drawing.
      co_await NextFrame{};
      Note("sequence");
      co_await EndOfFrame{};
      Note("end of frame");
    }
  }
};
struct Victim : Component {
  void OnDestroy() override { Note("OnDestroy"); }
};

TEST_F(EngineTest, PhaseOrderOverThreeFrames) {
  g_log.clear();
  SceneManager::Register("TraceNext", [] { Note("scene built"); });
  std::vector<int> hooks;
  // In the log a hook follows the engine's own work for its phase: "posted" comes before "queue
  // hook", and "OnDestroy" before "destroys hook".
  for (auto [phase, name] : {std::pair{Phase::MainThreadQueue, "queue hook"}, {Phase::Input, "input"},
                             {Phase::Tweens, "tweens"}, {Phase::Animators, "animators"},
                             {Phase::Particles, "particles"}, {Phase::UiLayout, "layout"}, {Phase::Draw, "draw"},
                             {Phase::Destroys, "destroys hook"}, {Phase::SceneSwitch, "switch hook"}})
    hooks.push_back(App::AddPhaseHook(phase, [n = std::string(name)] { Note(n); }));
  hooks.push_back(App::AddFixedStepHook([] { Note("fixed hook"); }));
  CreateObject("actor").AddComponent<Actor>();
  CreateObject("victim").AddComponent<Victim>();
  MainThread::Post([] { Note("posted"); });
  App::RunFrames(3);
  for (int id : hooks) App::RemovePhaseHook(id);

  std::vector<std::string> expect = {
      "1 posted", "1 queue hook", "1 input", "1 Start", "1 Update", "1 tweens", "1 animators", "1 particles",
      "1 LateUpdate", "1 layout", "1 draw", "1 destroys hook", "1 switch hook",
      // frame 2: first fixed step (31,250 µs), an event and a destroy
      "2 queue hook", "2 input", "2 FixedUpdate", "2 fixed hook", "2 Update", "2 event", "2 sequence", "2 tweens",
      "2 animators", "2 particles", "2 LateUpdate", "2 layout", "2 draw", "2 end of frame", "2 OnDestroy",
      "2 destroys hook", "2 switch hook",
      // frame 3: a scene switch at the very end
      "3 queue hook", "3 input", "3 FixedUpdate", "3 fixed hook", "3 Update", "3 sequence", "3 tweens",
      "3 animators", "3 particles", "3 LateUpdate", "3 layout", "3 draw", "3 end of frame", "3 destroys hook",
      "3 scene built", "3 switch hook"};
  EXPECT_EQ(g_log, expect);
  // The actor belonged to the old scene, which the switch at the end of frame 3 removed.
  EXPECT_EQ(FindObjectOfType<Actor>(), nullptr);
}

TEST_F(EngineTest, StopListenersAndPauseBroadcast) {
  struct Pausable : Component {
    std::vector<bool> got;
    void OnApplicationPause(bool p) override { got.push_back(p); }
  };
  std::vector<std::string> stopped;
  int id = AddObjectStopListener([&](GameObject& go) { stopped.push_back(go.name()); });
  GameObject& a = CreateObject("a");
  CreateObject("a.child", &a.transform());
  auto& p = a.AddComponent<Pausable>();
  App::SendApplicationPause(true);
  App::SendApplicationPause(false);
  EXPECT_EQ(p.got, (std::vector<bool>{true, false}));
  a.SetActive(false);
  a.SetActive(true);
  Destroy(a);
  RemoveObjectStopListener(id);
  // Deactivating reports the parent and then the child, and reactivating reports nothing. Destroy
  // reports both again at once, since no frame runs before the listener is removed.
  EXPECT_EQ(stopped, (std::vector<std::string>{"a", "a.child", "a", "a.child"}));
}

}  // namespace
