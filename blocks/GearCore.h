#pragma once
// The piece on a gear's centre cell: a tap reverses the gear, whatever the turn state.
#include "blocks/ObstacleBlock.h"

#include "blocks/Gear.h"

class GearCore : public ObstacleBlock {
 public:
  engine::Ref<Gear> gear;
  void SettingGear(Gear* _gear) { gear = engine::Ref<Gear>(_gear); }
  bool OnPointerDown(const engine::PointerEvent& e) override;
};
