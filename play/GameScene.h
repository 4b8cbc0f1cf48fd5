#pragma once
// The stage scene: the board of StageManager::StageNumber, the camera, the heads-up display and the turn.
inline constexpr const char* kGameScene = "GameScene";

class GameUI;

void RegisterGameScene();
// The display with its slots, bar and stars, on a canvas of its own; used by the scene and by tests.
GameUI& BuildGameUI();
