#pragma once
// The visual check of the engine layer: a 9×9 board with a piece of every kind, tweens, an animated piece,
// particles and a sound on click.
inline constexpr const char* kDemoScene = "Demo";

void RegisterDemoScene();
