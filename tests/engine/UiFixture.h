/*
 * Builds small UI scenes and feeds them pointer input for the tests that derive from it. The Make
 * functions assemble a canvas and the images under it, while Down, Move and Up only queue events,
 * in screen pixels. Nothing reacts until Frame runs the app once, so events queued before one
 * Frame are handled in that same frame. The event system's state is static, so it is reset on both
 * sides of a test.
 */
#pragma once
// A 540×960 screen with one overlay canvas scaled from a 1080×1920 reference (factor 0.5), and input queued by hand.
#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

class UiFixture : public RenderFixture {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    RenderFixture::SetUp();
    engine::UiSystem::Install();
    engine::EventSystem::Reset();
    // Set after Reset, so the tests' distances hold whatever Reset leaves here. It counts screen
    // pixels: a 9 px drag still clicks, a 20 px one does not.
    engine::EventSystem::dragThreshold = 10;
  }
  void TearDown() override {
    RenderFixture::TearDown();
    engine::EventSystem::Reset();
  }

  // With match 0 only the width counts: 540 / 1080 = 0.5, whatever the reference height.
  engine::Canvas& MakeCanvas(const char* name = "Canvas", engine::Vector2 reference = {1080, 1920}, float match = 0) {
    engine::GameObject& go = engine::CreateUiObject(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    auto& scaler = go.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution(reference);
    scaler.SetMatchWidthOrHeight(match);
    return canvas;
  }

  // A raycast-target image; anchors centred, placed by anchoredPosition (canvas units).
  engine::ui::Image& MakeImage(const char* name, engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size,
                               engine::Color color = engine::Color::white()) {
    engine::GameObject& go = engine::CreateUiObject(name, &parent);
    auto* rt = go.GetComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    auto& img = go.AddComponent<engine::ui::Image>();
    img.SetColor(color);
    return img;
  }

  static void Queue(engine::InputEvent::Type type, engine::Vector2 pos = {}) {
    engine::InputEvent e;
    e.type = type;
    e.position = pos;
    engine::Input::Queue(e);
  }
  static void Down(engine::Vector2 p) { Queue(engine::InputEvent::Type::PointerDown, p); }
  static void Move(engine::Vector2 p) { Queue(engine::InputEvent::Type::PointerMove, p); }
  static void Up(engine::Vector2 p) { Queue(engine::InputEvent::Type::PointerUp, p); }
  static void Frame() { engine::App::RunFrame(); }
};
