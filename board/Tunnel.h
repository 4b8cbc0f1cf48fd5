#pragma once
// The stage editor's model of one tunnel end. The editor's tunnel list owns both ends; the end kept in
// that list is the exit and its partner the entrance.
#include "engine/Math.h"

class Tunnel {
 public:
  engine::Vector2Int Matrix() const { return matrix; }
  void SetMatrix(engine::Vector2Int m) { matrix = m; }
  Tunnel* OppenentTunnel() const { return oppenentTunnel; }
  void SetOppenentTunnel(Tunnel* t) { oppenentTunnel = t; }

 private:
  engine::Vector2Int matrix;
  Tunnel* oppenentTunnel = nullptr;
};
