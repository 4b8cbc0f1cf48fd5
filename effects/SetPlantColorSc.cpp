/*
 * Registers a behaviour without handlers, so that its name still resolves.
 */
#include "effects/SetPlantColorSc.h"

namespace {
const bool kRegistered = engine::StateBehaviours::Register<SetPlantColorSc>("SetPlantColorSc");
}
