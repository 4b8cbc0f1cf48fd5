#pragma once
// Viewing scene for the board model: a 9x9 board of every cell kind with pieces of several kinds, drawn
// with the game's sprites (`lumoria --scene BoardModel`).
inline constexpr const char* kBoardModelScene = "BoardModel";

void RegisterBoardModelScene();
