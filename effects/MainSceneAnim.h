#pragma once
// Marks the lobby's animated root; it has no behaviour of its own.
#include "engine/core/Component.h"

class MainSceneAnim : public engine::Component {};
