#pragma once
// The mission icons that fly to the display, by kind.
#include <memory>
#include <string>
#include <vector>

#include "core/EID.h"
#include "core/Singleton.h"
#include "engine/render/Sprite.h"

struct MissionSprite {
  std::string name;
  EID ID = EID::NONE;
  std::vector<std::shared_ptr<const engine::Sprite>> values;
};

class MissionCollectContainer : public Singleton<MissionCollectContainer> {
 public:
  std::vector<MissionSprite> missionSprites;
  // Sprite `value` (from 0) of the first entry of kind `id` that has it; null when none has.
  std::shared_ptr<const engine::Sprite> GetSpriteOrNull(EID id, int value) const {
    for (const MissionSprite& m : missionSprites)
      if (m.ID == id && value >= 0 && value < static_cast<int>(m.values.size())) return m.values[static_cast<size_t>(value)];
    return nullptr;
  }
};
