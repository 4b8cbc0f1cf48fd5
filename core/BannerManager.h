#pragma once
// Shows a picture that links to one of our other games, picked at random when the banner starts.
#include <optional>
#include <vector>

#include "core/OtherGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class BannerManager : public engine::Component {
 public:
  std::vector<OtherGame> otherGames;  // set by the scene
  engine::Ref<engine::ui::Image> bannerImage;
  std::optional<OtherGame> otherGame;  // the entry chosen; none with an empty list

  void OnClickBanner();

 protected:
  void Start() override;
};
