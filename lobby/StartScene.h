#pragma once
// The first scene of a run: nothing but the hand-over to the loading scene.
inline constexpr const char* kStartScene = "StartScene";

void RegisterStartScene();
