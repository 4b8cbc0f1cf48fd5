#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "UiFixture.h"

using namespace engine;

namespace {
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect rect;          // expected rect(), own space
  Vector2 local;      // expected local position, parent space (parent 400×200, pivot centre)
};

// The random-edit scripts' dice: awkward floats (thirds, negatives, off-grid sizes), the first six also in 0..1.
struct EditDice {
  explicit EditDice(unsigned seed) : rng(seed) {}
  int pick(int n) { return int(rng() % unsigned(n)); }
  float value() { return kValues[pick(10)]; }
  float unit() { return kValues[pick(6)]; }
  // A new rect's random anchors, pivot, size and place.
  void Shape(RectTransform& rt) {
    rt.SetAnchors({unit(), unit()}, {unit(), unit()});
    rt.SetPivot({unit(), unit()});
    rt.SetSizeDelta({value(), value()});
    rt.SetAnchoredPosition({value(), value()});
  }
  std::mt19937 rng;
  static constexpr float kValues[] = {0, 1, 0.5f, 0.25f, 1 / 3.f, 0.7f, -12.5f, 37, 101.3f, -0.1f};
};

class UiLayout : public UiFixture {};
}  // namespace

TEST_F(UiLayout, RectAndLocalPositionFollowAnchorsPivotAndSizeDelta) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
      {"stretch full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
      {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {-190, -80, 380, 160}, {5, 0}},
      {"stretch x only", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {-200, -30, 400, 30}, {0, 90}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 40}, {0, 0, 50, 40}, {-190, -90}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 20}, {-60, -20, 60, 20}, {195, 95}},
      {"split anchors", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {10, 0}, {0, 0, 210, 100}, {-100, -100}},
  };
  Canvas& canvas = MakeCanvas();
  canvas.SetRenderMode(RenderMode::World);  // the parent rect is then just its sizeDelta
  GameObject& parent = CreateUiObject("Parent", &canvas.gameObject());
  parent.GetComponent<RectTransform>()->SetSizeDelta({400, 200});
  for (const LayoutCase& c : cases) {
    GameObject& go = CreateUiObject(c.what, &parent);
    auto* rt = go.GetComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rt->rect(), c.rect) << c.what;
    Vector3 lp = go.transform().localPosition();
    EXPECT_FLOAT_EQ(lp.x, c.local.x) << c.what;
    EXPECT_FLOAT_EQ(lp.y, c.local.y) << c.what;
  }
}

TEST_F(UiLayout, MovingTheTransformUpdatesAnchoredPositionAndParentResizeMovesStretchedChildren) {
  Canvas& canvas = MakeCanvas();
  canvas.SetRenderMode(RenderMode::World);
  GameObject& parent = CreateUiObject("Parent", &canvas.gameObject());
  auto* prt = parent.GetComponent<RectTransform>();
  prt->SetSizeDelta({400, 200});
  GameObject& child = CreateUiObject("Child", &parent);
  auto* rt = child.GetComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-10, -10});
  child.transform().SetLocalPosition({150, 50, 0});  // as a tween would
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-50, -50}));
  prt->SetSizeDelta({600, 200});  // the corner anchor moves 100 right
  UiSystem::Layout();
  EXPECT_FLOAT_EQ(child.transform().localPosition().x, 250);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-50, -50}));
}

// Screen 540×960 against a reference: factor = 2^lerp(log2(w/refW), log2(h/refH), match).
TEST_F(UiLayout, ScaleFactorFollowsMatchAndSetsTheRootRect) {
  struct Case {
    float match, factor;
  } cases[] = {{0, 540.f / 720}, {1, 960.f / 1920}, {0.5f, std::sqrt(540.f / 720 * 960.f / 1920)}};
  for (const Case& c : cases) {
    App::Reset();
    Canvas& canvas = MakeCanvas("Canvas", {720, 1920}, c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f) << c.match;
    auto* rt = canvas.gameObject().GetComponent<RectTransform>();
    EXPECT_NEAR(rt->rect().width, 540 / c.factor, 1e-3f) << c.match;
    EXPECT_NEAR(rt->rect().height, 960 / c.factor, 1e-3f) << c.match;
    // A full-stretch child covers the screen exactly in pixels.
    GameObject& panel = CreateUiObject("Panel", &canvas.gameObject());
    auto* prt = panel.GetComponent<RectTransform>();
    prt->SetAnchors({0, 0}, {1, 1});
    prt->SetSizeDelta({0, 0});
    UiSystem::Layout();
    Vector3 corners[4];
    prt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, 540, 1e-2f);
    EXPECT_NEAR(corners[2].y, 960, 1e-2f);
  }
}

