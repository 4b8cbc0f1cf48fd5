#pragma once
// A count of the changes to what the match search reads of a piece beyond gravity's DropState: its kind,
// colour, combine mark and pool state. With DropState and the moving flags' change counts it tells whether
// a search that found nothing would find nothing again.
#include <cstdint>

#include "core/Noticed.h"

struct PieceState {
  static inline uint64_t value = 1;
  static void Changed() { ++value; }
};

// A piece field whose every change of value counts in PieceState; reads as the plain value.
template <class T>
using Watched = Noticed<T, &PieceState::Changed>;
