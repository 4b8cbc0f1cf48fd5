/*
 * Gives drawing and input tests a fresh engine and helpers that create a camera and sprites.
 * Engine state is static, so both SetUp and TearDown reset it, and SetUp installs the input and
 * render systems only after the resets. MakeCamera and MakeSprite return references to components
 * on the objects they create, which the test can adjust before it runs a frame.
 */
#pragma once
// Shared set-up for drawing and input tests: a clean world, a 540×960 screen and a board camera.
#include <gtest/gtest.h>

#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Backend::SetCurrent(nullptr);
    engine::Input::Reset();
    engine::InputSystem::Reset();
    engine::InputSystem::Install();
    engine::RenderSystem::Install();
    engine::Screen::SetSize(540, 960);
  }
  void TearDown() override {
    engine::App::Reset();
    // A derived fixture may have made its own member the backend, and members are destroyed after
    // TearDown.
    engine::Backend::SetCurrent(nullptr);
    engine::Input::Reset();
    engine::InputSystem::Reset();
  }

  // Camera at (0, 0, -10) with 75 px a unit: world (0, 0) is window (270, 480).
  engine::Camera& MakeCamera(const char* name = "Main Camera") {
    engine::GameObject& go = engine::CreateObject(name);
    // Each camera made here gets this tag, so a test with two must retag one to settle which is
    // Camera::main().
    go.SetTag("MainCamera");
    go.transform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<engine::Camera>();
    // 6.4 is half the view height: 960 px / 12.8 units = 75 px a unit.
    cam.SetOrthographicSize(6.4f);
    cam.SetBackgroundColor(engine::Color::black());
    return cam;
  }

  // A flat white sprite: one unit square.
  static std::shared_ptr<const engine::Sprite> White() { return engine::Sprite::Square(); }

  engine::SpriteRenderer& MakeSprite(const char* name, engine::Vector3 pos, engine::Color color, int order = 0) {
    engine::GameObject& go = engine::CreateObject(name);
    go.transform().SetPosition(pos);
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(White());
    sr.SetColor(color);
    sr.SetSortingOrder(order);
    return sr;
  }
};
