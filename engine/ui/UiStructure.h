#pragma once
// A count bumped whenever a rect, canvas or scaler is added or taken off, or any object is re-parented: lookups
// that depend only on those (a rect's own canvas and parent rect, a canvas's root, its scaler) are kept while
// the count stands, instead of searching the components again for every size asked.
#include <cstdint>

namespace engine::ui::detail {
inline uint64_t uiStructure = 1;
inline void UiStructureChanged() { ++uiStructure; }
}  // namespace engine::ui::detail
