#pragma once
// State behaviour kept for the authored animations that name it; it does nothing.
#include "engine/anim/StateBehaviour.h"

class SetPlantColorSc : public engine::StateBehaviour {};
