#pragma once
// The lobby scene. Its builder places the lobby's objects in drawing order (the popup host last, so popups
// draw over everything); lobby features add their objects here.
inline constexpr const char* kMainScene = "MainScene";

void RegisterMainScene();
