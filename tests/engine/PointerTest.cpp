/*
 * Feeds scripted pointer, key and pause input through a headless backend and checks which objects
 * receive which callbacks, and in which frame. A script line starts with its frame number,
 * App::RunFrames plays the script, and recorders on the targets append to a shared log that SetUp
 * clears. Other tests call InputSystem::HitTest directly, without a script, to see which collider
 * wins at a point.
 */
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/input/Collider.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

struct Recorder : Component {
  void Note(const char* what) { g_log.push_back(std::to_string(Time::frameCount()) + " " + name() + " " + what); }
  bool OnPointerDown(const PointerEvent& e) override {
    // A wrong press target changes the logged text, so the comparison of the whole log fails.
    Note(e.pressTarget == &gameObject() ? "down" : "down-wrong-target");
    return true;
  }
  bool OnPointerDrag(const PointerEvent&) override { return Note("drag"), true; }
  bool OnPointerUp(const PointerEvent& e) override { return Note(e.pressTarget == &gameObject() ? "up" : "up?"), true; }
  bool OnPointerEnter(const PointerEvent&) override { return Note("enter"), true; }
  bool OnPointerExit(const PointerEvent&) override { return Note("exit"), true; }
  // Leaves no log line, so hovering does not appear in the expected logs.
  bool OnPointerOver(const PointerEvent&) override { return false; }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
};

class Pointer : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    g_log.clear();
    // Has to follow the base SetUp, which sets the current backend to null. The base TearDown
    // clears it again before backend_ is destroyed.
    Backend::SetCurrent(&backend_);
  }
  GameObject& Target(const char* name, Vector3 pos, int order = 0) {
    GameObject& go = CreateObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<BoxCollider2D>();
    // The renderer gets no sprite; it is here for its sorting order, which hit testing compares.
    go.AddComponent<SpriteRenderer>().SetSortingOrder(order);
    go.AddComponent<Recorder>();
    return go;
  }
  HeadlessBackend backend_;
};
}  // namespace

// World (0, 0) is window (270, 480) and a unit is 75 px.
TEST_F(Pointer, UpReachesThePressedColliderWhereverThePointerIs) {
  MakeCamera();
  Target("A", {0, 0, 0});
  Target("B", {2, 0, 0});
  backend_.SetScript(InputScript::Parse(
      "2 down 270 480\n"
      "3 move 420 480\n"  // onto B while held
      "5 up\n"));
  App::RunFrames(6);
  // Window x 420 is (420 - 270) / 75 = 2 units, the centre of B. In each frame after the press A
  // gets a drag, moved or not, up to and including the frame of the release. B gets only the
  // enter.
  EXPECT_EQ(g_log, (std::vector<std::string>{"2 A enter", "2 A down", "3 A exit", "3 B enter", "3 A drag", "4 A drag",
                                             "5 A drag", "5 A up"}));
}

TEST_F(Pointer, PressOnNothingThenReleaseOverAColliderSendsNoUp) {
  MakeCamera();
  Target("A", {0, 0, 0});
  // The press at (20, 20) lands about 3.3 units left of A, so no object holds it and the release
  // has no receiver. Arriving over A still counts as an enter.
  backend_.SetScript(InputScript::Parse("2 down 20 20\n3 up 270 480\n"));
  App::RunFrames(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"3 A enter"}));
}

