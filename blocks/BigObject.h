#pragma once
// A multi-cell object laid over a footprint of cells: the side objects, the tablet and the gear.
#include <vector>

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
  bool IsEndAnim = true;
  std::vector<engine::Ref<BigObjectSub>> subParts;   // the breakable parts; their order decides which breaks first

  virtual void Setting(EColor _color, engine::Vector2Int _matrix, engine::Vector2Int _size) {
    color = _color;
    matrix = _matrix;
    size = _size;
    IsEndAnim = true;
  }
  engine::Vector2Int LeftTopPosition() const { return matrix; }
  engine::Vector2Int Size() const { return size; }
  // Ends one pop phase for the object.
  void EndBomb() { isDamagedOnce = false; }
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
