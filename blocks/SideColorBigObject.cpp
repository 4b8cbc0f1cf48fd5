/*
 * Runs a 2x2 object whose parts each carry a colour. Setting paints the parts; SidePop and BombPop
 * pick one, Take counts and hides it, and Damaged plays the hit and clears the object when none is
 * present. isDamagedOnce, set in Take, shuts out further hits, and cleared guards the end.
 */
#include "blocks/SideColorBigObject.h"

#include "blocks/BlockManager.h"
#include "blocks/PieceSound.h"
#include "board/TileManager.h"
#include "effects/ParticleManager.h"
#include "play/StageManager.h"

void SideColorBigObject::Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int) {
  BigObject::Setting(_color, _matrix, {2, 2});
  ID = EID::BIG_SIDE_COLOR;
  cleared = false;
  BlockManager* bm = BlockManager::GetInstance();
  static constexpr EColor kRainbow[] = {EColor::RED, EColor::YELLOW, EColor::GREEN, EColor::BLUE, EColor::PURPLE};
  // Without a colour, part 0 is red, part 1 yellow and so on to part 4 purple, and a part from
  // index 5 on keeps the colour it had; a given colour goes to all parts.
  for (size_t i = 0; i < subParts.size(); ++i) {
    BigObjectSub* s = subParts[i].get();
    if (!s) continue;
    s->gameObject().SetActive(true);
    // A template with fewer than five parts simply has fewer colours.
    EColor c = _color == EColor::NONE ? (i < 5 ? kRainbow[i] : s->Color) : _color;
    s->Color = c;
    if (bm) s->SetSprite(bm->GetBigSideColorSprite(c));
  }
  TakeCorrectionValues();
}

void SideColorBigObject::Take(BigObjectSub* part) {
  if (StageManager* st = StageManager::GetInstance()) st->CollectMission(EID::BIG_SIDE_COLOR, part->Color, &transform(), 0);
  if (ParticleManager* pm = ParticleManager::GetInstance())
    pm->ShowParticle(EID::BIG_SIDE_COLOR, part->Color, 0, transform().position());
  part->gameObject().SetActive(false);
  isDamagedOnce = true;
}

void SideColorBigObject::SidePop(EColor _color, EDirection, engine::Vector2Int) {
  if (isDamagedOnce || cleared) return;
  for (BigObjectSub* s : PresentParts())
    if (s->Color == _color) {
      Take(s);
      Damaged();
      return;
    }
  // A miss only plays "Around" and leaves isDamagedOnce unset, so a matching colour can still take
  // a part afterwards.
  if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetTrigger("Around");
}

void SideColorBigObject::BombPop(engine::Vector2Int) {
  if (isDamagedOnce || cleared) return;
  auto parts = PresentParts();
  // A bomb ignores colour and takes the front part.
  if (!parts.empty()) Take(parts.front());
  Damaged();
}

void SideColorBigObject::Damaged() {
  if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetTrigger("Damage");
  PlayClip(&SoundManager::Haribo);
  if (PresentParts().empty()) Clear();
}

void SideColorBigObject::Clear() {
  if (cleared) return;
  cleared = true;
  if (ParticleManager* pm = ParticleManager::GetInstance())
    pm->ShowParticle(EID::BIG_SIDE_COLOR, EColor::NONE, 0, transform().position());
  if (TileManager* tm = TileManager::GetInstance()) tm->BigClear(this);
}