TEST_F(UiLayout, CameraCanvasCoversItsCameraViewport) {
  Camera& cam = MakeCamera();
  cam.SetRect({0, 0.5f, 1, 0.5f});  // top half: 540×480 px
  GameObject& go = CreateUiObject("CamCanvas");
  auto& canvas = go.AddComponent<Canvas>();
  canvas.SetRenderMode(RenderMode::Camera);
  canvas.SetWorldCamera(&cam);
  canvas.SetScaleFactor(2);
  EXPECT_EQ(go.GetComponent<RectTransform>()->rect(), (Rect{-135, -120, 270, 240}));
  auto& img = MakeImage("Full", go, {0, 0}, {0, 0});
  img.rectTransform()->SetAnchors({0, 0}, {1, 1});
  std::vector<UiHit> top = EventSystem::RaycastAll({10, 950});
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].camera, &cam);
  EXPECT_TRUE(EventSystem::RaycastAll({10, 100}).empty());  // below the viewport
}

// The frame's layout pass works each parent rect out once on its way down; it must place every rect exactly
// where laying that rect out on its own (through its parent chain) does: deep stretched panels, a plain object
// in between (its children have no parent rect), a nested canvas, a world canvas under a plain object, and a
// rect moved directly, after the screen changed size.
TEST_F(UiLayout, OnePassOverTheTreePlacesEveryRectAsLayingItOutAlone) {
  struct Shape {
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  };
  const Shape shapes[] = {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {3, -7}, {-40, -60}},
                          {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-10, 90}},
                          {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {10, 0}},
                          {{1, 0}, {1, 0}, {1, 0}, {-8, 9}, {70, 33}},
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.7f}, {11, 13}, {50, 20}}};
  std::vector<GameObject*> rects;
  auto shape = [&](GameObject& go, int i) {
    const Shape& s = shapes[i % 5];
    auto* rt = go.GetComponent<RectTransform>();
    rt->SetAnchors(s.anchorMin, s.anchorMax);
    rt->SetPivot(s.pivot);
    rt->SetSizeDelta(s.sizeDelta);
    rt->SetAnchoredPosition(s.anchored);
    rects.push_back(&go);
  };
  Canvas& screen = MakeCanvas("Screen", {720, 1280}, 0.5f);
  GameObject* at = &screen.gameObject();
  for (int depth = 0; depth < 6; ++depth) {  // a chain six deep with a sibling at every level
    GameObject& side = CreateUiObject("Side", at);
    shape(side, depth + 2);
    GameObject& next = CreateUiObject("Deep", at);
    shape(next, depth);
    at = &next;
  }
  GameObject& plain = CreateObject("Plain", &at->transform());
  GameObject& underPlain = CreateUiObject("UnderPlain", &plain);
  shape(underPlain, 1);
  GameObject& nested = CreateUiObject("Nested", at);
  nested.AddComponent<Canvas>();
  shape(nested, 3);
  GameObject& inNested = CreateUiObject("InNested", &nested);
  shape(inNested, 0);
  GameObject& holder = CreateObject("WorldHolder");
  GameObject& world = CreateUiObject("World", &holder);
  world.AddComponent<Canvas>().SetRenderMode(RenderMode::World);
  world.GetComponent<RectTransform>()->SetSizeDelta({300, 200});
  GameObject& inWorld = CreateUiObject("InWorld", &world);
  shape(inWorld, 2);
  GameObject& moved = *rects[5];
  moved.transform().SetLocalPosition({17, 23, 0});  // as a tween would

  UiSystem::Layout();
  const Vector3 before0 = rects[0]->transform().localPosition();
  engine::Screen::SetSize(600, 1000);
  UiSystem::Layout();
  std::vector<Vector3> onePass;
  for (GameObject* go : rects) onePass.push_back(go->transform().localPosition());
  for (GameObject* go : rects) go->GetComponent<RectTransform>()->ApplyLayout();
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(onePass[i].x, rects[i]->transform().localPosition().x) << rects[i]->name() << " " << i;
    EXPECT_EQ(onePass[i].y, rects[i]->transform().localPosition().y) << rects[i]->name() << " " << i;
  }
  EXPECT_NE(onePass[0].x, before0.x) << "the screen change moves the stretched panels";
}

