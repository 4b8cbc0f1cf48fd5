/*
 * Moves one half of the rainbow pair: apart from its partner, a pause, then back in to the meeting
 * point. Init derives the direction and the movement curves from both positions and starts Run,
 * which follows them frame by frame. Both halves move and scale, but only the master plays the
 * sounds, shows the pop, shakes the board, makes sparks and lowers AnimCount.
 */
#include "effects/DoubleRainbowPart.h"

#include "effects/AnimationManager.h"
#include "effects/CameraShake.h"
#include "effects/DoubleRainbowLightning.h"
#include "effects/EffectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using engine::Vector3;

namespace {
// Out during the first 0.4 s, held until 1.4 s, then to the final place by 1.6 s.
engine::AnimationCurve Path(float start, float out, float back) {
  return engine::AnimationCurve({{0, start}, {0.4f, out}, {1.4f, out}, {1.6f, back}});
}
}  // namespace

// The partner must be linked and both halves placed beforehand, since the path depends on where
// the other one stands. Without a partner it acts as if both shared a cell.
void DoubleRainbowPart::Init() {
  Vector3 p = transform().position();
  DoubleRainbowPart* other = differentPart.get();
  Vector3 q = other ? other->transform().position() : p;
  float g, h;
  if (p.x == q.x && p.y == q.y) {
    // Halves on one cell have no direction between them, so the master goes left and the other
    // right, 1.4 out and back to the start.
    direction = isMaster ? EDirection::LEFT : EDirection::RIGHT;
    g = 1.4f;
    h = 0;
  } else {
    float dx = p.x - q.x, dy = p.y - q.y;
    if (dx < -0.1f) direction = EDirection::LEFT;
    else if (dx > 0.1f) direction = EDirection::RIGHT;
    else if (dy < -0.1f) direction = EDirection::DOWN;
    else if (dy > 0.1f) direction = EDirection::UP;
    // Each half moves 1 away from its partner and ends 0.4 inward of its start. With halves at x 0
    // and 0.8, the left one goes 0, -1, 0.4 and the right one 0.8, 1.8, 0.4, so they meet.
    g = 1;
    h = 0.4f;
  }
  switch (direction) {
    case EDirection::LEFT:
      MoveCurve_X = Path(p.x, p.x - g, p.x + h);
      MoveCurve_Y = Path(p.y, p.y, p.y);
      break;
    case EDirection::RIGHT:
      MoveCurve_X = Path(p.x, p.x + g, p.x - h);
      MoveCurve_Y = Path(p.y, p.y, p.y);
      break;
    case EDirection::DOWN:
      MoveCurve_X = Path(p.x, p.x, p.x);
      MoveCurve_Y = Path(p.y, p.y - g, p.y + h);
      break;
    default:
      MoveCurve_X = Path(p.x, p.x, p.x);
      MoveCurve_Y = Path(p.y, p.y + g, p.y - h);
      break;
  }
  StopAllSequences();
  StartSequence(Run());
}

engine::GameObject* DoubleRainbowPart::GetLineObject() {
  // A finished spark deactivates itself, so an inactive line is free to use again. A new one is
  // made only when all are busy, and the result is null if there is no template.
  for (auto it = Lines.rbegin(); it != Lines.rend(); ++it)
    if (engine::GameObject* line = it->get(); line && !line->activeSelf()) return line;
  engine::GameObject* line = LineObject.name.empty() ? nullptr : engine::Instantiate(LineObject, &transform(), false);
  if (line) Lines.emplace_back(line);
  return line;
}

void DoubleRainbowPart::LineInit() {
  engine::GameObject* line = GetLineObject();
  if (!line) return;
  line->SetActive(true);
  DoubleRainbowPart* other = differentPart.get();
  if (auto* spark = line->GetComponent<DoubleRainbowLightning>())
    spark->RendererSetting(&transform(), other ? &other->transform() : &transform(), direction,
                           ScaleCurve.keys.empty() ? 1 : ScaleCurve.keys.back().value);
}

engine::Sequence DoubleRainbowPart::Run() {
  co_await engine::EndOfFrame{};
  if (isMaster) {
    EffectPool::PlaySound(&SoundManager::BombDoubleRainbow);
    EffectPool::PlaySound(&SoundManager::DoubleRainbowReady);
  }
  float T = 0, sparkDelay = 0;
  bool popShown = false;
  // The final curve values are the meeting point, used for the pop and for the closing position.
  const Vector3 last(MoveCurve_X.keys.back().value, MoveCurve_Y.keys.back().value, 0);
  while (T < animTime) {
    float dt = engine::Time::deltaTime();
    T += dt;
    sparkDelay -= dt;
    transform().SetPosition(Vector3(MoveCurve_X.Evaluate(T), MoveCurve_Y.Evaluate(T), 0));
    float s = ScaleCurve.keys.empty() ? 1 : ScaleCurve.Evaluate(T);
    transform().SetLocalScale(Vector3(s, s, 1));
    if (isMaster) {
      if (!popShown && T > showParticleTime) {
        popShown = true;
        if (AnimationManager* am = AnimationManager::GetInstance()) am->ShowDoubleRainbowPop(last);
        if (CameraShake* shake = CameraShake::GetInstance()) shake->Shaking(1.0f, 0.3f);
      }
      // Sparks appear only between showLightningTime and 0.25 s before the pop, in groups
      // separated by a random 0.15 to 0.25 s.
      if (sparkDelay < 0 && showLightningTime < T && T < showParticleTime - 0.25f) {
        int n = engine::Random::Effects().Range(1, 3);
        for (int i = 0; i < n; ++i) LineInit();
        sparkDelay = engine::Random::Effects().Range(0.15f, 0.25f);
      }
    }
    co_await engine::EndOfFrame{};
  }
  // The last step rarely lands exactly on the curve's end, so the final position is set outright.
  transform().SetPosition(last);
  // Matches the single raise in ShowRainbowPair; if both halves did this, the count would drop
  // twice. The board need not wait for the half second that follows.
  if (isMaster) --AnimationManager::AnimCount;
  co_await engine::WaitSeconds{0.5f};
  engine::Destroy(gameObject());
}
