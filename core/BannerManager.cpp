#include "core/BannerManager.h"

#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"

using engine::Log;

void BannerManager::Start() {
  if (otherGames.empty()) return;
  // Visual only: the gameplay stream is left alone.
  int pick = engine::Random::Effects().Range(0, static_cast<int>(otherGames.size()));
  otherGame = otherGames[pick];
  if (auto* image = bannerImage.get()) image->SetSprite(otherGame->sprite);
  Log::Info("BannerManager: showing " + std::to_string(pick) + " " +
            (otherGame->sprite ? otherGame->sprite->name() : std::string("(no picture)")) + " " + otherGame->address_aos);
}

void BannerManager::OnClickBanner() {
  if (!otherGame) return;
  // Configured links only ever go to the web: no other scheme is handed to the opener.
  const std::string& url = otherGame->address_aos;
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    Log::Warning("BannerManager: link is not http or https; not opened");
    return;
  }
  engine::sdk::Application::OpenURL(url);
}
