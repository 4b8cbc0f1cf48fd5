#pragma once
// Base of every piece on the board; it carries nothing of its own.
#include "engine/core/Component.h"

class Block : public engine::Component {};
