#pragma once
// One promotion entry of the banner: a picture and the store links of another of our games.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

struct OtherGame {
  std::shared_ptr<const engine::Sprite> sprite;
  std::string address_aos;  // the link opened
  std::string address_ios;  // kept with the entry; not used
};
