#pragma once
// One rail cell of a stage: the track shape, its place in a union and its picture.
#include "core/EDirection.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}
class GameTile;

struct RailProperty {
  int power = 0;
  bool isRemove = false;
  int order = 0;
  int railKind = 0;
};

struct RailOnMatrix {
  engine::Vector2Int matrix{0, 0};
  RailProperty property;
};

class Rail : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> railRenderer;
  engine::Ref<GameTile> tile;
  RailOnMatrix railOnMatrix;
  engine::Ref<Rail> nextRail;
  engine::Ref<Rail> preRail;
  EDirection nextDirection = EDirection::NONE;
  EDirection preDirection = EDirection::NONE;

  // Shapes 1 to 12 set both sides and the picture; any other shape leaves the rail out of every union.
  void Setting(GameTile* _tile, const RailOnMatrix& _railOnMatrix);
  void SetHighlight(bool value);

  const RailOnMatrix& RailProperty() const { return railOnMatrix; }
  Rail* NextRail() const { return nextRail.get(); }
  Rail* PreRail() const { return preRail.get(); }
  GameTile* Tile() const { return tile.get(); }
  EDirection NextDirection() const { return nextDirection; }
  EDirection PreDirection() const { return preDirection; }
  void SetPreRail(Rail* r) { preRail = engine::Ref<Rail>(r); }
  void SetNextRail(Rail* r) { nextRail = engine::Ref<Rail>(r); }
  bool HasShape() const { return nextDirection != EDirection::NONE; }

 protected:
  void Awake() override;

 private:
  void FindRenderer();
};
