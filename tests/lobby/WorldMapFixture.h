#pragma once
// A lobby canvas with the world map built as the game builds it, over a fresh profile in a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EncryptedPlayerPrefs.h"
#include "core/PlayerData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Sprite.h"
#include "lobby/DynamicWorldMap.h"
#include "lobby/StageButton.h"
#include "lobby/WorldMapUi.h"
#include "play/StageStatus.h"
#include "support/TempDir.h"

namespace worldmap_test {

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    EncryptedPlayerPrefs::Reset();
    engine::Paths::SetDataDir(dir.path());
    engine::Prefs::Reload();
    StageStatus::isStageClear = false;
    profile = &engine::CreateObject("PlayerData").AddComponent<PlayerData>();
    engine::ui::UiSystem::Install();
  }
  void TearDown() override {
    engine::App::Reset();
    EncryptedPlayerPrefs::Reset();
    StageStatus::isStageClear = false;
  }

  // The map as the lobby holds it; its set-up runs on the first frame.
  DynamicWorldMap& BuildMap() {
    engine::GameObject& root = engine::CreateUiObject("Lobby");
    root.AddComponent<engine::ui::Canvas>();
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0);
    map = &WorldMapUi::Build(root);
    engine::App::RunFrame();
    return *map;
  }

  float ContentY() const { return map->viewPort->transform().localPosition().y; }
  void ScrollTo(float y) {
    map->viewPort->transform().SetLocalPosition({0, y, 0});
    engine::App::RunFrame();
  }

  // Buttons on a page picture, by stage number; hidden ones are left out unless asked for.
  std::vector<StageButton*> ButtonsOn(engine::GameObject& page, bool hiddenToo = false) const {
    std::vector<StageButton*> out;
    for (engine::GameObject* c : page.children())
      if (auto* b = c->GetComponent<StageButton>(); b && (hiddenToo || c->activeSelf())) out.push_back(b);
    return out;
  }
  std::vector<int> NumbersOn(engine::GameObject& page, bool hiddenToo = false) const {
    std::vector<int> out;
    for (StageButton* b : ButtonsOn(page, hiddenToo)) out.push_back(b->_getStageNum());
    return out;
  }
  StageButton* Button(int stage) const {
    for (engine::GameObject* page : {map->WorldMapImage_0.get(), map->WorldMapImage_1.get()})
      for (StageButton* b : ButtonsOn(*page, true))
        if (b->_getStageNum() == stage) return b;
    return nullptr;
  }
  // The page a picture holds, read from its first button: (number - 1) / 20.
  int PageOf(engine::GameObject& page) const {
    auto numbers = NumbersOn(page, true);
    return numbers.empty() ? -1 : (numbers.front() - 1) / 20;
  }
  static std::string SpriteName(const engine::ui::Image* image) {
    return image && image->sprite() ? image->sprite()->name() : "";
  }

  testsupport::TempDir dir;
  PlayerData* profile = nullptr;
  DynamicWorldMap* map = nullptr;
};

}  // namespace worldmap_test
