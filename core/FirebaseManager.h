#pragma once
// Checks the analytics SDK, reports the login event and logs push messages. The check answers on an SDK thread;
// its handlers touch no game state, only the SDK and the log.
#include <string>

#include "core/Singleton.h"
#include "engine/sdk/Messaging.h"

class FirebaseManager : public Singleton<FirebaseManager> {
 public:
  void Init();

  static void OnTokenReceived(const std::string& sender, const std::string& token);
  static void OnMessageReceived(const std::string& sender, const engine::sdk::PushMessage& e);

  // The dependency check's answer (SDK thread).
  static void OnDependencies(bool available);
};
