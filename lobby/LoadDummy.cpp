/*
 * Waits 0.1 seconds, then asks for the loading scene by name.
 */
#include "lobby/LoadDummy.h"

#include "engine/core/SceneManager.h"
#include "lobby/LoadScene.h"

engine::Sequence LoadDummy::Dummy() {
  co_await engine::WaitSeconds{kWaitSeconds};
  engine::SceneManager::LoadScene(kLoadScene);
}
