#pragma once
// State behaviour under its second authored name: the same as SetActiveParent.
#include "effects/SetActiveParent.h"

class SetActivePerrent : public SetActiveParent {};
