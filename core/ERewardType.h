#pragma once
// Placement of a rewarded video.
enum class ERewardType : int { MAIN = 0, PLAY = 1, MOVE = 2, RESULT = 3, ROULETTE = 4, SHOP = 5, CONTINUE = 6 };
