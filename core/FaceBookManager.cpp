/*
 * Activates the app at once if the SDK is initialised, otherwise from its init callback, and again
 * on resume.
 */
#include "core/FaceBookManager.h"

#include "engine/sdk/Social.h"

using engine::sdk::Social;

void FaceBookManager::Init() {
  if (Social::IsInitialized())
    Social::ActivateApp();
  else
    Social::Init([] { Social::ActivateApp(); });
}

void FaceBookManager::OnApplicationPause(bool paused) {
  // An unpause with no recorded pause before it is ignored.
  if (paused) {
    paused_ = true;
  } else if (paused_) {
    paused_ = false;
    Init();
  }
}
