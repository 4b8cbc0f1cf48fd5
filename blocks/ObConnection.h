#pragma once
// A rope cell: worn down like an obstacle to its last layer; a hit then sets off a chain that runs along
// the whole rope both ways, one cell per 0.09 s, removing every cell it reaches.
#include <array>
#include <memory>

#include "blocks/ObstacleBlock.h"
#include "board/EOneWay.h"
#include "core/SoundManager.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
class GameTile;
class Highlight;

struct ConnectionProperty {
  int hp = 0;
  int order = 0;
  EOneWay direction{};
};

// One level picture of the rope cell: which renderer shows it, and what.
struct ConnectionHpSetting {
  engine::Ref<engine::SpriteRenderer> renderer;
  std::shared_ptr<const engine::Sprite> hpSprite;
};

struct ConnectionOnMatrix {
  engine::Vector2Int matrix{0, 0};
  ConnectionProperty property;
};

class ObConnection : public ObstacleBlock {
 public:
  ConnectionOnMatrix connectionOnMatrix;
  EDirection nextDirection = EDirection::NONE;
  EDirection preDirection = EDirection::NONE;
  bool IsChainBomb = false;
  // The rope pieces toward each side of the cell, the hit sound and the tutorial lift of the rope.
  engine::Ref<engine::GameObject> leftRope, rightRope, upRope, downRope;
  SoundManager::Clip destroySound;
  engine::Ref<Highlight> highlight;
  engine::Ref<engine::SpriteRenderer> connectionRenderer;
  // Entry i-1 belongs to level i: a cell worn down to i layers shows levels i to 4.
  std::array<ConnectionHpSetting, 4> connectionHpSettings;

  void Init() override;
  void Setting(EColor _color, EID _id, int _hp, int _etc) override;
  void SetSprite();
  void SetHighlight(bool value) override;
  void SettingConnection(GameTile* _tile, const ConnectionOnMatrix& _connectionOnMatrix);
  void SetPreConnection(ObConnection* c) { preConnection = engine::Ref<ObConnection>(c); }
  void SetNextConnection(ObConnection* c) { nextConnection = engine::Ref<ObConnection>(c); }
  ObConnection* PreConnection() const { return preConnection.get(); }
  ObConnection* NextConnection() const { return nextConnection.get(); }
  const ConnectionProperty& Property() const { return connectionOnMatrix.property; }
  void WrapUpConnection();
  // Rope pieces shown toward each side (UP, LEFT, RIGHT, DOWN).
  bool RopeShown(EDirection side) const { return static_cast<int>(side) < 4 && rope[static_cast<int>(side)]; }

  void SidePop(EColor _color, EDirection _direction) override;
  void BombPop() override;
  void StartChainBomb(bool isNextDirection, bool isPreDirection);
  // The sides of a one-way shape: previous, then next; NONE for a shape outside the table.
  static std::pair<EDirection, EDirection> Sides(EOneWay way);

 private:
  void ShowRopes();
  engine::Ref<ObConnection> nextConnection;
  engine::Ref<ObConnection> preConnection;
  bool rope[4] = {false, false, false, false};
};
