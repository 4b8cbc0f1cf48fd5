/*
 * Registers the second name with its own type, which inherits the exit handling unchanged.
 */
#include "effects/SetActivePerrent.h"

namespace {
const bool kRegistered = engine::StateBehaviours::Register<SetActivePerrent>("SetActivePerrent");
}