// The scaler keeps its last answer for the same viewport; a setting changed after that must still count.
TEST_F(UiLayout, AScalerSettingChangedAfterUseTakesEffect) {
  Canvas& canvas = MakeCanvas("Canvas", {1080, 1920}, 0);
  auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
  struct Step {
    const char* what;
    std::function<void()> change;
    float factor;
  } steps[] = {
      {"as made", [] {}, 0.5f},
      {"match height", [&] { scaler->SetMatchWidthOrHeight(1); }, 0.5f},
      {"reference", [&] { scaler->SetReferenceResolution({540, 1920}); }, 0.5f},
      {"match width", [&] { scaler->SetMatchWidthOrHeight(0); }, 1.f},
      {"constant", [&] { scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize); scaler->SetScaleFactor(3); }, 3.f},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_NEAR(canvas.scaleFactor(), s.factor, 1e-6f) << s.what;
    EXPECT_NEAR(canvas.gameObject().GetComponent<RectTransform>()->rect().width, 540 / s.factor, 1e-3f) << s.what;
  }
}

// The frame's layout visits only what changed since it last ran. After any mix of edits (layout values, moves
// from outside, re-parents, rects added and taken off, canvases added, screen, scaler and camera changes) it
// must leave every rect exactly, bit for bit, where walking every rect leaves it: one seeded script run both ways.
// The own-canvas, parent-rect and root-canvas lookups kept between structure changes are checked after every edit.
TEST_F(UiLayout, LayingOutOnlyWhatChangedMatchesWalkingEveryRect) {
  auto run = [this](bool incremental) {
    App::Reset();
    engine::Screen::SetSize(540, 960);
    UiSystem::SetIncrementalLayout(incremental);
    EditDice dice(20261227);
    std::vector<Ref<GameObject>> objs;
    Canvas& a = MakeCanvas("A", {1080, 1920}, 0.3f);
    GameObject& b = CreateUiObject("B");
    b.AddComponent<Canvas>().SetScaleFactor(2);
    GameObject& holder = CreateUiObject("Holder");
    GameObject& w = CreateUiObject("W", &holder);
    w.AddComponent<Canvas>().SetRenderMode(RenderMode::World);
    Camera& cam = MakeCamera();
    GameObject& c = CreateUiObject("C");
    auto& cc = c.AddComponent<Canvas>();
    cc.SetRenderMode(RenderMode::Camera);
    cc.SetWorldCamera(&cam);
    for (GameObject* g : {&a.gameObject(), &b, &holder, &w, &c}) objs.push_back(g);
    auto any = [&]() -> GameObject* {
      for (int tries = 0; tries < 8; ++tries)
        if (GameObject* g = objs[dice.pick(int(objs.size()))].get(); g && !g->isPendingDestroy()) return g;
      return nullptr;
    };
    auto make = [&] {
      GameObject* parent = any();
      GameObject& g = dice.pick(6) ? CreateUiObject("r", parent) : CreateObject("plain", parent ? &parent->transform() : nullptr);
      if (RectTransform* rt = g.GetComponent<RectTransform>()) dice.Shape(*rt);
      objs.push_back(&g);
    };
    for (int i = 0; i < 120; ++i) make();
    std::vector<uint32_t> record;
    auto bits = [&](float f) {
      uint32_t u;
      std::memcpy(&u, &f, 4);
      record.push_back(u);
    };
    const Vector2Int screens[] = {{540, 960}, {600, 1000}, {1080, 2340}, {333, 777}};
    for (int frame = 0; frame < 120; ++frame) {
      for (int e = dice.pick(10); e >= 0; --e) {
        GameObject* g = any();
        if (!g) continue;
        RectTransform* rt = g->GetComponent<RectTransform>();
        switch (dice.pick(20)) {
          case 0: if (rt) rt->SetAnchors({dice.unit(), dice.unit()}, {dice.unit(), dice.unit()}); break;
          case 1: if (rt) rt->SetPivot({dice.unit(), dice.unit()}); break;
          case 2: if (rt) rt->SetSizeDelta({dice.value(), dice.value()}); break;
          case 3: if (rt) rt->SetAnchoredPosition({dice.value(), dice.value()}); break;
          case 4: g->transform().SetLocalPosition({dice.value(), dice.value(), dice.value()}); break;  // as a tween would
          case 5: g->transform().SetPosition({dice.value(), dice.value(), 0}); break;
          case 6: if (GameObject* p = any()) g->transform().SetParent(&p->transform(), dice.pick(2) == 0); break;
          case 7: g->SetActive(!g->activeSelf()); break;
          case 8: { Vector2Int s = screens[dice.pick(4)]; engine::Screen::SetSize(s.x, s.y); } break;
          case 9: a.gameObject().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(dice.unit()); break;
          case 10: if (rt) rt->SetOffsetMin({dice.value(), dice.value()}); else g->AddComponent<RectTransform>(); break;
          case 11: if (rt) rt->SetOffsetMax({dice.value(), dice.value()}); break;
          case 12: if (dice.pick(4) == 0) engine::Destroy(*g); break;
          case 13: if (rt && dice.pick(3) == 0) engine::Destroy(*rt); break;
          case 14: if (dice.pick(5) == 0 && !g->GetComponent<Canvas>()) g->AddComponent<Canvas>(); break;
          case 15: if (rt) rt->anchoredPosition(); break;  // reading syncs a move made from outside
          case 16: make(); break;
          case 17: cam.SetRect({dice.unit() / 2, dice.unit() / 2, 0.5f, 0.5f}); break;
          case 18: if (rt) rt->ApplyLayout(); break;
          default: b.GetComponent<Canvas>()->SetScaleFactor(dice.unit() + 0.5f); break;
        }
        // The lookups kept between structure changes give what searching again gives.
        for (const Ref<GameObject>& r : objs) {
          GameObject* o = r.get();
          if (!o) continue;
          if (RectTransform* ort = o->GetComponent<RectTransform>()) {
            GameObject* p = o->parent();
            EXPECT_EQ(ort->parentRect(), p ? p->GetComponent<RectTransform>() : nullptr) << "frame " << frame;
          }
          if (Canvas* oc = o->GetComponent<Canvas>()) {
            const Canvas* root = oc;
            for (GameObject* p = o->parent(); p; p = p->parent())
              if (Canvas* pc = p->GetComponent<Canvas>()) root = pc;
            EXPECT_EQ(oc->rootCanvas(), root) << "frame " << frame;
          }
        }
        if (::testing::Test::HasFailure()) return record;
      }
      Frame();
      for (const Ref<GameObject>& r : objs) {
        GameObject* g = r.get();
        if (!g) continue;
        Vector3 lp = g->transform().localPosition();
        bits(lp.x), bits(lp.y), bits(lp.z);
        if (RectTransform* rt = g->GetComponent<RectTransform>()) {
          Vector2 ap = rt->anchoredPosition();
          bits(ap.x), bits(ap.y);
        }
      }
      record.push_back(0xFFFFFFFFu);  // frame end
    }
    if (incremental) {  // nothing changed: nothing is laid out again
      Frame();
      EXPECT_EQ(UiSystem::rectsLaidOutLastPass(), 0);
      for (const Ref<GameObject>& r : objs)
        if (GameObject* g = r.get(); g && g->GetComponent<RectTransform>() && g->parent() &&
                                     g->parent()->GetComponent<RectTransform>() && g->children().empty()) {
          g->GetComponent<RectTransform>()->SetSizeDelta({3, 4});
          Frame();
          EXPECT_LE(UiSystem::rectsLaidOutLastPass(), 1) << "a leaf resized";
          break;
        }
    }
    UiSystem::SetIncrementalLayout(true);
    return record;
  };
  const std::vector<uint32_t> onlyChanged = run(true), everything = run(false);
  ASSERT_EQ(onlyChanged.size(), everything.size());
  size_t frame = 0;
  for (size_t i = 0; i < onlyChanged.size(); ++i) {
    if (everything[i] == 0xFFFFFFFFu) ++frame;
    ASSERT_EQ(onlyChanged[i], everything[i]) << "first difference in frame " << frame << ", value " << i;
  }
}

