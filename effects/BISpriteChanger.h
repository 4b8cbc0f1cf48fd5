#pragma once
// Shows the logo that fits the display language.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

class BISpriteChanger : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _biImage;
  std::shared_ptr<const engine::Sprite> _japaneseBI;
  std::shared_ptr<const engine::Sprite> _chineseBI_SW;
  std::shared_ptr<const engine::Sprite> _chineseBI_TW;

 protected:
  void Start() override;
};
