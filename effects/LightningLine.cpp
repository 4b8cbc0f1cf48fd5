/*
 * Draws one lightning bolt between two transforms and runs it through two phases of 0.4 s each.
 * RendererSetting stores the ends, picks random bends for the points and starts Run, which fades
 * the strands in, changes the target block, then thins and fades them out. Update refreshes the
 * end positions, and LayOut, called from Run every frame, places the points from them.
 * SetBossBlock has to be called before the first phase ends, because Run then reads the target
 * block and the new id; Report finally tells the boss block that the bolt is over.
 */
#include "effects/LightningLine.h"

#include <array>
#include <cmath>

#include "blocks/GameBlock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

using engine::LineRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPhase = 0.4f;
constexpr float kKeyStep = 0.2f * kPhase;   // 0.08 s between the alpha keys' thresholds

Vector2 UnitOrZero(Vector2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  // A vector of almost no length gives (0, 0) instead of a division by zero.
  return len > 1e-6f ? Vector2(v.x / len, v.y / len) : Vector2(0, 0);
}

// The coloured strand's colours run along it; a key that falls off the near end comes back at the far end.
void ScrollColours(engine::Gradient& g, float dt) {
  g.MoveColorTimes([dt](float t) {
    t -= 2 * dt;
    return t <= 0 ? 1 - t : t;
  });
}

void SetAlpha(engine::Gradient& g, size_t i, float alpha) { g.SetAlphaAt(i, alpha); }
}  // namespace

void LightningLine::SetBossBlock(GameBlock* bBlock, GameBlock* tBlock, EID id) {
  bossBlock = BlockHandle(bBlock);
  targetBlock = BlockHandle(tBlock);
  changeID = id;
}

void LightningLine::RefreshEnds() {  // each end's world position worked out once a frame
  // When a transform is gone its last known position is kept, so the bolt still has an end to be
  // drawn to.
  if (engine::Transform* s = mStartTransform.get()) {
    const Vector3 p = s->position();
    mStartPosition = Vector2(p.x, p.y);
  }
  if (engine::Transform* e = mTargetTransform.get()) {
    const Vector3 p = e->position();
    mEndPosition = Vector2(p.x, p.y);
  }
}

void LightningLine::Update() { RefreshEnds(); }

bool LightningLine::TargetActive() const {
  engine::Transform* t = mTargetTransform.get();
  // An object already marked for destruction counts as gone, even though the reference may still
  // resolve.
  return t && t->gameObject().activeInHierarchy() && !t->gameObject().isPendingDestroy();
}

void LightningLine::RendererSetting(engine::Transform* StartTransform, engine::Transform* EndTransform, float) {
  mStartTransform = engine::Ref<engine::Transform>(StartTransform);
  mTargetTransform = engine::Ref<engine::Transform>(EndTransform);
  RefreshEnds();
  RandomVactorValues.clear();
  BeforeValues.clear();
  for (int i = 0; i < 5; ++i) {
    Vector2 j(engine::Random::Effects().Range(-0.2f, 0.2f), engine::Random::Effects().Range(-0.2f, 0.2f));
    Vector2 n = UnitOrZero(Vector2(-j.x, -j.y));
    RandomVactorValues.push_back(n);
    BeforeValues.push_back(Vector2(j.x * n.x, j.y * n.y));
  }
  // LayOut reads entries 1 to 3 of both lists, so they have to be filled before this call.
  LayOut(0);
  moveTime = kPhase;   // both phases take this long whatever the caller asks
  // An earlier run is stopped first so that two never write to the same strands, and clearing
  // ended_ lets the new run report.
  StopAllSequences();
  ended_ = false;
  StartSequence(Run());
}

void LightningLine::LayOut(float drift) {
  Vector2 s = mStartPosition, d(mEndPosition.x - mStartPosition.x, mEndPosition.y - mStartPosition.y);
  for (auto& ref : {mLineRenderer, mLineRenderer_Child_WhiteLine, mLineRenderer_Child_ColorLine}) {
    LineRenderer* line = ref.get();
    if (!line) continue;
    if (line->positionCount() < 5) line->SetPositionCount(5);
    line->SetPosition(0, Vector3(s.x, s.y, 0));
    line->SetPosition(4, Vector3(mEndPosition.x, mEndPosition.y, 0));
    // The bends sit at quarter steps along the line: from x 0 to x 4 they fall at 1, 2 and 3
    // before offset and drift are added.
    for (int i = 1; i <= 3; ++i) {
      Vector2 o = BeforeValues[static_cast<size_t>(i)], n = RandomVactorValues[static_cast<size_t>(i)];
      line->SetPosition(i, Vector3(s.x + d.x * 0.25f * i + o.x + n.x * drift, s.y + d.y * 0.25f * i + o.y + n.y * drift, 0));
    }
  }
}

void LightningLine::Report() {
  if (ended_) return;
  ended_ = true;
  if (GameBlock* boss = bossBlock.get()) boss->SetEndLightning();
}

