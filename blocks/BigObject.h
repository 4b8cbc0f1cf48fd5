#pragma once
// A multi-cell object laid over a footprint of cells: the side objects, the tablet and the gear.
#include <map>
#include <vector>

#include "engine/render/SpriteRenderer.h"

#include "blocks/BigObjectSub.h"
#include "core/EColor.h"
#include "core/EDirection.h"
#include "core/EID.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BigObject : public engine::Component {
 public:
  ~BigObject() override = default;

  EID ID = EID::NONE;
  EColor color = EColor::NONE;
  engine::Vector2Int matrix{0, 0};   // left-top cell of the footprint
  engine::Vector2Int size{0, 0};
  int hp = 1;
  bool isDamagedOnce = false;   // its hit of the current pop phase is taken
  std::map<engine::Vector2Int, bool> isDamaged;   // one entry per footprint cell, cleared every pop phase
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;   // the pictures the tutorial lifts
  std::vector<int> correctionValue;   // each picture's order above 400, taken at Setting
  bool IsEndAnim = true;
  std::vector<engine::Ref<BigObjectSub>> subParts;   // the breakable parts; their order decides which breaks first

  virtual void Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int _size) {
    color = _color;
    matrix = _matrix;
    size = _size;
    isDamaged.clear();
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) isDamaged[matrix + engine::Vector2Int{x, y}] = false;
    IsEndAnim = true;
  }
  engine::Vector2Int LeftTopPosition() const { return matrix; }
  engine::Vector2Int Size() const { return size; }
  // Ends one pop phase for the object.
  void EndBomb() {
    for (auto& [cell, hit] : isDamaged) hit = false;
    isDamagedOnce = false;
  }
  // Records each picture's order above 400; the side objects call it when set up.
  void TakeCorrectionValues() {
    correctionValue.clear();
    for (const auto& r : renderers) correctionValue.push_back(r ? r->sortingOrder() - 400 : 0);
  }
  // Lifted pictures sit 1000 higher and leave the board's mask.
  void LiftRenderers(bool value) {
    for (size_t i = 0; i < renderers.size() && i < correctionValue.size(); ++i)
      if (auto* r = renderers[i].get()) {
        r->SetSortingOrder(correctionValue[i] + (value ? 1400 : 400));
        r->SetMaskInteraction(value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
      }
  }
  // A hit on one of its parts, at that part's cell; the kinds decide what it costs them.
  virtual void SidePop(EColor, EDirection, engine::Vector2Int) {}
  virtual void BombPop(engine::Vector2Int) {}
  virtual void Damaged() {}
  virtual void SetHighlight(bool) {}
  virtual void Clear() {}

  // Parts still on the board, in order.
  std::vector<BigObjectSub*> PresentParts() const {
    std::vector<BigObjectSub*> out;
    for (const auto& r : subParts)
      if (BigObjectSub* s = r.get(); s && s->gameObject().activeSelf()) out.push_back(s);
    return out;
  }
};
