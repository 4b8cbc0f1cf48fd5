#pragma once
// The editor scene built headless on a stage, with a content folder of the test's choosing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/EditImageTile.h"
#include "editor/EditorScenes.h"
#include "editor/EditorToggleManager.h"
#include "editor/MapEditor.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/render/Screen.h"
#include "play/StageManager.h"
#include "support/TempDir.h"

// The content folder is a copy of its own: the shipped tables and base map, and stages 5, 12 and 18 frozen as the
// tests know them (the shipped stages change as they are authored).
class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Screen::SetSize(kEditorWindowWidth, kEditorWindowHeight);
    RegisterEditorScenes();
    namespace fs = std::filesystem;
    for (const char* f : {"BlockData.json", "SpecialTileItemList.json", "MapData/Base_Mapdata.json"}) {
      fs::create_directories(fs::path(res / f).parent_path());
      fs::copy_file(fs::path(LUMORIA_RES_DIR) / f, res / f);
    }
    for (const char* n : {"0005", "0012", "0018"})
      fs::copy_file(std::string(LUMORIA_TEST_FIXTURES) + "/editor/" + n + ".json", res / ("MapData/" + std::string(n) + ".json"));
    engine::Paths::SetResDir(res.path());
  }
  void TearDown() override {
    engine::App::Reset();
    StageManager::StageNumber = 0;
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
  }
  // Opens stage n in the editor and lets its components start.
  MapEditor& Open(int n) {
    StageManager::StageNumber = n;
    engine::SceneManager::LoadSceneImmediate(kEditorScene);
    engine::App::RunFrames(2);
    MapEditor* editor = MapEditor::GetInstance();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  static EditorToggleManager& Hub() { return *EditorToggleManager::GetInstance(); }
  // The on-screen cell showing model cell (x, y) of the shown SubMap.
  static EditImageTile& View(MapEditor& e, int x, int y) {
    EditImageTile* v = e.GetImageTile({x, y});
    EXPECT_NE(v, nullptr) << x << "," << y;
    return *v;
  }
  // One pass of a held pointer over a cell.
  static void Paint(EditImageTile& cell) {
    MapEditor::GetInstance()->IsMouseDown = true;
    cell.isMouseActive = false;
    cell.PaintStep();
    cell.isMouseActive = false;
  }
  static std::string Written(MapEditor& e) { return engine::WriteRecord(e.BuildRecord()); }
  testsupport::TempDir res;
};
