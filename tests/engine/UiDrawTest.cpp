/*
 * Lays out canvases, runs frames and checks what comes out, mostly as draw items and in two tests
 * also as painted pixels. A test builds its objects, runs a frame so that layout and drawing
 * happen, then looks items up by object name in the last draw list, where a later item covers an
 * earlier one. The window is 540 × 960 px and a canvas unit is half a pixel, so expected bounds
 * are sizes in units times 0.5 around the centre (270, 480). Ads, language, resource folder and
 * current backend are global, so tests that change them set them back.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/TextRaster.h"
#include "engine/io/Paths.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Localization.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
class UiDraw : public UiFixture {
 protected:
  // Image "Panel" (red, 400×200 units = px 170..370 × 430..530 in window y-down) with a white label on it.
  Text& PanelWithLabel(Canvas& canvas) {
    auto& panel = MakeImage("Panel", canvas.gameObject(), {0, 0}, {400, 200}, Color::red());
    GameObject& label = CreateUiObject("Label", &panel.gameObject());
    auto* rt = label.GetComponent<RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the label over the whole panel,
    // so middle alignment centres the text on it.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto& text = label.AddComponent<Text>();
    text.SetText("Play");
    text.SetFontSize(60);
    text.SetAlignment(TextAnchor::MiddleCenter);
    return text;
  }
  static Rect Bounds(const DrawItem* d) { return d ? d->bounds() : Rect{}; }
};

// Compares red, green and blue, each less than 12 apart, and ignores alpha, so small rounding
// differences between painters still match.
bool Near(const uint8_t* p, int r, int g, int b) {
  return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
}
}  // namespace

TEST_F(UiDraw, CanvasImageAndTextReachTheDrawListInOrder) {
  MakeCamera();
  MakeSprite("Board", {0, 0, 0}, Color::blue(), 1500);
  Canvas& canvas = MakeCanvas();
  Text& text = PanelWithLabel(canvas);
  text.gameObject().AddComponent<Outline>().SetEffectDistance({2, -2});
  Frame();
  const DrawList& list = DrawList::last();
  const DrawItem* panel = list.Find("Panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->image);  // no sprite: a plain rectangle
  // -1 stands for an overlay that goes through no camera; the world canvas below expects camera 0
  // instead.
  EXPECT_EQ(panel->camera, -1);
  Rect pb = panel->bounds();
  EXPECT_NEAR(pb.x, 170, 0.01f);
  EXPECT_NEAR(pb.y, 430, 0.01f);
  EXPECT_NEAR(pb.width, 200, 0.01f);
  EXPECT_NEAR(pb.height, 100, 0.01f);
  // The overlay draws over the sprites whatever their order; the label over its panel, its outline behind it.
  EXPECT_LT(list.IndexOf("Board"), list.IndexOf("Panel"));
  std::vector<const DrawItem*> label = list.FindAll("Label");
  // The outline adds four copies that are painted before the text itself, so the first item is an
  // outline copy and the last one the label.
  ASSERT_EQ(label.size(), 5u);
  EXPECT_LT(list.IndexOf("Panel"), list.IndexOf("Label"));
  EXPECT_EQ(label.back()->text, "Play");
  EXPECT_EQ(label.back()->vertices[0].color, Color::white());
  EXPECT_EQ(label.front()->vertices[0].color, (Color{0, 0, 0, 0.5f}));
  // Rasterised at its drawn size (60 units × 0.5 = 30 px) and centred on the panel.
  Rect lb = label.back()->bounds();
  EXPECT_NEAR(lb.center().x, 270, 1);
  EXPECT_NEAR(lb.center().y, 480, 1);
  EXPECT_GT(lb.height, 25);
  EXPECT_LT(lb.height, 45);
}

TEST_F(UiDraw, CanvasGroupAlphaMultipliesTheSubtreeAndMasksClip) {
  Canvas& canvas = MakeCanvas();
  // Group alphas multiply down the tree, while an image's own alpha stays with that image: Outer
  // 0.8 × 0.5 = 0.4, Inner 0.5 × 0.5 × 0.5 = 0.125, Wide 1 × 0.5 × 0.5 = 0.25.
  auto& outer = MakeImage("Outer", canvas.gameObject(), {0, 0}, {400, 400}, {1, 1, 1, 0.8f});
  outer.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  auto& inner = MakeImage("Inner", outer.gameObject(), {0, 0}, {200, 200}, {1, 1, 1, 0.5f});
  inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  auto& mask = MakeImage("Mask", inner.gameObject(), {0, 0}, {100, 100});
  mask.gameObject().AddComponent<RectMask>();
  MakeImage("Wide", mask.gameObject(), {0, 0}, {1000, 20});
  Frame();
  const DrawList& list = DrawList::last();
  EXPECT_FLOAT_EQ(list.Find("Outer")->vertices[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(list.Find("Inner")->vertices[0].color.a, 0.125f);
  EXPECT_FLOAT_EQ(list.Find("Wide")->vertices[0].color.a, 0.25f);
  const DrawItem* wide = list.Find("Wide");
  EXPECT_TRUE(wide->clipped);
  EXPECT_NEAR(wide->bounds().width, 50, 0.01f);  // cut to the mask's 100 units
  EXPECT_NEAR(wide->bounds().height, 10, 0.01f);
}

TEST_F(UiDraw, FillAmountIsClampedAndCutsTheRect) {
  Canvas& canvas = MakeCanvas();
  auto& bar = MakeImage("Bar", canvas.gameObject(), {0, 0}, {400, 100});
  bar.SetFillMethod(ui::Image::FillMethod::Horizontal);
  struct Case {
    // The full bar is 200 px wide, so 0.25 leaves 50. 1.7 is stored as 1 and -2 as 0; an empty bar
    // may leave no item at all, which counts as width 0.
    float set, stored, width;
  } cases[] = {{0.25f, 0.25f, 50}, {1.7f, 1, 200}, {-2, 0, 0}};
  for (const Case& c : cases) {
    bar.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.stored);
    Frame();
    const DrawItem* d = DrawList::last().Find("Bar");
    EXPECT_NEAR(d ? d->bounds().width : 0, c.width, 0.01f) << c.set;
    if (d) {
      // The left edge stays put: the fill is cut from the right.
      EXPECT_NEAR(d->bounds().x, 170, 0.01f);
    }
  }
  bar.SetFillMethod(ui::Image::FillMethod::Radial360);
  bar.SetFillAmount(0.5f);
  bar.SetFillOrigin(2);  // top, clockwise: the right half
  Frame();
  // The bounds follow the part that is kept, from the centre at 270 to the right edge at 370.
  Rect half = DrawList::last().Find("Bar")->bounds();
  EXPECT_NEAR(half.x, 270, 0.01f);
  EXPECT_NEAR(half.width, 100, 0.01f);
}

TEST_F(UiDraw, BestFitTakesTheLargestSizeThatFits) {
  Canvas& canvas = MakeCanvas();
  GameObject& go = CreateUiObject("Fit", &canvas.gameObject());
  go.GetComponent<RectTransform>()->SetSizeDelta({300, 80});
  auto& text = go.AddComponent<Text>();
  text.SetText("Level Complete");
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMinSize(10);
  text.SetResizeTextMaxSize(200);
  int size = text.resolvedFontSize();
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 200);
  // Measures at a whole pixel size and turns the result back into units. At scale 0.5 the sizes 27
  // and 28 both measure at 14 px, so checking size and size + 1 pins the last size that fits, not
  // just one that does.
  auto fits = [&](int s) {
    float h = 0, w = 0;
    for (const std::string& line : text.Lines(s)) {
      Vector2 m = TextRaster::Measure(line, "", int(std::lround(s * canvas.scaleFactor()))) / canvas.scaleFactor();
      w = std::max(w, m.x);
      h += m.y;
    }
    return w <= 300.01f && h <= 80.01f;
  };
  EXPECT_TRUE(fits(size));
  EXPECT_FALSE(fits(size + 1));
}

TEST_F(UiDraw, LocalizedTextFollowsTheLanguage) {
  testsupport::TempDir dir;
  std::string oldRes = Paths::resDir();
  // The language files are looked up under the resource folder, so it points to a temporary one
  // for this test. The old path is kept to be put back at the end.
  Paths::SetResDir(dir / "res");
  sdk::Localization::Reset();
  testsupport::WriteFile(dir / "res/Language/English.json", R"({"Play":"Play"})");
  testsupport::WriteFile(dir / "res/Language/German.json", R"({"Play":"Spielen"})");
  sdk::Localization::SetLanguage("English");
  Canvas& canvas = MakeCanvas();
  GameObject& go = CreateUiObject("Label", &canvas.gameObject());
  auto& text = go.AddComponent<Text>();
  go.AddComponent<LocalizedText>().SetTerm("Play");
  EXPECT_EQ(text.text(), "Play");
  sdk::Localization::SetLanguage("German");
  EXPECT_EQ(text.text(), "Spielen");
  Destroy(go);
  // Lets the destruction finish before the language changes again. A listener left behind would
  // then write to a text that is gone.
  Frame();
  sdk::Localization::SetLanguage("English");  // the destroyed label's listener is gone
  EXPECT_EQ(sdk::Localization::onLanguageChanged.size(), 0);
  sdk::Localization::Reset();
  Paths::SetResDir(oldRes);
}

TEST_F(UiDraw, RewardedAdShowsADimmedCountdownOverEverything) {
  sdk::Ads::Reset();
  Canvas& canvas = MakeCanvas();
  PanelWithLabel(canvas);
  sdk::RewardedAd ad("unit");
  ad.Load();
  App::RunFrames(2);
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  Frame();
  const DrawList& list = DrawList::last();
  std::vector<const DrawItem*> overlay = list.FindAll("AdOverlay");
  ASSERT_EQ(overlay.size(), 2u);
  EXPECT_EQ(list.IndexOf("AdOverlay"), int(list.items.size()) - 2);  // last: over the canvas
  EXPECT_EQ(overlay[0]->bounds(), (Rect{0, 0, 540, 960}));
  EXPECT_EQ(overlay[1]->text, "3");
  // 64 frames take one second off the countdown. The 200 after that are more than 3 s, enough to
  // pass its end and remove the overlay.
  App::RunFrames(64);
  EXPECT_EQ(DrawList::last().FindAll("AdOverlay").back()->text, "2");
  App::RunFrames(200);
  EXPECT_FALSE(DrawList::last().Find("AdOverlay"));
  sdk::Ads::Reset();
}

TEST_F(UiDraw, WorldCanvasSortsAmongSpritesAndOverridingCanvasesDrawOnTheirOwn) {
  MakeCamera();
  MakeSprite("Low", {0, 0, 0}, Color::blue(), 10);
  MakeSprite("High", {0, 0, 0}, Color::green(), 30);
  GameObject& go = CreateUiObject("WorldCanvas");
  auto& world = go.AddComponent<Canvas>();
  world.SetRenderMode(RenderMode::World);
  world.SetSortingOrder(20);
  go.GetComponent<RectTransform>()->SetSizeDelta({2, 2});  // two units: 150 px
  auto& sign = MakeImage("Sign", go, {0, 0}, {0, 0});
  // Stretched anchors and a zero size make the sign exactly as large as its 2 × 2 unit canvas.
  sign.rectTransform()->SetAnchors({0, 0}, {1, 1});

  Canvas& top = MakeCanvas("Top");
  top.SetSortingOrder(5);
  Canvas& bottom = MakeCanvas("Bottom");
  bottom.SetSortingOrder(1);
  GameObject& popup = CreateUiObject("Popup", &bottom.gameObject());
  auto& nested = popup.AddComponent<Canvas>();
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(9);  // above Top although its parent is below
  MakeImage("PopupImage", popup, {0, 0}, {100, 100});
  MakeImage("TopImage", top.gameObject(), {0, 0}, {100, 100});
  MakeImage("BottomImage", bottom.gameObject(), {0, 0}, {100, 100});
  Frame();
  const DrawList& list = DrawList::last();
  EXPECT_LT(list.IndexOf("Low"), list.IndexOf("Sign"));
  EXPECT_LT(list.IndexOf("Sign"), list.IndexOf("High"));
  EXPECT_EQ(list.Find("Sign")->camera, 0);
  Rect b = list.Find("Sign")->bounds();
  // 2 units × 75 px = 150 px around the centre at 270, so the sign spans 195 to 345.
  EXPECT_NEAR(b.x, 195, 0.01f);
  EXPECT_NEAR(b.width, 150, 0.01f);
  EXPECT_LT(list.IndexOf("BottomImage"), list.IndexOf("TopImage"));
  EXPECT_LT(list.IndexOf("TopImage"), list.IndexOf("PopupImage"));
  EXPECT_EQ(EventSystem::RaycastAll({270, 480}).front().gameObject->name(), "PopupImage");
  // The overlay images are 50 px wide, from 245 to 295, so x = 200 misses them and falls only on
  // the sign.
  std::vector<UiHit> hits = EventSystem::RaycastAll({200, 480});  // only the world sign reaches out there
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].camera, Camera::main());
  // Screen ↔ rect space goes through the world canvas's camera (75 px a unit).
  Vector2 local;
  // 345 is 75 px right of the centre, which is one unit.
  ASSERT_TRUE(sign.rectTransform()->ScreenPointToLocalPoint({345, 480}, local));
  EXPECT_NEAR(local.x, 1, 1e-4f);
  EXPECT_NEAR(local.y, 0, 1e-4f);
  EXPECT_NEAR(top.gameObject().GetComponent<RectTransform>()->ScreenPoint().y, 480, 1e-3f);
}

// The same canvas through SDL on the dummy video driver: the screenshot shows the panel and the label's ink.
TEST_F(UiDraw, ScreenshotOnTheDummyDriverShowsImageAndText) {
  Canvas& canvas = MakeCanvas();
  PanelWithLabel(canvas);
  Frame();
  // Painted from the draw list before the SDL backend opens, so the two pictures come by different
  // routes and must pass the same checks.
  auto headless = SdlPainter::PaintOffscreen(DrawList::last());
  ASSERT_TRUE(headless);

  // SDL reads this variable when its video starts, so it has to be set before Open.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::unique_ptr<Backend> sdl = MakeSdlBackend();
  BackendConfig config;
  ASSERT_TRUE(sdl->Open(config));
  Backend::SetCurrent(sdl.get());
  // Draws the scene again with SDL as the current backend, so that the screenshot has a frame to
  // save.
  Frame();
  testsupport::TempDir dir;
  std::string path = dir / "ui.png";
  ASSERT_TRUE(sdl->SaveScreenshot(path));
  // Cleared while sdl is still alive, so the global pointer does not outlast the backend it points
  // to.
  Backend::SetCurrent(nullptr);
  sdl->Close();
  auto shot = ImageCodec::Load(path);
  ASSERT_TRUE(shot);
  for (const auto& img : {shot, headless}) {
    EXPECT_TRUE(Near(img->pixel(180, 440), 255, 0, 0));  // panel corner
    EXPECT_FALSE(Near(img->pixel(100, 440), 255, 0, 0));  // beside it
    int white = 0, red = 0;
    for (int y = 430; y < 530; ++y)
      for (int x = 170; x < 370; ++x) {
        white += Near(img->pixel(x, y), 255, 255, 255);
        red += Near(img->pixel(x, y), 255, 0, 0);
      }
    EXPECT_GT(white, 80);  // the label's glyphs
    // The panel covers 200 × 100 = 20000 px; the 5000 to spare leave room for the glyphs and their
    // blended edges.
    EXPECT_GT(red, 15000);
  }
}

// A line painted by the canvas lies over the panel it sits in, in the canvas's units, and is not drawn a second
// time by the world pass.
TEST_F(UiDraw, ALineGraphicPaintsItsLineOverItsPanel) {
  MakeCamera();
  Canvas& canvas = MakeCanvas();
  auto& panel = MakeImage("Panel", canvas.gameObject(), {0, 0}, {400, 200}, Color::red());
  GameObject& bolt = CreateUiObject("Bolt", &panel.gameObject());
  auto& line = bolt.AddComponent<LineRenderer>();
  // With local positions, -100 to 100 are units around the bolt's own centre, so the line moves
  // with its panel.
  line.SetUseWorldSpace(false);
  line.SetPositions({{-100, 0, 0}, {100, 0, 0}});
  line.SetStartWidth(20);
  line.SetEndWidth(20);
  line.SetColorGradient(Gradient(Color::white(), Color::white()));
  bolt.AddComponent<LineGraphic>();
  Frame();
  const DrawList& list = DrawList::last();
  ASSERT_EQ(list.FindAll("Bolt").size(), 1u);
  const DrawItem* drawn = list.Find("Bolt");
  ASSERT_TRUE(drawn && list.Find("Panel"));
  // Both pointers lie in list.items, so their offsets from its start are draw positions.
  EXPECT_GT(drawn - list.items.data(), list.Find("Panel") - list.items.data()) << "drawn after the panel";
  // 400 units are 200 px: the line spans 100 px and is 10 px thick, centred on the panel.
  Rect b = drawn->bounds();
  EXPECT_NEAR(b.width, 100, 0.5f);
  EXPECT_NEAR(b.height, 10, 0.5f);
  EXPECT_NEAR(b.x + b.width / 2, 270, 0.5f);
  auto img = SdlPainter::PaintOffscreen(list);
  ASSERT_TRUE(img);
  EXPECT_TRUE(Near(img->pixel(270, 480), 255, 255, 255));
  // 20 px below the centre is past the line's half thickness of 5 px but still inside the panel,
  // which ends at 530.
  EXPECT_TRUE(Near(img->pixel(270, 500), 255, 0, 0));
}
