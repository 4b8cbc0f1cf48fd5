/*
 * Shaking cancels any running shake and starts a sequence that offsets the object by a new random
 * amount each frame, then leaves it at its rest position.
 */
#include "effects/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

using engine::Vector3;

void CameraShake::Shaking(float time, float strong) {
  StopAllSequences();
  StartSequence(Shake(time, strong));
}

void CameraShake::PutAtRest(engine::GameObject& obj) const {
  obj.transform().SetPosition(Vector3(_defalutPosition.x, _defalutPosition.y, 0));
}

engine::Sequence CameraShake::Shake(float time, float strong) {
  co_await engine::EndOfFrame{};
  // An object that is not set yet gets one more frame to appear before the shake is given up.
  if (!ShakingObj) co_await engine::NextFrame{};
  if (!ShakingObj) {
    engine::Log::Once("CameraShake.noObject", engine::LogLevel::Warning, "CameraShake: no object to shake; shake skipped");
    co_return;
  }
  float t = 0;
  _strong = strong;
  while (t < time) {
    engine::GameObject* obj = ShakingObj.get();
    if (!obj) co_return;   // the board went while shaking
    t += engine::Time::deltaTime();
    // Back to rest before each offset, otherwise the random steps would add up and the board would
    // drift away.
    PutAtRest(*obj);
    _rangeX = engine::Random::Effects().Range(-_strong, _strong);
    _rangeY = engine::Random::Effects().Range(-_strong, _strong);
    engine::Transform& tr = obj->transform();
    tr.Translate(tr.TransformDirection(Vector3(_rangeX, _rangeY, 0)));
    co_await engine::EndOfFrame{};
    // Linear fade: a 0.4 s shake of strength 0.2 is down to 0.15 after 0.1 s.
    _strong = strong * (1 - t / time);
  }
  if (engine::GameObject* obj = ShakingObj.get()) PutAtRest(*obj);
}
