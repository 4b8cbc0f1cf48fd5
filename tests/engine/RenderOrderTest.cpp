/*
 * Runs single frames and checks what was drawn in two ways: the recorded draw list gives order,
 * clipping and bounds, and SdlPainter turns the same list into an image for pixel checks. A
 * changed property shows only after another App::RunFrame, because DrawList::last() describes the
 * last frame. In the draw list and the image y grows downwards, while the camera's screen points
 * have y growing upwards.
 */
#include <algorithm>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

namespace {
std::vector<std::string> Names(const DrawList& l) {
  std::vector<std::string> n;
  for (const auto& it : l.items) n.push_back(it.name);
  return n;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb At(const Image& img, int x, int y) {
  const uint8_t* p = img.pixel(x, y);
  // Snaps each channel to 0 or 255, so colours can be compared with == despite small rounding
  // differences. This suits only colours whose channels are fully on or off.
  return {p[0] > 127 ? 255 : 0, p[1] > 127 ? 255 : 0, p[2] > 127 ? 255 : 0};
}
}  // namespace

TEST_F(RenderFixture, SortsByLayerThenOrderThenFartherZThenCreation) {
  Renderer::SetSortingLayers({"Back", "Default", "Front"});
  MakeCamera();
  // The layer outranks the order: -100 in Front is still drawn last, and 1000 in Back is drawn
  // first.
  MakeSprite("front-layer", {0, 0, 0}, Color::white(), -100).SetSortingLayerName("Front");
  MakeSprite("order5", {0, 0, 0}, Color::white(), 5);
  MakeSprite("order1-near", {0, 0, -1}, Color::white(), 1);
  // Farther means a larger z, so z 3 is drawn before z -1. The two sprites at z 3 tie and stay in
  // creation order.
  MakeSprite("order1-far", {0, 0, 3}, Color::white(), 1);
  MakeSprite("order1-far-newer", {0, 0, 3}, Color::white(), 1);
  MakeSprite("back-layer", {0, 0, 0}, Color::white(), 1000).SetSortingLayerName("Back");
  // z never culls: in front of and behind the camera alike.
  MakeSprite("behind-camera", {0, 0, -50}, Color::white(), 0);
  App::RunFrame();
  EXPECT_EQ(Names(DrawList::last()), (std::vector<std::string>{"back-layer", "behind-camera", "order1-far",
                                                               "order1-far-newer", "order1-near", "order5",
                                                               "front-layer"}));
  // The layer list is static, so it is set back for the tests that follow.
  Renderer::SetSortingLayers({"Default"});
}

TEST_F(RenderFixture, HigherOrderDrawsOnTopInTheImage) {
  MakeCamera();
  auto& red = MakeSprite("red", {0, 0, 0}, Color::red(), 2);
  // Blue covers window x 270 to 345 and red 232.5 to 307.5, so x = 330 shows only blue and x = 250
  // only red.
  auto& blue = MakeSprite("blue", {0.5f, 0, 0}, Color::blue(), 1);
  App::RunFrame();
  auto img = SdlPainter::PaintOffscreen(DrawList::last());
  ASSERT_TRUE(img);
  // Overlap is x in [0, 0.5] units: window x 270..307 at y 480.
  EXPECT_EQ(At(*img, 290, 480), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(*img, 330, 480), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(*img, 250, 480), (Rgb{255, 0, 0}));
  red.SetSortingOrder(0);
  App::RunFrame();
  img = SdlPainter::PaintOffscreen(DrawList::last());
  EXPECT_EQ(At(*img, 290, 480), (Rgb{0, 0, 255}));
  (void)blue;
}

TEST_F(RenderFixture, MaskInteractionClipsToTheMaskWindow) {
  MakeCamera();
  GameObject& maskGo = CreateObject("mask");
  maskGo.transform().SetPosition({0.5f, 0.5f, 0});
  maskGo.AddComponent<SpriteMask>().SetSize({1, 1});  // world x, y in [0, 1]: window x 270..345, y 405..480
  auto& inside = MakeSprite("inside", {0, 0, 0}, Color::green(), 1);
  inside.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
  // Both sprites cover the same square, so a pixel in it shows which of the two the mask let
  // through.
  auto& outside = MakeSprite("outside", {0, 0, 0}, Color::red(), 0);
  outside.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
  MakeSprite("plain", {3, 3, 0}, Color::blue(), 0);
  App::RunFrame();
  const DrawList& l = DrawList::last();

  const DrawItem* in = l.Find("inside");
  ASSERT_TRUE(in);
  EXPECT_TRUE(in->clipped);
  // The sprite reaches from -0.5 to 0.5 and the mask from 0 to 1, so 0 to 0.5 remains on both
  // axes: x from 270 to 270 + 37.5, y from 480 - 37.5 to 480.
  Rect b = in->bounds();
  EXPECT_NEAR(b.xMin(), 270, 0.01);
  EXPECT_NEAR(b.xMax(), 307.5, 0.01);
  EXPECT_NEAR(b.yMin(), 442.5, 0.01);
  EXPECT_NEAR(b.yMax(), 480, 0.01);
  const DrawItem* out = l.Find("outside");
  ASSERT_TRUE(out);
  EXPECT_NEAR(out->bounds().width, 75, 0.01);  // the rest of the square is still there
  EXPECT_FALSE(l.Find("plain")->clipped);

  auto img = SdlPainter::PaintOffscreen(l);
  ASSERT_TRUE(img);
  EXPECT_EQ(At(*img, 290, 460), (Rgb{0, 255, 0}));  // in the mask: the inside sprite
  EXPECT_EQ(At(*img, 250, 500), (Rgb{255, 0, 0}));  // out of it: the outside sprite
  EXPECT_EQ(At(*img, 320, 430), (Rgb{0, 0, 0}));    // mask with neither sprite there

  // Switching off the mask's object hides every VisibleInsideMask sprite.
  maskGo.SetActive(false);
  App::RunFrame();
  EXPECT_EQ(DrawList::last().Find("inside"), nullptr);
  // With no active mask the outside sprite is still drawn, at its full width.
  EXPECT_NEAR(DrawList::last().Find("outside")->bounds().width, 75, 0.01);
}

TEST_F(RenderFixture, CameraScreenWorldRoundTrip) {
  Camera& cam = MakeCamera();
  auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-3f; };
  // Screen z is the distance in front of the camera: 0 - (-10) = 10 and 5 - (-10) = 15. The point
  // (3.6, 6.4) is the top right corner, 270 px and 480 px from the centre.
  EXPECT_TRUE(near(cam.WorldToScreenPoint({0, 0, 0}), {270, 480, 10}));
  EXPECT_TRUE(near(cam.WorldToScreenPoint({3.6f, 6.4f, 5}), {540, 960, 15}));
  struct Case {
    Vector3 camPos;
    float size;
    Rect rect;
  };
  // The cases vary position, zoom and viewport. In the second the camera stands at z 0, so the
  // test point at z -3 lies behind it and must still convert back.
  const Case cases[] = {{{0, 0, -10}, 6.4f, {0, 0, 1, 1}}, {{2.5f, -1.25f, 0}, 3, {0, 0, 1, 1}},
                        {{-7, 4, -10}, 10, {0.25f, 0.5f, 0.5f, 0.5f}}};
  for (const Case& c : cases) {
    cam.transform().SetPosition(c.camPos);
    cam.SetOrthographicSize(c.size);
    cam.SetRect(c.rect);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1.3f, -2.7f, 4}, Vector3{-9, 9, -3}}) {
      Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-4f);
      EXPECT_NEAR(back.y, p.y, 1e-4f);
      EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
  }
  EXPECT_EQ(Camera::main(), &cam);
}

