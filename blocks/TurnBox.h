#pragma once
// The turn box: open (RED, takes side and bomb hits) and closed (NONE, takes neither) in turn.
#include "blocks/ObstacleBlock.h"

class TurnBox : public ObstacleBlock {
 public:
  void SetProperty(const BlockProperty* blockProperty) override;
  void ActiveAbility() override;
};
