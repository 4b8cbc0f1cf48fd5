/*
 * Draws a bolt as a two-point line. Point 1, the head, runs to the end position; after
 * ParticleEndTime point 0, the tail, follows until the line has no length and the object hides
 * itself. Both positions must be set before StartLightningAnimation, which collapses the line onto
 * the start.
 */
#include "effects/AnimationLightning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

using engine::Vector3;

namespace {
// One step toward `to` in x and y; z is kept.
Vector3 StepToward(Vector3 from, Vector3 to, float step, bool* arrived) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float dist = std::sqrt(dx * dx + dy * dy);
  // Catches a distance of zero before the division below. Otherwise an offset of (3, 4) with step
  // 1 moves by (0.6, 0.8).
  if (dist <= step) {
    *arrived = true;
    return Vector3(to.x, to.y, from.z);
  }
  *arrived = false;
  return Vector3(from.x + dx / dist * step, from.y + dy / dist * step, from.z);
}
}  // namespace

void AnimationLightning::Awake() {
  if (!mLineRenderer) mLineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void AnimationLightning::StartLightningAnimation() {
  if (engine::LineRenderer* line = mLineRenderer.get()) {
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, mStartPosition);
    line->SetPosition(1, mStartPosition);
  }
  // Keeps an earlier bolt from moving the same points.
  StopAllSequences();
  StartSequence(Bolt());
}

engine::Sequence AnimationLightning::Bolt() {
  co_await engine::EndOfFrame{};
  float t = 0;
  // Time counts from the start of the bolt, not from the head's arrival.
  while (t < ParticleEndTime) {
    float step = Speed * engine::Time::deltaTime();
    if (engine::LineRenderer* line = mLineRenderer.get()) {
      bool arrived = false;
      line->SetPosition(1, StepToward(line->GetPosition(1), mEndPosition, step, &arrived));
      if (arrived) {
        line->SetPosition(1, mEndPosition);
        if (engine::GameObject* p = Particle.get()) {
          p->transform().SetLocalPosition(mEndPosition);
          p->SetActive(true);
        }
      }
    }
    t += engine::Time::deltaTime();
    co_await engine::EndOfFrame{};
  }
  for (;;) {
    engine::LineRenderer* line = mLineRenderer.get();
    Vector3 tail = line ? line->GetPosition(0) : mEndPosition;
    // Exact comparison works because arrival copies the end position into the tail.
    if (!line || (tail.x == mEndPosition.x && tail.y == mEndPosition.y)) {
      if (engine::GameObject* p = Particle.get()) p->SetActive(false);
      gameObject().SetActive(false);
      co_return;
    }
    bool arrived = false;
    line->SetPosition(0, StepToward(tail, mEndPosition, Speed * engine::Time::deltaTime(), &arrived));
    if (arrived) line->SetPosition(0, mEndPosition);
    co_await engine::EndOfFrame{};
  }
}
