/*
 * Draws a jagged spark as two lines, white and coloured, over the same five points.
 * RendererSetting stores the ends, draws random offsets, lays the lines out and starts Run, which
 * fades them in, then fades them out while the jag widens, and finally deactivates the object.
 * Update keeps the ends following their transforms, and the fade-out lays the lines out again from
 * them.
 */
#include "effects/DoubleRainbowLightning.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

using engine::LineRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {
void ScrollColours(engine::Gradient& g, float dt) {
  g.MoveColorTimes([dt](float t) {
    t -= 2 * dt;
    return t <= 0 ? 1 - t : t;
  });
}

// Changes only the first two alpha keys; any later ones keep their authored value.
void SetFirstAlphas(engine::Gradient& g, float alpha) {
  for (size_t i = 0; i < 2; ++i) g.SetAlphaAt(i, alpha);
}
}  // namespace

// When a transform is gone, its end stays at the last known position.
void DoubleRainbowLightning::RefreshEnds() {
  if (engine::Transform* s = mStartTransform.get()) mStartPosition = Vector2(s->position().x, s->position().y);
  if (engine::Transform* e = mTargetTransform.get()) mEndPosition = Vector2(e->position().x, e->position().y);
}

void DoubleRainbowLightning::Update() { RefreshEnds(); }

void DoubleRainbowLightning::RendererSetting(engine::Transform* StartTransform, engine::Transform* EndTransform,
                                             EDirection eDirection, float scale) {
  Scale = scale;
  mStartTransform = engine::Ref<engine::Transform>(StartTransform);
  mTargetTransform = engine::Ref<engine::Transform>(EndTransform);
  RefreshEnds();
  RandomVactorValues.clear();
  BeforeValues.clear();
  // Offsets go across the pair's axis: up or down for a sideways pair, left or right otherwise. At
  // scale 1 each is at most 0.25.
  bool sideways = eDirection == EDirection::LEFT || eDirection == EDirection::RIGHT;
  for (int i = 0; i < 5; ++i) {
    float r = engine::Random::Effects().Range(-0.25f * scale, 0.25f * scale);
    Vector2 j = sideways ? Vector2(0, r) : Vector2(r, 0);
    RandomVactorValues.push_back(j);
    BeforeValues.push_back(j);
  }
  // Needs the ends and all five offsets, so it comes after both are set.
  LayOut();
  StopAllSequences();
  StartSequence(Run());
}

// Spaces the points evenly and then adds the offsets, the two ends included: from x 0 to x 2 the
// bases are 0, 0.5, 1, 1.5 and 2. BeforeValues must already hold five entries.
void DoubleRainbowLightning::LayOut() {
  Vector2 s = mStartPosition, d(mEndPosition.x - s.x, mEndPosition.y - s.y);
  for (auto& ref : {mLineRenderer_Child_WhiteLine, mLineRenderer_Child_ColorLine}) {
    LineRenderer* line = ref.get();
    if (!line) continue;
    if (line->positionCount() < 5) line->SetPositionCount(5);
    for (int i = 0; i < 5; ++i) {
      Vector2 o = BeforeValues[static_cast<size_t>(i)];
      line->SetPosition(i, Vector3(s.x + d.x * 0.25f * i + o.x, s.y + d.y * 0.25f * i + o.y, 0));
    }
  }
}

engine::Sequence DoubleRainbowLightning::Run() {
  // Working copies of the gradients: each step changes them here, and apply writes them back to
  // whichever lines still exist.
  std::array<engine::Gradient, 2> g;   // white, coloured
  if (LineRenderer* w = mLineRenderer_Child_WhiteLine.get()) g[0] = w->colorGradient();
  if (LineRenderer* c = mLineRenderer_Child_ColorLine.get()) g[1] = c->colorGradient();
  auto apply = [&] {
    if (LineRenderer* w = mLineRenderer_Child_WhiteLine.get()) w->SetColorGradient(g[0]);
    if (LineRenderer* c = mLineRenderer_Child_ColorLine.get()) c->SetColorGradient(g[1]);
  };
  float t = 0;
  while (t < LightningTime) {
    float dt = engine::Time::deltaTime();
    t += dt;
    // The white line peaks at about 0.8 alpha, the coloured one at about 1.
    SetFirstAlphas(g[0], 0.8f * t / LightningTime);
    SetFirstAlphas(g[1], t / LightningTime);
    ScrollColours(g[1], dt);
    apply();
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
  }
  t = 0;
  while (t < LightningTime) {
    float dt = engine::Time::deltaTime();
    t += dt;
    float a = 1 - t / LightningTime;
    SetFirstAlphas(g[0], 0.8f * a);
    SetFirstAlphas(g[1], a);
    ScrollColours(g[1], dt);
    apply();
    // Widens the jag by one percent per frame, so an offset of 0.2 becomes 0.202. The growth
    // depends on the number of frames, not on time.
    for (Vector2& o : BeforeValues) o = Vector2(o.x * 1.01f, o.y * 1.01f);
    LayOut();
    co_await engine::EndOfFrame{};
  }
  gameObject().SetActive(false);
}
