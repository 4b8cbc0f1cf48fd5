/*
 * Puts the map marker on a stage and slides it there from another point. The caller places the
 * marker at its goal first: MoveCurved takes the current local position as the end, jumps back to
 * the start and travels for kMoveTime. On arrival it shows the particle, triggers the parent
 * animator and plays the stage sound, and moving() stays true until that is done.
 */
#include "lobby/WorldMapPlayer.h"

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

using namespace engine;

void WorldMapPlayer::SetPosition(Transform* parent, Vector3 position) {
  float z = transform().localPosition().z;
  transform().SetParent(parent, true);
  transform().SetPosition(position);
  Vector3 local = transform().localPosition();
  transform().SetLocalPosition({local.x, local.y, z});
}

void WorldMapPlayer::StageClearMove(Vector3 StartPosition, float WorldMaplocalPositionY) {
  StartSequence(MoveCurved(StartPosition, WorldMaplocalPositionY));
}

Sequence WorldMapPlayer::MoveCurved(Vector3 StartPosition, float WorldMaplocalPositionY) {
  moving_ = true;
  Vector3 end = transform().localPosition();
  transform().SetLocalPosition({StartPosition.x, StartPosition.y + WorldMaplocalPositionY, end.z});
  co_await EndOfFrame{};
  Vector3 from = transform().localPosition();
  curveX.AddKey(Keyframe{0, from.x, 0, 0});
  curveX.AddKey(Keyframe{kMoveTime, end.x, 0, 0});
  curveY.AddKey(Keyframe{0, from.y, 0, 0});
  curveY.AddKey(Keyframe{kMoveTime, end.y, 0, 0});
  float MoveTime = 0;
  while (MoveTime < kMoveTime) {
    transform().SetLocalPosition({curveX.Evaluate(MoveTime), curveY.Evaluate(MoveTime), 0});
    MoveTime += Time::deltaTime();
    co_await EndOfFrame{};
  }
  // The last step can carry MoveTime past 1.5, which ends the loop before the goal is drawn, so
  // the exact end is written here.
  transform().SetLocalPosition({end.x, end.y, 0});
  if (GameObject* particle = stageParticle.get()) particle->SetActive(true);
  if (Animator* a = parentAnimator_.get()) a->SetTrigger("Level");
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->StageOpen);
  moving_ = false;
}
