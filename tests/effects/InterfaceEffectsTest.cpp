// Shine sweeps, text outlines, safe-area fitting, the logo by language, the frame-rate display.
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "effects/BISpriteChanger.h"
#include "effects/CameraPropertyOverrider.h"
#include "effects/CanvasPropertyOverrider.h"
#include "effects/CoinMoveController.h"
#include "effects/SafeAreaController.h"
#include "effects/ShiningItem.h"
#include "effects/TextFrame.h"
#include "effects/TextOutline.h"
#include "EffectsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector3;

// Checks interface effects by building a small scene for each, running a known number of frames
// and reading the result back from the material, text, canvas, camera or image. Some components
// act as soon as they are added or called, others only in the next frame, so fields are set before
// the step that reads them. Frames last 1/64 s unless a test installs its own clock. Screen size
// and frame clock are static, so tests that change them put them back at the end.
TEST_F(EffectsTest, ShineSweepTimeline) {
  GameObject& go = engine::CreateObject("Star");
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  auto mat = std::make_shared<engine::Material>("Shine");
  r.SetSharedMaterial(mat);
  auto& shine = go.AddComponent<ShiningItem>();
  shine.StartShine();
  EXPECT_FLOAT_EQ(mat->GetFloat("_Width"), 0.2f);
  engine::App::RunFrames(31);
  EXPECT_FLOAT_EQ(mat->GetFloat("_TimeController"), 31 / 64.f);   // the first step ran before any frame
  engine::App::RunFrames(40);
  // 71 frames have passed, but the sweep stops at 1 instead of going on to 71/64. The width stays
  // at 0.2 for now.
  EXPECT_FLOAT_EQ(mat->GetFloat("_TimeController"), 1);
  EXPECT_FLOAT_EQ(mat->GetFloat("_Width"), 0.2f);
  engine::App::RunFrames(64);
  // By frame 135 the sweep is over and the shine is hidden by a width of 0.
  EXPECT_FLOAT_EQ(mat->GetFloat("_Width"), 0);
  // Moves the value away from 0 so that the reset on destruction can be seen. The test holds its
  // own pointer to the material, which therefore outlives the star.
  mat->SetFloat("_TimeController", 0.7f);
  engine::Destroy(go);
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(mat->GetFloat("_Width"), 0.2f);   // shared materials are left clean
  EXPECT_FLOAT_EQ(mat->GetFloat("_TimeController"), 0);

  auto& bare = engine::CreateObject("Bare").AddComponent<ShiningItem>();
  bare.StartShine();   // nothing to shine: only the timing runs
  engine::App::RunFrames(200);
}

TEST_F(EffectsTest, TextOutlineCopiesAndDead) {
  GameObject& camObj = engine::CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.AddComponent<engine::Camera>();
  GameObject& go = engine::CreateObject("Counter");
  auto& text = go.AddComponent<engine::WorldText>();
  text.SetText("7");
  text.SetColor(engine::Color(1, 1, 1, 0.5f));
  auto& outline = go.AddComponent<TextOutline>();
  outline.correctionValue = 5;
  engine::App::RunFrame();
  // Asserted, not just expected, because children 0 and 2 are read by index below.
  ASSERT_EQ(go.children().size(), 8u);
  for (GameObject* c : go.children()) {
    EXPECT_EQ(c->name(), "outline");
    auto* t = c->GetComponent<engine::WorldText>();
    EXPECT_EQ(t->sortingOrder(), 406);
    EXPECT_EQ(t->text(), "7");
    // The text's own alpha of 0.5 comes out as 0.25 on the copies.
    EXPECT_FLOAT_EQ(t->color().a, 0.25f);
  }
  // Offsets go round the text: first straight above, then clockwise.
  Vector3 up = go.children()[0]->transform().position(), right = go.children()[2]->transform().position();
  // Eight copies stand 45 degrees apart, so child 2 is 90 degrees clockwise from the top, straight
  // to the right. The parent is at the origin, so world positions can be read as offsets.
  EXPECT_GT(up.y, 0);
  EXPECT_NEAR(up.x, 0, 1e-5);
  EXPECT_GT(right.x, 0);
  EXPECT_NEAR(right.y, 0, 1e-5);
  outline.Dead();
  // The copies and the outline component are gone after this frame, while the original text stays
  // as it was.
  engine::App::RunFrame();
  EXPECT_TRUE(go.children().empty());
  EXPECT_EQ(go.GetComponent<TextOutline>(), nullptr);
  EXPECT_EQ(go.GetComponent<engine::WorldText>()->text(), "7");
}

