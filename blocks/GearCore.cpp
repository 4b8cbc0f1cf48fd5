/*
 * Answers a tap with a sound, an animation and the gear's reversal.
 */
#include "blocks/GearCore.h"

#include "blocks/Gear.h"
#include "blocks/PieceSound.h"

bool GearCore::OnPointerDown(const engine::PointerEvent&) {
  Gear* g = gear.get();
  if (!g) return true;
  PlayClip(&SoundManager::GearPush);
  // Chosen before ChangeDirection flips the flag: a clockwise gear gets R_L.
  SetAnimTrigger(g->isClockwise ? "R_L" : "L_R");
  g->ChangeDirection();
  return true;
}
