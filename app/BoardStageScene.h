#pragma once
// Viewing scene for one stage's board as the board build makes it (`lumoria --scene Board --stage N`),
// until the game scene exists. Multi-SubMap stages run their opening camera sweep.
inline constexpr const char* kBoardStageScene = "Board";

void RegisterBoardStageScene();
