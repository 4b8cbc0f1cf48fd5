/*
 * Counts nested build scopes in the shared World, which handles the closing of each one.
 */
#include "engine/core/BuildScope.h"

#include "engine/core/World.h"

namespace engine {

BuildScope::BuildScope() { ++detail::World::Get().buildDepth; }
BuildScope::~BuildScope() { detail::World::Get().CloseBuildScope(); }
bool BuildScope::open() { return detail::World::Get().buildDepth > 0; }

}  // namespace engine
