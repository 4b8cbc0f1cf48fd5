#pragma once
// Cell kind, stored in stage files by number.

enum class ETileKind : int { NORMAL = 0, VOID = 1, START = 2, END = 3, LADDER = 4 };

inline constexpr bool IsETileKindValue(int v) { return v >= 0 && v <= 4; }
