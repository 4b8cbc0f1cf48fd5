/*
 * Plays a block's hit, break and recovery sounds and lets it regain a lost layer when a turn
 * passes without a hit.
 */
#include "blocks/DoubleBlock.h"

#include "board/Highlight.h"

namespace {
void Play(const SoundManager::Clip& clip) {
  if (SoundManager* sm = SoundManager::GetInstance(); sm && clip) sm->Play(clip);
}
}  // namespace

void DoubleBlock::Init() {
  if (doubleRenderer) SetBlockRenderer(doubleRenderer.get());
  ObstacleBlock::Init();
  isDamage = false;
  if (Highlight* h = highlight.get()) h->Init();
}

void DoubleBlock::Attacked(int damage, bool isShowParticle) {
  // The sound is picked before the base class handles the hit, while hp still holds the old value.
  if (hp == 1) Play(destroyObjSound);
  else if (hp == 2) Play(hitSound);
  ObstacleBlock::Attacked(damage, isShowParticle);
  SetAnimTrigger("Damage");
  isDamage = true;   // also when the cell had already been hit in this wave
}

void DoubleBlock::ActiveAbility() {
  // A hit uses up one turn's healing: with hp 1, this call only clears the flag and the next one
  // restores 2.
  if (isDamage) {
    isDamage = false;
    return;
  }
  if (hp != 1) return;
  hp = 2;
  ApplySprite();
  SetAnimTrigger("Recovery");
  Play(recoverySound);
}

void DoubleBlock::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  if (Highlight* h = highlight.get()) h->SetHighlight(value);
}
