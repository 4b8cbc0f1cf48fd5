#pragma once
// The icon shown for a mission of one kind.
#include <memory>

#include "core/EID.h"

namespace engine {
class Sprite;
}

struct MissionImage {
  EID eID = EID::NONE;
  std::shared_ptr<const engine::Sprite> MissionSprite;
};
