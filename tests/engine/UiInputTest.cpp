/*
 * Drives UI input through whole frames and compares what comes back with exact, ordered results.
 * Events are queued by hand or played from a script by a headless backend, running a frame
 * delivers them, and hooks and button callbacks write into one shared log. Pointer positions are
 * pixels while layout is in canvas units, two to a pixel, so the expected numbers convert between
 * them. The last test has no expected values: it runs one seeded script twice and compares the
 * traces.
 */
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/input/Collider.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragMover.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {
// Shared by all hooks and click callbacks, so it shows the order of notices across objects, not
// just within one. SetUp empties it; tests with several phases clear it between them.
std::vector<std::string> g_log;

// Gives the float's bit pattern as a decimal number, so 1.0f becomes 1065353216. Comparing these
// also tells 0 from -0 and catches a last-bit difference that printed decimals could hide. memcpy
// reads the bits without breaking the aliasing rules.
std::string Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return std::to_string(u);
}

// Logs each pointer notice under its object's name, then answers with handles. False lets the
// event go on to the parent, true stops it there; either way the log entry is made, so the log
// shows the whole path up to the object that took the event.
struct Hooks : Component {
  bool handles = false;
  bool OnPointerDown(const PointerEvent&) override {
    g_log.push_back(name() + " down");
    return handles;
  }
  bool OnPointerUp(const PointerEvent&) override {
    g_log.push_back(name() + " up");
    return handles;
  }
  bool OnPointerEnter(const PointerEvent&) override {
    g_log.push_back(name() + " enter");
    return handles;
  }
  bool OnPointerExit(const PointerEvent&) override {
    g_log.push_back(name() + " exit");
    return handles;
  }
};

class UiInput : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    g_log.clear();
  }
  void TearDown() override {
    // The setting is static and would outlive the test that changes it.
    ScrollRect::SetSkipQuietSteps(true);
    UiFixture::TearDown();
  }
  // Canvas units are 2 px: a 200×200 image at the centre covers px 220..320 × 430..530.
  Button& MakeButton(const char* name, GameObject& parent, Vector2 pos = {0, 0}) {
    auto& img = MakeImage(name, parent, pos, {200, 200});
    auto& b = img.gameObject().AddComponent<Button>();
    // The lambda keeps the pointer, not a copy of the text, so name must outlive the button. The
    // callers pass string literals.
    b.onClick.Add([name] { g_log.push_back(std::string(name) + " click"); });
    return b;
  }
  // Presses, moves in equal steps and releases, with a frame after each event. From x 230 to 250
  // in 4 steps the moves land on 235, 240, 245 and 250, so the pointer is already at the end point
  // when the release comes. The cast to float matters: i / steps in integers would be 0 until the
  // last step.
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Down(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Move(from + (to - from) * (float(i) / steps));
      Frame();
    }
    Up(to);
    Frame();
  }
};
}  // namespace

TEST_F(UiInput, ClickNeedsPressAndReleaseOnTheSameButtonWithinTheDragThreshold) {
  Canvas& canvas = MakeCanvas();
  Button& a = MakeButton("A", canvas.gameObject());
  MakeButton("B", canvas.gameObject(), {300, 0});  // px 370..470
  // Press and release wait in the queue together, so a click must also work when both arrive
  // within one frame.
  Down({270, 480});
  Up({275, 480});
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A click"}));

  g_log.clear();
  Drag({230, 480}, {250, 480});  // 20 px, still over A
  // Here both conditions fail: the pointer has gone past the threshold and it is over another
  // button. B must not take the click either, since the press was not on it.
  Drag({270, 480}, {420, 480});  // released over B
  EXPECT_TRUE(g_log.empty());

  Drag({270, 480}, {279, 480});  // 9 px
  EXPECT_EQ(g_log, (std::vector<std::string>{"A click"}));

  g_log.clear();
  a.SetInteractable(false);
  Down({270, 480});
  Up({270, 480});
  Frame();
  // Switched back on so that only the group added next can block the second click. The log is
  // checked once, after both attempts, and must have stayed empty through each.
  a.SetInteractable(true);
  a.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
  Down({270, 480});
  Up({270, 480});
  Frame();
  EXPECT_TRUE(g_log.empty());
}

TEST_F(UiInput, EventsBubbleUntilHandledAndCollidersStillGetThePress) {
  MakeCamera();
  GameObject& board = CreateObject("Board");
  // The 2 world units span 150 px, so this camera shows 75 px to a unit.
  board.AddComponent<BoxCollider2D>().SetSize({2, 2});  // window 195..345 × 405..555
  board.AddComponent<Hooks>();
  Canvas& canvas = MakeCanvas();
  auto& panel = MakeImage("Panel", canvas.gameObject(), {0, 0}, {400, 400});
  // The panel stops events from going further up the UI. That does not keep them from the board,
  // which is reached as a collider and not as a parent.
  panel.gameObject().AddComponent<Hooks>().handles = true;
  auto& label = MakeImage("Label", panel.gameObject(), {0, 0}, {100, 100});
  label.gameObject().AddComponent<Hooks>();
  // No move comes first, so the press itself has to bring the enter notices, and they must come
  // before its down.
  Down({270, 480});
  Frame();
  Up({270, 480});
  Frame();
  // The label passes each event on, the panel takes it; the board's collider gets it after the UI.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Label enter", "Panel enter", "Label down", "Panel down", "Board enter",
                                             "Board down", "Label up", "Panel up", "Board up"}));
  // Still true although the board also got the press: a collider under the pointer does not cancel
  // the UI hit.
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(UiInput, HoverSendsExitThenEnterWhenTheTopHitChanges) {
  Canvas& canvas = MakeCanvas();
  auto& panel = MakeImage("Panel", canvas.gameObject(), {0, 0}, {400, 400});  // px 170..370
  panel.gameObject().AddComponent<Hooks>().handles = true;
  auto& icon = MakeImage("Icon", panel.gameObject(), {100, 0}, {100, 100});  // px 295..345
  icon.gameObject().AddComponent<Hooks>();
  Move({200, 480});
  Frame();
  // The panel hears exit and then enter although the pointer never left its area. It loses its
  // place as top hit, and then the icon, which handles nothing, passes its own enter up to it.
  Move({320, 480});
  Frame();
  Frame();  // no change, no new notices
  // Outside both images. The icon's exit bubbles to the panel in the same way, so each enter ends
  // up paired with an exit.
  Move({500, 480});
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Panel enter", "Panel exit", "Icon enter", "Panel enter", "Icon exit",
                                             "Panel exit"}));
}

TEST_F(UiInput, RaycastIsTopmostFirstAndRespectsMasksGroupsAndSortingOrder) {
  Canvas& back = MakeCanvas("Back");
  back.SetSortingOrder(5);
  Canvas& front = MakeCanvas("Front");
  front.SetSortingOrder(10);
  MakeImage("BackImage", back.gameObject(), {0, 0}, {200, 200});
  auto& under = MakeImage("Under", front.gameObject(), {0, 0}, {200, 200});
  // Over is made after Under at the same place, and the later sibling is drawn above and hit
  // first. NoTarget, made next, would come before both if it took raycasts.
  MakeImage("Over", front.gameObject(), {0, 0}, {200, 200}).SetRaycastTarget(true);
  MakeImage("NoTarget", front.gameObject(), {0, 0}, {200, 200}).SetRaycastTarget(false);
  // A mask 40 canvas units wide: its child sticks out but is hit only inside it.
  auto& window = MakeImage("Window", front.gameObject(), {300, 0}, {40, 200});
  window.gameObject().AddComponent<RectMask>();
  // The window must not show up as a hit itself, yet its mask still has to clip the child.
  window.SetRaycastTarget(false);
  MakeImage("Masked", window.gameObject(), {0, 0}, {200, 200});

  // Asks the event system directly, with no frame run in between, so changes to order, activity
  // and groups must count at once.
  auto names = [](Vector2 p) {
    std::vector<std::string> out;
    for (const UiHit& h : EventSystem::RaycastAll(p)) out.push_back(h.gameObject->name());
    return out;
  };
  EXPECT_EQ(names({270, 480}), (std::vector<std::string>{"Over", "Under", "BackImage"}));
  // Masked is 200 units wide around px 420, so it spans px 370..470. Both this point and the next
  // lie on it, and only the mask tells them apart.
  EXPECT_EQ(names({420, 480}), (std::vector<std::string>{"Masked"}));  // inside the mask (px 410..430)
  EXPECT_TRUE(names({400, 480}).empty());                              // the child, but outside the mask

  front.SetSortingOrder(0);  // now below Back
  EXPECT_EQ(names({270, 480}), (std::vector<std::string>{"BackImage", "Over", "Under"}));
  under.gameObject().SetActive(false);
  auto& group = front.gameObject().AddComponent<CanvasGroup>();
  // Under is already out because it is inactive; this takes out Over, which is still active.
  // BackImage belongs to the other canvas and is not affected.
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(names({270, 480}), (std::vector<std::string>{"BackImage"}));
}

