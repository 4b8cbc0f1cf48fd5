#pragma once
// A connection piece: pieces of one order joined along one-way links; the linking comes with connections.
#include "blocks/ObstacleBlock.h"
#include "board/EOneWay.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"

class GameTile;

struct ConnectionProperty {
  int hp = 0;
  int order = 0;
  EOneWay direction{};
};

struct ConnectionOnMatrix {
  engine::Vector2Int matrix{0, 0};
  ConnectionProperty property;
};

class ObConnection : public ObstacleBlock {
 public:
  ConnectionOnMatrix connectionOnMatrix;
  void SettingConnection(GameTile*, const ConnectionOnMatrix& _connectionOnMatrix) {
    connectionOnMatrix = _connectionOnMatrix;
  }
};
