#pragma once
// Base of everything a Ref can point at: a slot in the instance table plus the generation it was made in.
#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
// Generation per slot; bumped when the occupant is deleted so every Ref to it reads null. Main thread only.
// The table only grows, and a slot is only read through a Ref made from a live object, so every slot asked
// about is in it: the check is one load and a compare (it runs in every hot loop of the board).
inline std::vector<uint32_t> slotGenerations;
inline const uint32_t* slotTable = nullptr;  // slotGenerations.data(), kept as it moves
inline std::vector<uint32_t> freeSlots;
inline bool SlotAlive(uint32_t slot, uint32_t gen) { return slotTable[slot] == gen; }
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t instanceSlot() const { return slot_; }
  uint32_t instanceGeneration() const { return gen_; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine
