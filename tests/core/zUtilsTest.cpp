/*
 * Checks the conversions between world or local positions and normalised positions on a sprite,
 * the snap of a child onto its parent sprite's pixel grid, and the test for a pointer over a UI
 * element. The geometry tests put a sprite of chosen size, pivot and pixels per unit on a renderer
 * at a known position and compare the results with numbers worked out by hand. The pointer test
 * installs input, rendering and UI itself, then runs a frame after each queued pointer event
 * before it asks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CoreFixture.h"
#include "core/zUtils.h"
#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using engine::Rect;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {

// Far below the smallest half-pixel shift checked here (0.025), so float rounding passes but a
// missed half pixel does not.
constexpr float kEps = 1e-4f;

std::shared_ptr<const Sprite> MakeSprite(float w, float h, Vector2 pivotPx, float ppu) {
  return std::make_shared<Sprite>("Test", nullptr, Rect{0, 0, w, h}, pivotPx, ppu);
}

class ZUtilsTest : public CoreTest {
 protected:
  // A null sprite is allowed and gives a renderer without one, which the no-sprite cases rely on.
  SpriteRenderer& MakeRenderer(std::shared_ptr<const Sprite> spr, Vector3 at) {
    auto& go = engine::CreateObject("Parent");
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(spr));
    return r;
  }
};

TEST_F(ZUtilsTest, PointOnThePivotGivesThePivotAndAlignsToItsPixelCentre) {
  SpriteRenderer& r = MakeRenderer(MakeSprite(10, 20, {5, 10}, 100), {1, 2, 0});
  Vector2 n = zUtils::zNormlizedPivot(*r.sprite());
  EXPECT_NEAR(n.x, 0.5f, kEps);
  EXPECT_NEAR(n.y, 0.5f, kEps);
  Vector2 p = zUtils::zWorldPositionToPivot(r, {1, 2, 0}, false);
  EXPECT_NEAR(p.x, 0.5f, kEps);
  EXPECT_NEAR(p.y, 0.5f, kEps);
  p = zUtils::zWorldPositionToPivot(r, {1, 2, 0}, true);
  EXPECT_NEAR(p.x, 0.55f, kEps);   // (5 + 0.5) / 10
  EXPECT_NEAR(p.y, 0.525f, kEps);  // (10 + 0.5) / 20
}

TEST_F(ZUtilsTest, PixelAlignTruncatesTowardZero) {
  // 10 px wide, pivot at the corner, 100 px a unit: local x maps to normalised x * 10.
  SpriteRenderer& r = MakeRenderer(MakeSprite(10, 10, {0, 0}, 100), {0, 0, 0});
  struct Case {
    float normalised, snapped;
  };
  // The pixel index is truncated and half a pixel is added on the side of the sign: -0.26 is -2.6
  // px, cut to -2, then -2.5 px gives -0.25. Zero counts as positive. Values past the edge are not
  // clamped, so 1.3 becomes 1.35.
  const Case cases[] = {{-0.26f, -0.25f}, {0.26f, 0.25f}, {0.0f, 0.05f}, {-0.01f, -0.05f}, {0.99f, 0.95f}, {1.3f, 1.35f}};
  for (const auto& c : cases) {
    Vector2 p = zUtils::zWorldPositionToPivot(r, {c.normalised / 10, 0, 0}, true);
    EXPECT_NEAR(p.x, c.snapped, kEps) << c.normalised;
  }
}

TEST_F(ZUtilsTest, PivotToPositionAndNoSprite) {
  SpriteRenderer& r = MakeRenderer(MakeSprite(10, 20, {5, 10}, 100), {1, 2, 0});
  // Distance from the pivot in pixels over pixels per unit: x (0.75 - 0.5) * 10 / 100 = 0.025, y
  // (0.25 - 0.5) * 20 / 100 = -0.05.
  Vector3 local = zUtils::zPivotToLocalPosition(r, {0.75f, 0.25f});
  EXPECT_NEAR(local.x, 0.025f, kEps);
  EXPECT_NEAR(local.y, -0.05f, kEps);
  Vector3 world = zUtils::zPivotToWorldPosition(r, {0.75f, 0.25f});
  EXPECT_NEAR(world.x, 1.025f, kEps);
  EXPECT_NEAR(world.y, 1.95f, kEps);
  // And back again.
  Vector2 p = zUtils::zWorldPositionToPivot(r, world, false);
  EXPECT_NEAR(p.x, 0.75f, kEps);
  EXPECT_NEAR(p.y, 0.25f, kEps);

  // Without a sprite the results are plain zeros, not the renderer's own position of 3, 3.
  SpriteRenderer& none = MakeRenderer(nullptr, {3, 3, 0});
  Vector2 zero2 = zUtils::zWorldPositionToPivot(none, {3, 3, 0}, true);
  Vector3 zero3 = zUtils::zPivotToLocalPosition(none, {0.5f, 0.5f});
  EXPECT_EQ(zero2.x, 0);
  EXPECT_EQ(zero2.y, 0);
  EXPECT_EQ(zero3.x, 0);
  EXPECT_EQ(zero3.y, 0);
  EXPECT_EQ(zero3.z, 0);
}

TEST_F(ZUtilsTest, SnapMovesOntoTheParentPixelCentre) {
  for (bool zkeep : {true, false}) {
    SCOPED_TRACE(zkeep);
    // 10 px a unit: a pixel is 0.1 units; the parent sits at z 3.
    SpriteRenderer& r = MakeRenderer(MakeSprite(10, 10, {0, 0}, 10), {1, 2, 3});
    auto& child = engine::CreateObject("Child", &r.transform());
    child.transform().SetPosition({1.234f, 2.987f, 7});
    // From the parent, x is 0.234 units or 2.34 px, so pixel 2 with its centre at 2.5 px, which is
    // 1.25. Likewise y is 9.87 px, centre 9.5 px, which is 2.95.
    zUtils::zSnapToParentPixelCenter(child.transform(), zkeep);
    Vector3 at = child.transform().position();
    EXPECT_NEAR(at.x, 1.25f, kEps);
    EXPECT_NEAR(at.y, 2.95f, kEps);
    EXPECT_NEAR(at.z, zkeep ? 7.f : 3.f, kEps);
  }
}

TEST_F(ZUtilsTest, SnapLeavesTheObjectWithoutAParentSprite) {
  auto& lone = engine::CreateObject("Lone");
  auto& bare = engine::CreateObject("BareParent");
  auto& underBare = engine::CreateObject("UnderBare", &bare.transform());
  SpriteRenderer& empty = MakeRenderer(nullptr, {0, 0, 0});
  auto& underEmpty = engine::CreateObject("UnderEmpty", &empty.transform());
  for (engine::GameObject* go : {&lone, &underBare, &underEmpty}) {
    go->transform().SetPosition({0.123f, 0.456f, 1});
    // Passing false would pull z to the parent's on a snap, so z staying at 1 also shows that
    // nothing moved.
    zUtils::zSnapToParentPixelCenter(go->transform(), false);
    Vector3 at = go->transform().position();
    EXPECT_NEAR(at.x, 0.123f, kEps) << go->name();
    EXPECT_NEAR(at.y, 0.456f, kEps) << go->name();
    EXPECT_NEAR(at.z, 1.f, kEps) << go->name();
  }
}

TEST_F(ZUtilsTest, PointerOverUiOnlyWhereAnElementIsHit) {
  engine::Backend::SetCurrent(nullptr);
  engine::Input::Reset();
  engine::InputSystem::Install();
  engine::RenderSystem::Install();
  engine::UiSystem::Install();
  engine::EventSystem::Reset();
  engine::Screen::SetSize(540, 960);
  auto& canvasGo = engine::CreateUiObject("Canvas");
  canvasGo.AddComponent<engine::Canvas>();
  auto& panel = engine::CreateUiObject("Panel", &canvasGo);
  panel.GetComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
  panel.AddComponent<engine::ui::Image>();

  auto pointAt = [](Vector2 p) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::PointerMove;
    e.position = p;
    engine::Input::Queue(e);
    engine::App::RunFrame();
  };
  // The middle of the 540 x 960 screen, where the panel is hit. The second point is still on the
  // screen but off the panel, so the canvas alone does not count.
  pointAt({270, 480});
  EXPECT_TRUE(zUtils::IsPointerOverUIObject());
  pointAt({10, 10});
  EXPECT_FALSE(zUtils::IsPointerOverUIObject());

  engine::Input::Reset();
  engine::EventSystem::Reset();
}

}  // namespace
