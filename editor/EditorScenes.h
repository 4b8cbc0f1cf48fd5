#pragma once
// The editor's scenes: the stage list, the stage editing scene and the world-map layout editor. The editor is a
// desktop tool and opens a window wider than the game's portrait one.
inline constexpr const char* kEditorScene = "PC_EditorScene";
inline constexpr const char* kEditorStageSelectScene = "EditorStageSelectScene";
inline constexpr const char* kWorldMapEditorScene = "WorldMapEditorScene";
inline constexpr int kEditorWindowWidth = 1600;
inline constexpr int kEditorWindowHeight = 960;

void RegisterEditorScenes();
void RegisterWorldMapEditorScene();
// True for the scenes that want the editor's window size.
bool IsEditorSceneName(const char* name);

#include <string>
// The unattended run of the command line: the editor plays `count` stages from `firstStage` by itself. False
// when `scene` is not the editor scene.
bool StartEditorAutoRun(const std::string& scene, int firstStage, int count);
// After the run: true when every stage was played and every report written (a clear message either way).
bool EditorAutoRunSucceeded();
