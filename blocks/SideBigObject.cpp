/*
 * Breaks a 2x2 object part by part. Hit lets a blow through only while isDamagedOnce is unset,
 * Damaged breaks the first whole part, and Update clears the object once no part is present.
 * Setting makes it ready for use again.
 */
#include "blocks/SideBigObject.h"

#include "board/TileManager.h"
#include "effects/ParticleManager.h"
#include "play/StageManager.h"

void SideBigObject::Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int) {
  BigObject::Setting(_color, _matrix, {2, 2});
  ID = EID::BIG_SIDE;
  isRemove = false;
  for (auto& r : subParts)
    if (BigObjectSub* s = r.get()) s->gameObject().SetActive(true);
  TakeCorrectionValues();
}

void SideBigObject::Hit() {
  if (isDamagedOnce || isRemove) return;
  isDamagedOnce = true;
  Damaged();
}

void SideBigObject::Damaged() {
  if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetTrigger("Damage");
  for (size_t i = 0; i < subParts.size(); ++i) {
    BigObjectSub* s = subParts[i].get();
    if (!s || !s->gameObject().activeSelf() || s->Damaged) continue;
    IsEndAnim = false;
    // Particle numbers start at 1 for part 0, since Clear uses 0 for the whole object.
    if (ParticleManager* pm = ParticleManager::GetInstance())
      pm->ShowParticle(EID::BIG_SIDE, EColor::NONE, static_cast<int>(i) + 1, transform().position());
    s->Break();
    break;
  }
  Update();
}

void SideBigObject::Update() {
  bool settled = true;
  for (BigObjectSub* s : PresentParts()) settled = settled && !s->Damaged;
  if (settled) IsEndAnim = true;
  if (!isRemove && PresentParts().empty()) {
    // Set before Clear, so a later Update does not count the mission and show the burst again.
    isRemove = true;
    Clear();
  }
}

void SideBigObject::Clear() {
  if (StageManager* st = StageManager::GetInstance()) st->CollectMission(EID::BIG_SIDE, EColor::NONE, &transform(), 0);
  if (ParticleManager* pm = ParticleManager::GetInstance()) pm->ShowParticle(EID::BIG_SIDE, EColor::NONE, 0, transform().position());
  correctionValue.clear();
  if (TileManager* tm = TileManager::GetInstance()) tm->BigClear(this);
}
