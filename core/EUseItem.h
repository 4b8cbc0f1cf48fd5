#pragma once
// Boosters; NONE also stands for gold in reward lists.

enum class EUseItem : int { NONE = 0, HAMMER = 1, CROSS = 2, BOMB = 3, COLOR = 4 };