TEST_F(RenderFixture, MissingSpriteDrawsMagenta) {
  MakeCamera();
  GameObject& go = CreateObject("ghost");
  // No sprite exists under this path. The renderer still draws something in its place, which makes
  // the missing picture visible on screen.
  go.AddComponent<SpriteRenderer>().SetSprite(Sprite::Load("No/Such/Sprite"));
  App::RunFrame();
  auto img = SdlPainter::PaintOffscreen(DrawList::last());
  ASSERT_TRUE(img);
  EXPECT_EQ(At(*img, 250, 475), (Rgb{255, 0, 255}));
}

TEST_F(RenderFixture, FlipMirrorsThePictureAboutThePivot) {
  MakeCamera();
  auto img = std::make_shared<Image>(2, 1);  // left red, right blue
  img->pixel(0, 0)[0] = 255, img->pixel(0, 0)[3] = 255;
  img->pixel(1, 0)[2] = 255, img->pixel(1, 0)[3] = 255;
  // 2 px at 2 px a unit make one unit, window x 232.5 to 307.5, with the colours meeting at 270.
  // The samples at 245 and 295 fall well inside the two halves.
  auto sprite = Sprite::FromImage("halves", img, 2);  // one unit wide
  GameObject& go = CreateObject("halves");
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.SetSprite(sprite);
  auto paint = [] {
    App::RunFrame();
    return SdlPainter::PaintOffscreen(DrawList::last());
  };
  auto plain = paint();
  EXPECT_EQ(At(*plain, 245, 480), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(*plain, 295, 480), (Rgb{0, 0, 255}));
  sr.SetFlipX(true);
  auto flipped = paint();
  EXPECT_EQ(At(*flipped, 245, 480), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(*flipped, 295, 480), (Rgb{255, 0, 0}));
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndClipToTheirViewport) {
  Camera& top = MakeCamera("Top");
  top.SetDepth(5);
  // The viewport's y is measured from the bottom, so 0.5 to 1 is the upper half. In the draw list
  // that becomes y 0 to 480, as the bounds below show.
  top.SetRect({0, 0.5f, 1, 0.5f});  // upper half of the window
  // MakeCamera tags both cameras; clearing this one leaves Base as the only main camera.
  top.gameObject().SetTag("Untagged");
  top.SetCullingMask(1u << 3);
  Camera& base = MakeCamera("Base");
  GameObject& overlay = CreateObject("overlay");
  overlay.SetLayer(3);
  overlay.AddComponent<SpriteRenderer>().SetSprite(White());
  // 20 units at 75 px are 1500 px, against a window of 540 by 960, so the bounds checked below
  // come from clipping.
  overlay.transform().SetLocalScale({20, 20, 1});  // larger than either view
  MakeSprite("world", {0, 0, 0}, Color::white());
  App::RunFrame();
  const DrawList& l = DrawList::last();
  // Top was created first but is drawn second, because the lower depth goes first.
  EXPECT_EQ(l.cameras, (std::vector<std::string>{"Base", "Top"}));
  // The top camera sees layer 3 only; the base camera sees everything.
  ASSERT_EQ(l.FindAll("world").size(), 1u);
  ASSERT_EQ(l.FindAll("overlay").size(), 2u);
  // The overlay is drawn once for each camera in drawing order, so index 1 is the one from Top.
  const DrawItem* inTop = l.FindAll("overlay")[1];
  EXPECT_EQ(inTop->camera, 1);
  EXPECT_TRUE(inTop->clipped);
  Rect b = inTop->bounds();
  EXPECT_NEAR(b.xMin(), 0, 1e-3);
  EXPECT_NEAR(b.yMin(), 0, 1e-3);
  EXPECT_NEAR(b.xMax(), 540, 1e-3);
  EXPECT_NEAR(b.yMax(), 480, 1e-3);
  EXPECT_EQ(Camera::main(), &base);  // the tagged one
}

