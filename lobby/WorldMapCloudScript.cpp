/*
 * Registers the cloud state hook by name, once however often Register is called.
 */
#include "lobby/WorldMapCloudScript.h"

void WorldMapCloudScript::Register() {
  static const bool done = engine::StateBehaviours::Register<WorldMapCloudScript>("WorldMapCloudScript");
  (void)done;
}