TEST_F(EffectsTest, SafeAreaCanvasesAndCameras) {
  engine::Screen::SetSize(1080, 2340);
  // The safe area runs from y 102 to 102 + 2166 = 2268, which gives anchors of 102/2340 (about
  // 0.044) and 2268/2340 (about 0.969).
  engine::Screen::SetSafeArea(engine::Rect{0, 102, 1080, 2166});
  GameObject& root = engine::CreateObject("Root");
  root.AddComponent<engine::ui::RectTransform>();
  root.AddComponent<engine::ui::Canvas>().SetSortingOrder(10);
  GameObject& safe = engine::CreateObject("Safe", &root.transform());
  auto& rect = safe.AddComponent<engine::ui::RectTransform>();
  auto& canvas = safe.AddComponent<engine::ui::Canvas>();
  auto& over = safe.AddComponent<CanvasPropertyOverrider>();
  // Has to be set before the controller is added further down, because that already applies the
  // order: 10 from the root plus 3 gives 13.
  over.additionalSortingOrder = 3;
  GameObject& plain = engine::CreateObject("Plain", &root.transform());
  auto& plainRect = plain.AddComponent<engine::ui::RectTransform>();
  plain.AddComponent<engine::ui::Canvas>();
  plain.AddComponent<CanvasPropertyOverrider>().isSafeCanvas = false;
  root.AddComponent<SafeAreaController>();   // created: fits at once
  EXPECT_NEAR(rect.anchorMin().y, 102 / 2340.f, 1e-6);
  EXPECT_NEAR(rect.anchorMax().y, 2268 / 2340.f, 1e-6);
  EXPECT_FLOAT_EQ(rect.anchorMax().x, 1);
  EXPECT_EQ(canvas.sortingOrder(), 13);
  EXPECT_EQ(plainRect.anchorMin(), engine::Vector2(0.5f, 0.5f));   // only its order changes
  EXPECT_EQ(plain.GetComponent<engine::ui::Canvas>()->sortingOrder(), 10);

  GameObject& camObj = engine::CreateObject("Cam");
  auto& cam = camObj.AddComponent<engine::Camera>();
  auto& co = camObj.AddComponent<CameraPropertyOverrider>();
  cam.SetRect(engine::Rect{0.1f, 0.1f, 0.5f, 0.5f});
  co.UpdateCameraProperty();   // neither flag: unchanged
  EXPECT_FLOAT_EQ(cam.rect().x, 0.1f);
  co.useFullSize = true;
  co.UpdateCameraProperty();
  EXPECT_FLOAT_EQ(cam.rect().width, 1);
  // Both flags are now on. The viewport is first widened to the full screen and then fitted, so y
  // comes out as 102/2340 with no trace of the earlier 0.1.
  co.isSafeAreaCamera = true;
  auto& ctl = engine::CreateObject("Ctl").AddComponent<SafeAreaController>();
  ctl.ControlType = SafeAreaMethodType::CameraBased;
  // Adding the controller has already fitted once with its default type, so the camera type needs
  // a call of its own.
  ctl.UpdateSafeArea();
  EXPECT_NEAR(cam.rect().y, 102 / 2340.f, 1e-6);
  EXPECT_NEAR(cam.rect().height, 2166 / 2340.f, 1e-6);
  engine::Screen::SetSize(540, 960);
  engine::Screen::SetSafeArea(engine::Rect{0, 0, 540, 960});
}

