/*
 * Fills one theme's entry on the world map and jumps to that theme when pressed.
 * SetWorldThemeNumber stores the theme number that MoveWorldMap later hands to the map, so it has
 * to run first.
 */
#include "lobby/WorldMapNavigator.h"

#include <string>

#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/DynamicWorldMap.h"

using namespace engine;

void WorldMapNavigator::SetWorldThemeNumber(int num, std::shared_ptr<const Sprite> WorldMapSprite) {
  worldThemeNumber = num;
  if (auto* image = worldMapThemeImage.get()) image->SetSprite(std::move(WorldMapSprite));
  // Themes count from 0 and stages from 1, so theme 0 covers 1 to kThemeStages and theme 1 starts
  // at kThemeStages + 1.
  const int first = kThemeStages * num + 1, last = kThemeStages * num + kThemeStages;
  if (auto* text = stageListText.get()) text->SetText(std::to_string(first) + "-" + std::to_string(last));
  PlayerData* data = PlayerData::GetInstance();
  // A theme opens once the player's level reaches the last stage of the theme before it; without a
  // profile the level counts as 0, which leaves only theme 0 open.
  const bool locked = (data ? data->PresentLevel() : 0) < kThemeStages * num;
  if (auto* image = worldMapThemeImage.get()) image->SetColor(locked ? worldMapRockColor : Color{1, 1, 1, 1});
  if (GameObject* rock = RockImage.get()) rock->SetActive(locked);
  int total = 0;
  if (data)
    for (int s = first; s <= last; ++s) total += data->GetLevelStartCount(s);
  if (auto* text = themeStarCountText.get()) text->SetText(std::to_string(total) + "/" + std::to_string(kThemeStars));
  if (auto* bar = starBarGauge.get()) bar->SetFillAmount(float(total) / float(kThemeStars));
}

void WorldMapNavigator::MoveWorldMap() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->PlayButtonPush);
  if (DynamicWorldMap* map = dynamicWorldMap.get()) map->MoveWorldMap(worldThemeNumber);
}
