#pragma once
// An outline round a world text: eight tinted copies of it, offset round the text in screen space.
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

class TextOutline : public engine::Component {
 public:
  float pixelSize = 0.2f;
  engine::Color outlineColor = engine::Color(0, 0, 0, 1);
  bool resolutionDependant = false;
  int doubleResolution = 1024;
  int correctionValue = 0;
  engine::Ref<engine::WorldText> textMesh;
  engine::Ref<engine::WorldText> meshRenderer;   // the text is its own renderer
  bool isDead = false;

  // Removes the copies and this component; the text stays.
  void Dead();

 protected:
  void Start() override;
  void LateUpdate() override;
};
