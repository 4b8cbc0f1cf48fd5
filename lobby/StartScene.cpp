/*
 * Registers the first scene with a builder that creates one object carrying LoadDummy.
 */
#include "lobby/StartScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "lobby/LoadDummy.h"

void RegisterStartScene() {
  engine::SceneManager::Register(kStartScene, [] { engine::CreateObject("LoadDummy").AddComponent<LoadDummy>(); });
}
