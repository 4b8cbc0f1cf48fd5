#include "engine/core/Object.h"

namespace engine {

Object::Object() {
  using namespace detail;
  if (!freeSlots.empty()) {
    slot_ = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slotGenerations.size());
    slotGenerations.push_back(1);
    slotTable = slotGenerations.data();
  }
  gen_ = slotGenerations[slot_];
}

Object::~Object() {
  using namespace detail;
  // Generation 0 is what an empty Ref carries, so skip it on wrap-around.
  uint32_t next = slotGenerations[slot_] + 1;
  slotGenerations[slot_] = next == 0 ? 1 : next;
  freeSlots.push_back(slot_);
}

}  // namespace engine