TEST_F(UiInput, ToggleGroupTurnsTheOldOneOffFirstAndIgnoresClickingTheOneThatIsOn) {
  Canvas& canvas = MakeCanvas();
  auto& group = canvas.gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    std::string name = "T" + std::to_string(i);
    // The centres lie at -300, 0 and 300 units, which is px 120, 270 and 420. The clicks below aim
    // at the last two.
    auto& img = MakeImage(name.c_str(), canvas.gameObject(), {-300.f + 300 * i, 0}, {200, 200});
    auto& t = img.gameObject().AddComponent<Toggle>();
    // Set before the toggle joins the group, so the group starts with exactly T0 on.
    t.SetIsOnWithoutNotify(i == 0);
    t.SetGroup(&group);
    // The name is captured by value because the loop's string is gone by the time a notice comes.
    t.onValueChanged.Add([name](bool on) { g_log.push_back(name + (on ? " on" : " off")); });
    toggles.push_back(&t);
  }
  auto click = [](float x) {
    Down({x, 480});
    Up({x, 480});
    Frame();
  };
  click(420);  // T2
  EXPECT_EQ(g_log, (std::vector<std::string>{"T0 off", "T2 on"}));
  g_log.clear();
  // Switching off is not allowed yet, so this click must neither change the toggle nor notify.
  click(420);  // the one that is on
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(toggles[2]->isOn());

  toggles[1]->SetIsOnWithoutNotify(true);  // silent, but still exclusive
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(toggles[2]->isOn());
  toggles[1]->SetIsOn(true);  // no change, no notice
  EXPECT_TRUE(g_log.empty());

  // The same kind of click that was ignored before now turns the toggle off and leaves the group
  // with none on.
  group.SetAllowSwitchOff(true);
  click(270);  // T1 off
  EXPECT_EQ(g_log, (std::vector<std::string>{"T1 off"}));
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiInput, ScrollDragScrollsInsteadOfClickingAndNotifiesOncePerFrameNeverNested) {
  Canvas& canvas = MakeCanvas();
  auto& view = MakeImage("View", canvas.gameObject(), {0, 0}, {400, 400});  // px 170..370 × 380..580
  view.gameObject().AddComponent<RectMask>();
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);
  GameObject& content = CreateUiObject("Content", &view.gameObject());
  auto* crt = content.GetComponent<RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1});
  // Pinned to the top edge with its pivot there. The view is 400 units high and the content 1200,
  // so there are 800 units to scroll, the divisor used in the checks below.
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 1200});
  scroll.SetContent(crt);
  // The content's centre is 600 units below its top, so 500 up from it is 100 units, or 50 px,
  // below the view's top edge at px 580. That puts the item's centre at px 530.
  MakeButton("Item", content, {0, 500});  // px 220..320 × 480..580 at the start
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);  // top aligned

  int depth = 0, maxDepth = 0;
  bool bounce = false;
  std::vector<int> frames;
  std::vector<float> seen;
  scroll.onValueChanged.Add([&](Vector2 n) {
    // Raised on entry and lowered on exit: if the move made below sent its notice at once, this
    // would reach 2.
    maxDepth = std::max(maxDepth, ++depth);
    frames.push_back(Time::frameCount());
    seen.push_back(n.y);
    if (bounce) {
      // Cleared before the move, or the notice that follows from it would move the content again.
      bounce = false;
      scroll.SetVerticalNormalizedPosition(0.5f);  // moves it again from inside the notice
    }
    --depth;
  });

  Drag({270, 500}, {270, 540}, 4);  // 40 px up over the item: scrolls, no click
  EXPECT_TRUE(g_log.empty());
  ASSERT_FALSE(frames.empty());
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i - 1], frames[i]);  // at most one a frame
  EXPECT_NEAR(scroll.normalizedPosition().y, 1 - 60.f / 800, 1e-3f);  // 30 px past the threshold = 60 units

  // A move by code is noticed in the next layout phase; the move made inside that notice, one frame later.
  frames.clear();
  seen.clear();
  bounce = true;
  // Two moves before one frame must give a single notice carrying the last value, 0.2, with no
  // trace of this one.
  scroll.SetVerticalNormalizedPosition(-3);
  scroll.SetVerticalNormalizedPosition(0.2f);
  int f0 = int(Time::frameCount()) + 1;  // the frame about to run
  // Two frames bring the two notices; the third shows that nothing follows them.
  App::RunFrames(3);
  EXPECT_EQ(frames, (std::vector<int>{f0, f0 + 1}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 0.2f, 1e-4f);
  EXPECT_NEAR(seen[1], 0.5f, 1e-4f);
  EXPECT_EQ(maxDepth, 1);

  scroll.SetVerticalNormalizedPosition(-3);  // clamped into range
  Frame();
  EXPECT_NEAR(scroll.normalizedPosition().y, 0, 1e-4f);
}