// Each frame's fit reaches exactly the overriders a scan would: for cameras every active, live one in creation
// order (two on one camera both apply, each fitting its viewport into the safe area once more); for canvases the
// ones under the controller's root, inactive ones too, and nothing outside it.
TEST_F(EffectsTest, SafeAreaFitReachesTheOverridersAScanWould) {
  engine::Screen::SetSize(1080, 2340);
  engine::Screen::SetSafeArea(engine::Rect{0, 102, 1080, 2166});
  const float sy = 102 / 2340.f, sh = 2166 / 2340.f;
  // Gives the viewport expected after a number of fits, each applied to the result of the one
  // before. One fit gives y 0.044 and height 0.926; two give y about 0.044 + 0.044 * 0.926 = 0.084
  // and height 0.926 * 0.926 = 0.857. Zero fits leave the full screen.
  auto fitted = [&](int times) {
    engine::Rect r{0, 0, 1, 1};
    for (int i = 0; i < times; ++i) r = engine::Rect{r.x, sy + r.y * sh, r.width, r.height * sh};
    return r;
  };
  // One camera set-up and the number of fits it should receive from a single update.
  struct Cam {
    const char* what;
    int overriders;
    bool active, destroyed;
    int fits;  // after one fit
  };
  const Cam cams[] = {{"plain", 1, true, false, 1}, {"two on one camera", 2, true, false, 2},
                      {"inactive", 1, false, false, 0}, {"destroyed", 1, true, true, 0}};
  std::vector<engine::Camera*> made;
  for (const Cam& c : cams) {
    GameObject& go = engine::CreateObject(c.what);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetRect(engine::Rect{0, 0, 1, 1});
    for (int i = 0; i < c.overriders; ++i) {
      auto& o = go.AddComponent<CameraPropertyOverrider>();
      o.isSafeAreaCamera = true;
      // Destroys only the overrider, and no frame runs before the fit, so one that is merely
      // waiting to be removed must already be passed over. The camera itself lives on.
      if (c.destroyed) engine::Destroy(o);
    }
    go.SetActive(c.active);
    made.push_back(&cam);
  }
  auto& ctl = engine::CreateObject("Ctl").AddComponent<SafeAreaController>();
  ctl.ControlType = SafeAreaMethodType::CameraBased;
  ctl.UpdateSafeArea();
  // A result of exactly one fit for the plain camera also shows that the controller's first fit,
  // made before its type was set, left cameras alone.
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->rect(), fitted(cams[i].fits)) << cams[i].what;
  GameObject& late = engine::CreateObject("Late");
  auto& lateCam = late.AddComponent<engine::Camera>();
  late.AddComponent<CameraPropertyOverrider>().isSafeAreaCamera = true;
  ctl.UpdateSafeArea();
  EXPECT_EQ(lateCam.rect(), fitted(1)) << "an overrider made after the first fit";
  // Without the full-size flag nothing resets the viewport between updates, so the second update
  // fits the already fitted one.
  EXPECT_EQ(made[0]->rect(), fitted(2));

  GameObject& root = engine::CreateObject("Root");
  root.AddComponent<engine::ui::RectTransform>();
  root.AddComponent<engine::ui::Canvas>().SetSortingOrder(4);
  GameObject& outside = engine::CreateObject("Outside");
  outside.AddComponent<engine::ui::RectTransform>();
  auto& outsideCanvas = outside.AddComponent<engine::ui::Canvas>();
  outside.AddComponent<CanvasPropertyOverrider>();
  GameObject& hidden = engine::CreateObject("Hidden", &root.transform());
  hidden.AddComponent<engine::ui::RectTransform>();
  auto& hiddenCanvas = hidden.AddComponent<engine::ui::Canvas>();
  hidden.AddComponent<CanvasPropertyOverrider>().additionalSortingOrder = 2;
  hidden.SetActive(false);
  // The canvas part is checked straight after this line, with no frame in between, so the whole
  // tree has to stand before the controller is added.
  auto& fit = root.AddComponent<SafeAreaController>();
  EXPECT_EQ(hiddenCanvas.sortingOrder(), 6) << "inactive, under the root";
  EXPECT_EQ(outsideCanvas.sortingOrder(), 0) << "not under the root";
  GameObject& deep = engine::CreateObject("Deep", &hidden.transform());
  deep.AddComponent<engine::ui::RectTransform>();
  auto& deepCanvas = deep.AddComponent<engine::ui::Canvas>();
  deep.AddComponent<CanvasPropertyOverrider>().additionalSortingOrder = 5;
  fit.UpdateSafeArea();
  // The base is the order of the controller's root, not of the nearest parent canvas: 4 + 5 = 9,
  // where counting from Hidden's 6 would give 11.
  EXPECT_EQ(deepCanvas.sortingOrder(), 9);
  EXPECT_NEAR(deep.GetComponent<engine::ui::RectTransform>()->anchorMin().y, sy, 1e-6);
  engine::Screen::SetSize(540, 960);
  engine::Screen::SetSafeArea(engine::Rect{0, 0, 540, 960});
}

