/*
 * Sets a target of 60 frames per second, then prepares the object pool before LogicManager, so
 * pooled objects are ready when the turns begin.
 */
#include "play/PlayManager.h"

#include "core/DynamicObjectPool.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "play/LogicManager.h"

void PlayManager::Start() {
  engine::sdk::Application::SetTargetFrameRate(60);
  engine::sdk::Application::SetVSyncCount(0);
  if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance()) pool->Init();
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Init();
  else engine::Log::Error("PlayManager: the scene has no LogicManager; the stage does not start");
}