TEST_F(Pointer, TopColliderTies) {
  MakeCamera();
  struct Case {
    const char* what;
    Vector3 posA, posB;
    int orderA, orderB;
    const char* winner;
  };
  // In the first case A is nearer the camera yet loses, so order beats depth. In the second the
  // older A wins, so depth beats age.
  const Case cases[] = {
      {"higher sorting order", {0, 0, -5}, {0, 0, 0}, 0, 1, "B"},
      {"same order, smaller z", {0, 0, 1}, {0, 0, 2}, 0, 0, "A"},
      {"all equal: newest", {0, 0, 0}, {0, 0, 0}, 0, 0, "B"},
  };
  for (const Case& c : cases) {
    GameObject& a = Target("A", c.posA, c.orderA);
    GameObject& b = Target("B", c.posB, c.orderB);
    Collider2D* hit = InputSystem::HitTest({270, 480});
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->gameObject().name(), c.winner) << c.what;
    Destroy(a);
    Destroy(b);
    // Destroy is deferred, so a frame has to pass before the next case puts its targets at the
    // same spot.
    App::RunFrame();
  }
  EXPECT_EQ(InputSystem::HitTest({270, 480}), nullptr);
}

TEST_F(Pointer, DisabledOrInactiveCollidersAreNotHit) {
  MakeCamera();
  GameObject& a = Target("A", {0, 0, 0});
  a.GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(InputSystem::HitTest({270, 480}), nullptr);
  a.GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_TRUE(InputSystem::HitTest({270, 480}));
  a.SetActive(false);
  EXPECT_EQ(InputSystem::HitTest({270, 480}), nullptr);
  GameObject& c = CreateObject("C");
  c.transform().SetPosition({1, 1, 0});
  c.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  // Input y grows upwards, so world (1, 1) is window (345, 555). The radius is 37.5 px: 30 px to
  // the side is inside, while 30 px both ways is about 42.4 px away.
  EXPECT_TRUE(InputSystem::HitTest({270 + 75 + 30, 480 + 75}));
  EXPECT_FALSE(InputSystem::HitTest({270 + 75 + 30, 480 + 75 + 30}));  // diagonal: inside the bounding box, outside the circle
}

TEST_F(Pointer, KeysAndPauseFromTheScript) {
  MakeCamera();
  Target("A", {5, 5, 0});
  backend_.SetScript(InputScript::Parse("2 key Escape\n3 pause\n4 resume\n"));
  std::vector<std::string> keys;
  int hook = App::AddPhaseHook(Phase::Update, [&] {
    keys.push_back(std::to_string(Time::frameCount()) + (Input::GetKey(Key::Escape) ? " held" : " -") +
                   (Input::GetKeyDown(Key::Escape) ? " down" : "") + (Input::GetKeyUp(Key::Escape) ? " up" : ""));
  });
  App::RunFrames(4);
  App::RemovePhaseHook(hook);
  // A "key" script line holds the key for one frame: it is held and newly down in frame 2 and
  // reports its release in frame 3, without a script line for that.
  EXPECT_EQ(keys, (std::vector<std::string>{"1 -", "2 held down", "3 - up", "4 -"}));
  EXPECT_EQ(g_log, (std::vector<std::string>{"3 A pause", "4 A resume"}));
}

TEST_F(Pointer, UiPassesRunBeforeAndAfterTheColliders) {
  MakeCamera();
  Target("A", {0, 0, 0});
  int before = InputSystem::AddPass(InputPass::BeforeColliders, [](const PointerFrame& f) {
    for (const auto& e : f.events)
      if (e.type == InputEvent::Type::PointerDown) g_log.push_back(std::to_string(Time::frameCount()) + " ui down");
  });
  int after = InputSystem::AddPass(InputPass::AfterColliders, [](const PointerFrame& f) {
    for (const auto& e : f.events)
      if (e.type == InputEvent::Type::PointerUp) g_log.push_back(std::to_string(Time::frameCount()) + " ui click");
  });
  backend_.SetScript(InputScript::Parse("2 down 270 480\n3 up\n"));
  App::RunFrames(3);
  InputSystem::RemovePass(before);
  InputSystem::RemovePass(after);
  // The first pass sees the press even before A gets its enter. In the release frame the drag
  // comes before the up, and the last pass runs after both.
  EXPECT_EQ(g_log, (std::vector<std::string>{"2 ui down", "2 A enter", "2 A down", "3 A drag", "3 A up", "3 ui click"}));
}
