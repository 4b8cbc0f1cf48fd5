#pragma once
// A weak reference to one incarnation of a piece. Pieces go back to the pool and are handed out again
// as new pieces; a handle taken before that reads null afterwards, so "does this block still exist"
// never mistakes a new piece for the old one.
#include <cstdint>

#include "engine/core/Ref.h"

class GameBlock;

class BlockHandle {
 public:
  BlockHandle() = default;
  BlockHandle(GameBlock* b);

  // The piece while it is still the same incarnation and not back in the pool; null otherwise.
  GameBlock* get() const;
  GameBlock* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const BlockHandle& o) const { return get() == o.get(); }
  bool operator==(const GameBlock* b) const { return get() == b; }
  void Reset() { *this = BlockHandle(); }

 private:
  engine::Ref<GameBlock> ref_;
  uint32_t incarnation_ = 0;
};