TEST_F(UiInput, InputFieldTakesTextWhileFocusedAndEndsOnEnterOrOutsideClick) {
  Canvas& canvas = MakeCanvas();
  auto& box = MakeImage("Field", canvas.gameObject(), {0, 0}, {200, 200});
  auto& label = CreateUiObject("Label", &box.gameObject()).AddComponent<Text>();
  auto& field = box.gameObject().AddComponent<InputField>();
  field.SetTextComponent(&label);
  field.SetContentType(InputField::ContentType::IntegerNumber);
  std::vector<std::string> ended;
  field.onEndEdit.Add([&](std::string s) { ended.push_back(s); });
  auto type = [](const char* s) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = s;
    Input::Queue(e);
  };
  auto key = [](Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    Input::Queue(e);
  };
  // Text that arrives with no field focused is dropped, not kept for the field that gets focus
  // later.
  type("12");  // not focused yet
  Frame();
  EXPECT_EQ(field.text(), "");
  Down({270, 480});
  Up({270, 480});
  Frame();
  EXPECT_TRUE(field.isFocused());
  // The letter is left out and the digits around it are kept. The minus then comes after 42, not
  // at the start, and is refused.
  type("4a2");
  type("-");  // a minus only leads
  Frame();
  EXPECT_EQ(field.text(), "42");
  EXPECT_EQ(label.text(), "42");
  // Backspace cuts 42 to 4 before Return ends the edit, so the notice carries the text as it
  // stands at that moment.
  key(Key::Backspace);
  key(Key::Return);
  Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"4"}));

  Down({270, 480});
  Up({270, 480});
  Frame();
  // The digit and the outside press are handled in one frame, in queue order: 7 is appended to the
  // 4 left from the first edit, and only then is focus lost. Handled the other way round, the
  // result would be 4.
  type("7");
  Down({20, 20});  // outside
  Frame();
  EXPECT_EQ(ended, (std::vector<std::string>{"4", "47"}));
  EXPECT_EQ(EventSystem::focused(), nullptr);
}

TEST_F(UiInput, ScriptedTypingReachesTheFocusedField) {
  Canvas& canvas = MakeCanvas();
  auto& box = MakeImage("Field", canvas.gameObject(), {0, 0}, {200, 200});
  auto& field = box.gameObject().AddComponent<InputField>();
  std::vector<std::string> ended;
  field.onEndEdit.Add([&](std::string s) { ended.push_back(s); });
  HeadlessBackend backend;
  // The number that starts each line is the frame it plays in. The click gives the field focus
  // before the text arrives, and the text runs to the end of its line, space included.
  backend.SetScript(InputScript::Parse("1 down 270 480\n1 up\n3 text Stage 12\n4 key Return\n"));
  Backend::SetCurrent(&backend);
  App::RunFrames(6);
  // The backend is a local, so it must stop being the current one before it goes out of scope.
  Backend::SetCurrent(nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"Stage 12"}));
}

TEST_F(UiInput, ScriptedClickByNameFindsTheFirstActiveObjectOnTheUiOrInTheWorld) {
  MakeCamera();
  Canvas& canvas = MakeCanvas();
  MakeButton("A", canvas.gameObject());
  MakeButton("B", canvas.gameObject(), {-300, 0}).gameObject().SetActive(false);  // a hidden namesake comes first
  MakeButton("B", canvas.gameObject(), {300, 0});
  GameObject& gem = CreateObject("Gem");
  // At 75 px to a unit this is px (345, 330), clear of the buttons. The half-unit collider is 37.5
  // px wide.
  gem.transform().SetPosition({1, -2, 0});
  gem.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});  // only a press at its own centre hits it
  gem.AddComponent<Hooks>();
  HeadlessBackend backend;
  // The gaps leave each click room for its release in the following frame before the next one
  // starts.
  backend.SetScript(InputScript::Parse("1 click B\n4 click Gem\n6 click Nobody Here\n"));
  Backend::SetCurrent(&backend);
  Log::Capture cap;
  App::RunFrames(9);
  Backend::SetCurrent(nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"B click", "Gem enter", "Gem down", "Gem up"}));
  // A name that matches nothing is logged and passed over. The pointer then stays where the gem
  // was released, which the last check relies on.
  EXPECT_TRUE(cap.Contains("input script: click Nobody Here at frame 6: no active object of that name, skipped"));
  // The press lands on the object's centre and the release comes a frame later at the same point.
  EXPECT_EQ(Input::mousePosition(), Vector2(270 + 75, 480 - 150));
}

