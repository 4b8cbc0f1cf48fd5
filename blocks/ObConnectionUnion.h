#pragma once
// The cells of one rope, linked and ordered: a chain from its head, or a circle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ObConnection;

class ObConnectionUnion : public engine::Component {
 public:
  std::vector<engine::Ref<ObConnection>> connections;
  int Order = 0;
  bool isCircle = true;

  void AddConnection(ObConnection* connection) { connections.emplace_back(connection); }
  void ConnectConnections();
};
