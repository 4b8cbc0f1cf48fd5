#pragma once
// What the guided tutorial waits for the player to do.
enum class ETutorialCondition : int { NONE = 0, SWAP = 1, TOUCH = 2 };
