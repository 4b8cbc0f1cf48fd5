#pragma once
// Starts the social-network SDK once and reports each activation of the application to it.
#include "core/Singleton.h"

class FaceBookManager : public Singleton<FaceBookManager> {
 public:
  void Init();

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  bool paused_ = false;
};
