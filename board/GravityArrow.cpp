#include "board/GravityArrow.h"

#include "core/DynamicObjectPool.h"
#include "engine/core/GameObject.h"

void GravityArrow::OnEnable() { StartSequence(Life()); }

engine::Sequence GravityArrow::Life() {
  co_await engine::WaitSeconds{kShowSeconds};
  // The hint repeats while the player thinks: arrows must not pile up on the board.
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  if (!pool || !pool->PoolObject(gameObject(), true)) gameObject().SetActive(false);
}
