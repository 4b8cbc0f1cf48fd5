#pragma once
// How many entries a page's layout record holds. Its parallel lists are read over their common length: a record
// whose lists differ (cut short by hand) is logged once and never read past its shortest list.
#include <cstddef>
#include <memory>

#include "core/WorldMapDecoData.h"
#include "core/WorldMapStageData.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

// `theme` and `number` name the page in the log line.
size_t DecoCount(const WorldMapDecoData& d, int theme, int number);
size_t StageCount(const WorldMapStageData& d, int theme, int number);

// Shows `go` under `page` as decoration i of the record: drawing order, picture (none when null), local position,
// size and horizontal scale; the vertical scale is 1.
void LayOutDecoration(engine::GameObject& go, engine::Transform& page, const WorldMapDecoData& d, size_t i,
                      std::shared_ptr<const engine::Sprite> sprite);