TEST_F(EffectsTest, LogoFollowsTheLanguage) {
  // The sprites have no texture and an empty area. They are told apart by pointer, so each needs
  // only to be an object of its own.
  auto sprite = [](const char* n) { return std::make_shared<const engine::Sprite>(n, nullptr, engine::Rect{}, engine::Vector2{}, 100.f); };
  auto ja = sprite("ja"), sw = sprite("sw"), tw = sprite("tw"), authored = sprite("authored");
  auto& player = engine::CreateObject("Player").AddComponent<PlayerData>();
  struct Case {
    int language;
    std::shared_ptr<const engine::Sprite> expect;
  } cases[] = {{10, ja}, {11, sw}, {12, tw}, {1, authored}, {13, authored}};
  // Each language gets a fresh logo that starts with the authored sprite, so a swap from an
  // earlier round cannot pass for the right answer. Codes 1 and 13 lie outside 10 to 12 and must
  // leave that sprite in place.
  for (const Case& c : cases) {
    player.SetNumLanguage(c.language);
    GameObject& go = engine::CreateObject("Logo");
    auto& image = go.AddComponent<engine::ui::Image>();
    image.SetSprite(authored);
    auto& changer = go.AddComponent<BISpriteChanger>();
    changer._biImage = engine::Ref<engine::ui::Image>(&image);
    changer._japaneseBI = ja;
    changer._chineseBI_SW = sw;
    changer._chineseBI_TW = tw;
    // The sprites and the image are assigned before this frame, in which the changer makes its
    // choice.
    engine::App::RunFrame();
    EXPECT_EQ(image.sprite(), c.expect) << c.language;
  }
}

TEST_F(EffectsTest, FrameRateColours) {
  // Frame times chosen by the rate they stand for: 29 and 30 lie on either side of the step from
  // red to yellow, while 45 and 50 must already be blue and green.
  struct Case {
    double dt;
    const char* text;
    engine::Color color;
  } cases[] = {{1 / 29.0, "29", {1, 0, 0, 1}},
               {1 / 30.0, "30", {1, 0.92f, 0.016f, 1}},
               {1 / 45.0, "45", {0, 0, 1, 1}},
               {1 / 50.0, "50", {0, 1, 0, 1}}};
  for (const Case& c : cases) {
    engine::App::Reset();
    // The frame time is copied into the clock, which therefore does not depend on the loop
    // variable.
    engine::App::SetFrameClock([dt = c.dt] { return dt; });
    auto& text = engine::CreateObject("Fps").AddComponent<engine::ui::Text>();
    auto& frame = engine::CreateObject("Frame").AddComponent<TextFrame>();
    frame._frameText = engine::Ref<engine::ui::Text>(&text);
    engine::App::RunFrames(2);
    EXPECT_EQ(text.text(), c.text);
    EXPECT_EQ(text.color(), c.color) << c.text;
  }
  // A paused frame (no time passed) has no rate: the display keeps its last value.
  engine::App::SetFrameClock([] { return 0.0; });
  auto& text = engine::CreateObject("Fps").AddComponent<engine::ui::Text>();
  text.SetText("old");
  engine::CreateObject("Frame").AddComponent<TextFrame>()._frameText = engine::Ref<engine::ui::Text>(&text);
  engine::App::RunFrames(3);
  EXPECT_EQ(text.text(), "old");
  // Takes the standing clock away again, so that time does not stay stopped after this test.
  engine::App::SetFrameClock({});
}

TEST_F(EffectsTest, CoinCurveKeys) {
  auto& coin = engine::CreateObject("Coin").AddComponent<CoinMoveController>();
  coin.StartCurved();
  // Stops here on a wrong count, since the loop below indexes five keys.
  ASSERT_EQ(coin._curve_rotation.length(), 5);
  const float times[] = {0, 0.15f, 0.3f, 0.45f, 0.6f};
  for (int i = 0; i < 5; ++i) {
    const auto& k = coin._curve_rotation.keys[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(k.time, times[i]);
    // Only the range and wholeness of the values are pinned, not the values themselves; the first
    // key alone has a fixed value, 0.
    EXPECT_GE(k.value, -25);
    EXPECT_LE(k.value, 24);
    EXPECT_EQ(k.value, std::floor(k.value));
  }
  EXPECT_EQ(coin._curve_rotation.keys[0].value, 0);
}
