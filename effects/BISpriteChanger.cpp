/*
 * Picks a logo once at Start from the player's language number, or from the device language when
 * that number is 0. Languages without their own logo leave the image as it was set up.
 */
#include "effects/BISpriteChanger.h"

#include <string>

#include "core/PlayerData.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "engine/ui/Image.h"

void BISpriteChanger::Start() {
  PlayerData* player = PlayerData::GetInstance();
  engine::ui::Image* image = _biImage.get();
  if (!player || !image) return;
  int language = player->NumLanguage();
  if (language == 0) {   // not chosen yet: the device decides
    std::string system = engine::sdk::Application::systemLanguage();
    // No sprite is listed for -1, so any other device language keeps the existing logo.
    language = system == "Japanese" ? 10 : system == "ChineseSimplified" ? 11 : system == "ChineseTraditional" ? 12 : -1;
  }
  const std::shared_ptr<const engine::Sprite>* chosen =
      language == 10 ? &_japaneseBI : language == 11 ? &_chineseBI_SW : language == 12 ? &_chineseBI_TW : nullptr;
  if (!chosen) return;
  image->SetSprite(*chosen);
  engine::Log::Info("logo for language " + std::to_string(language));
}
