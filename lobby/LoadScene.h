#pragma once
// The loading scene: the bar, the sequence that starts the services, and the service managers that live
// on in every later scene.
inline constexpr const char* kLoadScene = "LoadScene";

// Makes each keep-alive service manager that does not exist yet (a second pass makes none).
void MakeServiceManagers();
void RegisterLoadScene();
