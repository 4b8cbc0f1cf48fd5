#include <cmath>

#include "UiFixture.h"

using namespace engine;

namespace {
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect rect;          // expected rect(), own space
  Vector2 local;      // expected local position, parent space (parent 400×200, pivot centre)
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

// The layout phase hands each rect its parent's size on the way down; a rect laid out on its own measures the
// chain again from the canvas. Both must put every rect in exactly the same place, in deep trees too.
TEST_F(UiLayout, TheLayoutWalkPlacesEveryRectAsItsOwnLayoutDoes) {
  Canvas& canvas = MakeCanvas("Canvas", {720, 1280}, 0.3f);
  struct Level {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  } levels[] = {
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {3, -7}},
      {{0.1f, 0.2f}, {0.9f, 0.7f}, {0.2f, 0.8f}, {12, 30}, {-5, 11}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 90}, {0, -13}},
      {{0.33f, 0}, {0.66f, 1}, {0, 0}, {7, -3}, {1.5f, 2.25f}},
      {{1, 0}, {1, 0}, {1, 0}, {50, 40}, {-9, 9}},
  };
  std::vector<RectTransform*> rects;
  GameObject* parent = &canvas.gameObject();
  for (const Level& l : levels) {
    GameObject& go = CreateUiObject("Level" + std::to_string(rects.size()), parent);
    auto* rt = go.GetComponent<RectTransform>();
    rt->SetAnchors(l.anchorMin, l.anchorMax);
    rt->SetPivot(l.pivot);
    rt->SetSizeDelta(l.sizeDelta);
    rt->SetAnchoredPosition(l.anchored);
    rects.push_back(rt);
    parent = &go;
  }
  // A plain object in the chain: the rect under it has no parent rect.
  GameObject& plain = CreateObject("Plain", &parent->transform());
  GameObject& orphan = CreateUiObject("Orphan", &plain);
  orphan.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  rects.push_back(orphan.GetComponent<RectTransform>());

  rects[1]->transform().SetLocalPosition({20, 30, 0});  // as a tween would
  rects[3]->transform().SetLocalPosition({-4, 8, 0});
  App::RunFrame();
  std::vector<Vector3> walked;
  for (RectTransform* rt : rects) walked.push_back(rt->transform().localPosition());
  for (RectTransform* rt : rects) rt->ApplyLayout();
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(rects[i]->transform().localPosition(), walked[i]) << i;
  }
  EXPECT_EQ(orphan.transform().localPosition(), Vector3{});  // no parent rect: at the anchors of nothing

  // A bigger screen (the scale factor changes with it): walked and single layouts still agree.
  Screen::SetSize(1080, 1920);
  App::RunFrame();
  walked.clear();
  for (RectTransform* rt : rects) walked.push_back(rt->transform().localPosition());
  for (RectTransform* rt : rects) rt->ApplyLayout();
  for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i]->transform().localPosition(), walked[i]) << i;
  EXPECT_NEAR(canvas.scaleFactor(), std::pow(2.f, std::log2(1080.f / 720) * 0.7f + std::log2(1920.f / 1280) * 0.3f), 1e-5f);
  canvas.gameObject().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);  // same screen, new setting
  EXPECT_NEAR(canvas.scaleFactor(), 1920.f / 1280, 1e-5f);
}