// Setting a rect's anchors to the ones it has, skipped when the rect says that would change nothing, leaves every
// place, rect and anchored position bit for bit as setting them does, right away and after each frame's layout,
// among random edits (moves from outside, parents resized and moved, screens, re-parents, new rects).
TEST_F(UiLayout, AnchorsSetAgainAreSkippedOnlyWhenThatChangesNothing) {
  int skipped = 0, set = 0;
  auto run = [&](bool guarded) {
    App::Reset();
    engine::Screen::SetSize(540, 960);
    EditDice dice(1227);
    std::vector<Ref<GameObject>> objs;
    Canvas& a = MakeCanvas("A", {1080, 1920}, 0.3f);
    GameObject& w = CreateUiObject("W");
    w.AddComponent<Canvas>().SetRenderMode(RenderMode::World);
    objs.push_back(&a.gameObject());
    objs.push_back(&w);
    auto make = [&] {
      GameObject& g = CreateUiObject("r", objs[dice.pick(int(objs.size()))].get());
      dice.Shape(*g.GetComponent<RectTransform>());
      if (dice.pick(4) == 0) g.AddComponent<Canvas>();
      objs.push_back(&g);
    };
    for (int i = 0; i < 40; ++i) make();
    std::vector<uint32_t> record;
    auto bits = [&](float f) {
      uint32_t u;
      std::memcpy(&u, &f, 4);
      record.push_back(u);
    };
    auto snapshot = [&] {
      for (const Ref<GameObject>& r : objs) {
        GameObject* g = r.get();
        Vector3 lp = g->transform().localPosition();
        bits(lp.x), bits(lp.y), bits(lp.z);
        RectTransform* rt = g->GetComponent<RectTransform>();
        Rect own = rt->rect();
        bits(own.x), bits(own.y), bits(own.width), bits(own.height);
        Vector2 ap = rt->anchoredPosition();
        bits(ap.x), bits(ap.y);
      }
    };
    const Vector2Int screens[] = {{540, 960}, {600, 1000}};
    for (int frame = 0; frame < 150; ++frame) {
      for (int e = dice.pick(4) - 1; e >= 0; --e) {
        GameObject* g = objs[dice.pick(int(objs.size()))].get();
        RectTransform* rt = g->GetComponent<RectTransform>();
        switch (dice.pick(8)) {
          case 0: rt->SetSizeDelta({dice.value(), dice.value()}); break;
          case 1: rt->SetAnchoredPosition({dice.value(), dice.value()}); break;
          case 2: g->transform().SetLocalPosition({dice.value(), dice.value(), dice.value()}); break;  // as a tween would
          case 3: { Vector2Int sz = screens[dice.pick(2)]; engine::Screen::SetSize(sz.x, sz.y); } break;
          case 4: if (g != &a.gameObject() && g != &w) g->transform().SetParent(&objs[dice.pick(int(objs.size()))]->transform(), false); break;
          case 5: rt->SetAnchors({dice.unit(), dice.unit()}, {dice.unit(), dice.unit()}); break;
          case 6: if (objs.size() < 60) make(); break;
          default: rt->SetPivot({dice.unit(), dice.unit()}); break;
        }
      }
      for (const Ref<GameObject>& r : objs) {
        if (dice.pick(3) != 0) continue;
        RectTransform* rt = r->GetComponent<RectTransform>();
        const Vector2 min = rt->anchorMin(), max = rt->anchorMax();
        if (guarded && rt->AnchorsAlreadySettled(min, max)) {
          ++skipped;
          continue;
        }
        if (guarded) ++set;
        rt->SetAnchorMin(min);
        rt->SetAnchorMax(max);
      }
      snapshot();
      Frame();
      snapshot();
    }
    return record;
  };
  const std::vector<uint32_t> plain = run(false), guarded = run(true);
  ASSERT_EQ(plain.size(), guarded.size());
  for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], guarded[i]) << "first difference at value " << i;
  EXPECT_GT(skipped, 500);  // the steady ones are skipped...
  EXPECT_GT(set, 100);      // ...and the ones that would change are still set
}

// A panel taken out of its canvas, edited there (where no layout runs) and put back: everything under it is laid
// out again, though the panel's own rect came back as it was.
TEST_F(UiLayout, APanelPutBackUnderACanvasHasItsWholeSubtreeLaidOutAgain) {
  Canvas& canvas = MakeCanvas();
  GameObject& panel = CreateUiObject("Panel", &canvas.gameObject());
  auto* prt = panel.GetComponent<RectTransform>();
  prt->SetSizeDelta({200, 100});
  GameObject& child = CreateUiObject("Child", &panel);
  auto* crt = child.GetComponent<RectTransform>();
  crt->SetAnchors({1, 1}, {1, 1});
  Frame();
  GameObject& outside = CreateObject("Outside");
  panel.transform().SetParent(&outside.transform(), false);
  prt->SetSizeDelta({400, 100});
  crt->SetAnchoredPosition({-10, -10});  // placed against the wide panel
  Frame();
  prt->SetSizeDelta({200, 100});
  panel.transform().SetParent(&canvas.gameObject().transform(), false);
  Frame();
  EXPECT_EQ(child.transform().localPosition().x, 100 - 10);
  EXPECT_EQ(child.transform().localPosition().y, 50 - 10);
}
