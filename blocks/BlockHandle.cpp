#include "blocks/BlockHandle.h"

#include "blocks/GameBlock.h"

// A piece waiting in the pool is no piece: its handle stays empty even after the pool hands it out again.
BlockHandle::BlockHandle(GameBlock* b) {
  if (!b || b->IsInPool()) return;
  ref_ = engine::Ref<GameBlock>(b);
  incarnation_ = b->Incarnation();
}

GameBlock* BlockHandle::get() const {
  GameBlock* b = ref_.get();
  return b && b->Incarnation() == incarnation_ && !b->IsInPool() ? b : nullptr;
}
