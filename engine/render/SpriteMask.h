#pragma once
// A rectangular window that masked sprites are clipped to (the board's window). Draws nothing itself.
#include "engine/Math.h"
#include "engine/core/Component.h"

namespace engine {

class SpriteMask : public Component {
 public:
  SpriteMask();
  ~SpriteMask() override;

  Vector2 size() const { return size_; }      // local units
  void SetSize(Vector2 s) { size_ = s; }
  Vector2 offset() const { return offset_; }  // centre, local units
  void SetOffset(Vector2 o) { offset_ = o; }
  Rect worldRect() const;                     // bounds of the transformed rectangle

  static std::vector<SpriteMask*> activeMasks();  // creation order

 private:
  Vector2 size_{1, 1};
  Vector2 offset_;
};

}  // namespace engine