TEST_F(RenderFixture, SharedMaterialOffsetScrollsAndWraps) {
  MakeCamera();
  auto img = std::make_shared<Image>(4, 1);  // red, red, blue, blue
  for (int x = 0; x < 4; ++x) {
    uint8_t* p = img->pixel(x, 0);
    p[x < 2 ? 0 : 2] = 255;
    p[3] = 255;
  }
  // 4 px at 4 px a unit make one unit, so each texel is 18.75 px wide in the window.
  auto sprite = Sprite::FromImage("halves", img, 4);
  auto shared = Material::Shared("Scroll");
  SpriteRenderer* r[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& go = CreateObject(i ? "second" : "first");
    go.transform().SetPosition({i * 2.f, 0, 0});
    r[i] = &go.AddComponent<SpriteRenderer>();
    r[i]->SetSprite(sprite);
    r[i]->SetSharedMaterial(shared);
  }
  // A quarter turn of scroll: the picture moves left by a quarter and wraps round.
  shared->SetTextureOffset("_MainTex", {0.25f, 0});
  App::RunFrame();
  auto image = SdlPainter::PaintOffscreen(DrawList::last());
  ASSERT_TRUE(image);
  // The first sprite spans window x 232.5..307.5: quarters at 242, 261, 280, 298.
  EXPECT_EQ(At(*image, 242, 480), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(*image, 261, 480), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(*image, 280, 480), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(*image, 298, 480), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(*image, 298 + 150, 480), (Rgb{255, 0, 0}));  // the second shares it
  // An own copy stops following the shared material; the other renderer still does.
  r[1]->material().SetTextureOffset("_MainTex", {0, 0});
  shared->SetFloat("_Glow", 2);
  EXPECT_EQ(r[0]->drawMaterial().GetFloat("_Glow"), 2);
  EXPECT_EQ(r[1]->drawMaterial().GetFloat("_Glow"), 0);
  App::RunFrame();
  image = SdlPainter::PaintOffscreen(DrawList::last());
  EXPECT_EQ(At(*image, 242 + 150, 480), (Rgb{255, 0, 0}));
  // Unscrolled, the last quarter of the second sprite is blue again, while in the first it is
  // still the red that wrapped round.
  EXPECT_EQ(At(*image, 298 + 150, 480), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(*image, 298, 480), (Rgb{255, 0, 0}));
}