TEST_F(UiInput, ADragMovesADragMoverByThePointersWayInItsParentsUnitsAndAClickLeavesIt) {
  Canvas& canvas = MakeCanvas();
  Button& deco = MakeButton("Deco", canvas.gameObject());  // centre px (270, 480)
  deco.gameObject().AddComponent<DragMover>();
  auto* rt = deco.gameObject().GetComponent<RectTransform>();
  HeadlessBackend backend;
  // The move is given in pixels from the object's centre. The click at frame 8 finds the object by
  // name at its new place, px (310, 450).
  backend.SetScript(InputScript::Parse("1 drag Deco 40 -30\n8 click Deco\n"));
  Backend::SetCurrent(&backend);
  App::RunFrames(12);
  Backend::SetCurrent(nullptr);
  // The full 40 px count here, including those spent on passing the threshold, whereas the scroll
  // view above leaves out its first 10.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(80, -60));  // 2 units a px
  EXPECT_EQ(g_log, (std::vector<std::string>{"Deco click"})) << "the drag never clicks; the click does not move it";

  // Starts from where the scripted drag left the centre.
  Drag({310, 450}, {315, 450});  // under the drag threshold
  EXPECT_EQ(rt->anchoredPosition(), Vector2(80, -60));
}

// A scroll view skips its step while nothing the step reads has changed (the two rects' sizes and pivots, every
// transform above them, its settings). After any mix of edits it must leave the content and send the notices
// exactly as stepping in full every frame does: one seeded script run both ways, traced bit for bit.
TEST_F(UiInput, ScrollViewsThatSkipQuietStepsMoveAndNotifyAsStepsInFull) {
  // Builds the same scene, applies the same edits and returns the trace. The scene, screen size
  // and random numbers must all start over, because the edits of the previous run can leave the
  // screen at another size.
  auto run = [this](bool skipQuiet) {
    App::Reset();
    Screen::SetSize(540, 960);
    ScrollRect::SetSkipQuietSteps(skipQuiet);
    std::mt19937 rng(20261228);
    // Takes a plain remainder: mt19937's sequence is fixed by the standard, while the standard
    // distributions may give different numbers in different libraries.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const float values[] = {0, 1, 0.5f, 0.25f, 1 / 3.f, 0.7f, -12.5f, 37, 101.3f, -0.1f, 640, 1300};
    // Draws from the whole table, while unit stays within its first six entries, which lie in 0..1
    // and suit pivots and normalized positions.
    auto value = [&] { return values[pick(12)]; };
    auto unit = [&] { return values[pick(6)]; };
    Canvas& canvas = MakeCanvas();
    GameObject& panel = CreateUiObject("Panel", &canvas.gameObject());
    panel.GetComponent<RectTransform>()->SetSizeDelta({700, 900});
    struct View {
      ScrollRect* scroll;
      RectTransform* view;
      RectTransform* content;
      GameObject* holder;  // between the view and the content, or the content's other parent
    };
    std::vector<View> views;
    std::string trace;
    auto& aside = MakeImage("Aside", canvas.gameObject(), {-30, 40}, {300, 500});  // a view beside the content
    for (int i = 0; i < 2; ++i) {
      // The two views differ on purpose. The first sits in the panel, is clamped and holds its
      // content directly; the second sits on the canvas, is elastic and has the holder in between.
      GameObject& parent = i == 0 ? panel : canvas.gameObject();
      auto& img = MakeImage(i == 0 ? "ViewA" : "ViewB", parent, {10.f * i, -20}, {400, 300 + 100.f * i});
      auto& scroll = img.gameObject().AddComponent<ScrollRect>();
      scroll.SetMovementType(i == 0 ? ScrollRect::MovementType::Clamped : ScrollRect::MovementType::Elastic);
      GameObject& holder = CreateUiObject("Holder", &img.gameObject());
      auto* hrt = holder.GetComponent<RectTransform>();
      // The holder stretches over the whole view, so at the start the content lays out under it as
      // it would directly under the view.
      hrt->SetAnchors({0, 0}, {1, 1});
      hrt->SetSizeDelta({0, 0});
      GameObject& content = CreateUiObject("Content", i == 0 ? &img.gameObject() : &holder);
      auto* crt = content.GetComponent<RectTransform>();
      crt->SetAnchors({0, 1}, {1, 1});
      crt->SetPivot({0.5f, 1});
      crt->SetSizeDelta({50, 1200});
      scroll.SetContent(crt);
      scroll.onValueChanged.Add([&trace, i](Vector2 n) {
        trace += " n" + std::to_string(i) + ":" + Bits(n.x) + "," + Bits(n.y);
      });
      views.push_back({&scroll, img.GetComponent<RectTransform>(), crt, &holder});
    }
    for (int frame = 0; frame < 1200; ++frame) {
      // Two frames in three get no edit at all. Those are the quiet steps that one run may skip
      // and the other works through.
      const int edits = pick(3) == 0 ? 1 + pick(2) : 0;
      for (int e = 0; e < edits; ++e) {
        View& v = views[size_t(pick(2))];
        // An object that can be above a content: the panel is above the first view's, and a holder
        // is above a content while that content is parented to it.
        Transform& up = pick(2) ? panel.transform() : v.holder->transform();
        RectTransform& asideRect = *aside.GetComponent<RectTransform>();
        switch (pick(16)) {
          case 0: up.SetLocalPosition({value(), value(), 0}); break;
          // The scale stays within 1..2 and is never zero or negative.
          case 1: up.SetLocalScale({1 + unit(), 1 + unit(), 1}); break;
          case 2: up.SetLocalEulerAngles({0, 0, pick(2) ? 90.f : 0.f}); break;
          case 3: v.content->SetAnchoredPosition({value(), value()}); break;
          case 4: v.content->SetSizeDelta({value(), value()}); break;
          case 5: v.content->SetPivot({unit(), unit()}); break;
          // The lowest value is -12.5, so the view keeps at least 87.5 units each way.
          case 6: v.view->SetSizeDelta({100 + value(), 100 + value()}); break;
          case 7: v.scroll->SetMovementType(ScrollRect::MovementType(pick(3))); break;
          case 8: (pick(2) ? v.scroll->SetHorizontal(pick(2)) : v.scroll->SetVertical(pick(2))); break;
          case 9: {  // the content between the holder and the view
            Transform* to = v.content->transform().parent() == &v.holder->transform() ? &v.view->transform()
                                                                                       : &v.holder->transform();
            v.content->transform().SetParent(to, pick(2));
            break;
          }
          case 10: v.scroll->SetNormalizedPosition({unit(), unit()}); break;
          case 11: Screen::SetSize(pick(2) ? 540 : 600, pick(2) ? 960 : 800); break;
          case 12: v.view->gameObject().SetActive(!v.view->gameObject().activeSelf()); break;
          // Edits go on while a view is inactive, so both runs must also agree once it is active
          // again.
          case 13: v.scroll->SetViewport(pick(2) ? &asideRect : nullptr); break;
          case 14:
            if (pick(2)) asideRect.SetPivot({unit(), unit()});
            else asideRect.SetSizeDelta({100 + value(), 100 + value()});
            break;
          case 15: asideRect.transform().SetLocalPosition({value(), value(), 0}); break;
        }
      }
      App::RunFrame();
      // Notices sent during the frame are already in the trace, so they stand at the end of the
      // line before this number. The number helps to place the first difference.
      trace += "\n" + std::to_string(frame);
      for (const View& v : views) {
        // Both positions are recorded, so a run that leaves the transform and the anchored
        // position out of step shows up too.
        Vector2 a = v.content->anchoredPosition();
        Vector3 p = v.content->transform().localPosition();
        trace += " " + Bits(a.x) + "," + Bits(a.y) + "," + Bits(p.x) + "," + Bits(p.y);
      }
    }
    return trace;
  };
  const std::string full = run(false);
  EXPECT_EQ(run(true), full);
  // Guards against an empty success: two traces without a single notice would also be equal.
  EXPECT_NE(full.find(" n0:"), std::string::npos);  // the script moves both views, by edits and by clamps
  EXPECT_NE(full.find(" n1:"), std::string::npos);
}