engine::Sequence LightningLine::Run() {
  std::array<LineRenderer*, 3> lines = {mLineRenderer.get(), mLineRenderer_Child_WhiteLine.get(),
                                        mLineRenderer_Child_ColorLine.get()};
  std::array<engine::Gradient, 3> g;   // main, white, coloured
  for (size_t k = 0; k < 3; ++k)
    if (lines[k]) g[k] = lines[k]->colorGradient();
  // The strands are looked up anew each time, since a renderer may be destroyed while the sequence
  // waits between frames.
  auto apply = [&] {
    std::array<LineRenderer*, 3> now = {mLineRenderer.get(), mLineRenderer_Child_WhiteLine.get(),
                                        mLineRenderer_Child_ColorLine.get()};
    for (size_t k = 0; k < 3; ++k)
      if (now[k]) now[k]->SetColorGradient(g[k]);
  };
  // Key i begins at i times 0.08 s, so the change runs along the strand from start to target. At
  // 0.12 s key 1 is halfway (0.04 / 0.08 = 0.5) and key 2, due at 0.16 s, is still untouched.
  auto alphas = [&](float t, bool fadeIn) {
    for (size_t i = 0; i < 5; ++i) {
      float threshold = static_cast<float>(i) * kKeyStep;
      if (t <= threshold) continue;
      float a = fadeIn ? (t - threshold) / kKeyStep : 1 - (t - threshold) / kKeyStep;
      SetAlpha(g[1], i, 0.8f * a);
      SetAlpha(g[2], i, a);
      SetAlpha(g[0], i, 0.2f * a);
    }
  };

  float t = 0;
  bool first = true;
  // `first` grants one drawn frame even when the target is inactive from the outset.
  while (t < kPhase && (first || TargetActive())) {
    first = false;
    float dt = engine::Time::deltaTime();
    t += dt;
    alphas(t, true);
    ScrollColours(g[2], dt);
    apply();
    LayOut(0);
    co_await engine::EndOfFrame{};
  }

  for (auto& ref : {mLineRenderer_Child_WhiteLine, mLineRenderer_Child_ColorLine}) {
    if (LineRenderer* line = ref.get()) {
      line->SetPosition(0, Vector3(mStartPosition.x, mStartPosition.y, 0));
      line->SetPosition(4, Vector3(mEndPosition.x, mEndPosition.y, 0));
    }
  }
  // If the target vanished during the fade-in, no block is changed and no burst made; the loop
  // below then ends at once and the run goes straight to its report.
  if (TargetActive()) {
    if (GameBlock* target = targetBlock.get()) target->SetIDWhenActiveRainbow(changeID);
    if (!rainbowParticle.name.empty()) {
      if (engine::GameObject* burst = engine::Instantiate(rainbowParticle, mTargetTransform.get(), false)) {
        burst->transform().SetPosition(Vector3(mEndPosition.x, mEndPosition.y, 0));
        burst->SetActive(true);
        ParticleObject = engine::Ref<engine::GameObject>(burst);
      }
    }
  }
  t = 0;
  LineRenderer* white = mLineRenderer_Child_WhiteLine.get();
  LineRenderer* colour = mLineRenderer_Child_ColorLine.get();
  // The full widths are read once, so each frame scales from them instead of shrinking an already
  // shrunk value. At 0.1 s the factor is 0.75, which makes a 0.16 strand 0.12 wide.
  float whiteFull = white ? white->startWidth() : 0, colourFull = colour ? colour->startWidth() : 0;

  for (;;) {
    if (t >= kPhase || !TargetActive()) break;
    float dt = engine::Time::deltaTime();
    t += dt;
    bool hidden = false;
    white = mLineRenderer_Child_WhiteLine.get();
    colour = mLineRenderer_Child_ColorLine.get();
    float k = (kPhase - t) / kPhase;
    if (white) {
      white->SetStartWidth(whiteFull * k);
      white->SetEndWidth(whiteFull * k);
    }
    if (colour) {
      colour->SetStartWidth(colourFull * k);
      colour->SetEndWidth(colourFull * k);
    }
    // On the last step t can pass the phase length and make the factor negative, so both widths
    // are set to exactly 0.
    if (!white || white->endWidth() <= 0) {
      for (LineRenderer* l : {white, colour})
        if (l) {
          l->SetStartWidth(0);
          l->SetEndWidth(0);
        }
      hidden = true;
    }
    alphas(t, false);
    ScrollColours(g[2], dt);
    apply();
    LayOut(dt * 0.2f);
    for (size_t i = 0; i < BeforeValues.size(); ++i) {
      BeforeValues[i].x += RandomVactorValues[i].x * dt;
      BeforeValues[i].y += RandomVactorValues[i].y * dt;
    }
    co_await engine::EndOfFrame{};
    // Leaving only after the wait lets the zero width last a frame before the boss block is told.
    if (hidden) break;
  }
  // Every way out of the loops leads here, so a target lost early does not leave the boss block
  // waiting.
  Report();
}

void LightningLine::EndAnimation() {
  // The burst may already have ended by its own timer, in which case the reference gives null and
  // only the reset remains.
  if (engine::GameObject* burst = ParticleObject.get()) engine::Destroy(*burst);
  ParticleObject.reset();
}
