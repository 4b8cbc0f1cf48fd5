#pragma once
// The rails of one order number, joined into an open chain or a closed loop, and one step of their turn.
#include <vector>

#include "engine/core/Ref.h"

class Rail;

class RailUnion {
 public:
  std::vector<engine::Ref<Rail>> rails;   // moving order once joined
  int power = 1;
  int order = -1;
  bool isCircle = true;

  void Setting(int _order) { order = _order; }
  void AddRail(Rail* rail);
  // Links the rails by position and puts them in moving order. Returns false when the rails form neither
  // one chain nor one loop; the union then moves as far as its walk from the start rail reaches.
  bool ConnectRail();
  // One rail step of every block on the union's NORMAL and TOP layers.
  void Moving();
  int Power() const { return power; }
  // The rails a step walks, start rail first; each is visited once.
  const std::vector<engine::Ref<Rail>>& Walk() const { return walk_; }

 private:
  std::vector<engine::Ref<Rail>> walk_;
  bool closedWalk_ = false;   // the walk's last rail leads back to its first: no passage at the end
};
