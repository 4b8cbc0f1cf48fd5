#include "effects/BISpriteChanger.h"

#include "core/PlayerData.h"
#include "engine/sdk/Application.h"
#include "engine/ui/Image.h"

void BISpriteChanger::Start() {
  PlayerData* player = PlayerData::GetInstance();
  engine::ui::Image* image = _biImage.get();
  if (!player || !image) return;
  int language = player->NumLanguage();
  if (language == 0) {   // not chosen yet: the device decides
    std::string system = engine::sdk::Application::systemLanguage();
    language = system == "Japanese" ? 10 : system == "ChineseSimplified" ? 11 : system == "ChineseTraditional" ? 12 : -1;
  }
  if (language == 10) image->SetSprite(_japaneseBI);
  if (language == 11) image->SetSprite(_chineseBI_SW);
  if (language == 12) image->SetSprite(_chineseBI_TW);
}
