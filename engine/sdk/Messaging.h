#pragma once
// Push-messaging stand-in: nothing arrives by itself on the desktop; Deliver* hands a token or a message to every
// subscriber (tests and tools), on the calling thread.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine::sdk {

struct PushNotification {
  std::string title;
  std::string body;
};

struct PushMessage {
  std::string from;  // the message's own sender field; may be empty
  std::optional<PushNotification> notification;
  std::map<std::string, std::string> data;
};

struct Messaging {
  using TokenHandler = std::function<void(const std::string& sender, const std::string& token)>;
  using MessageHandler = std::function<void(const std::string& sender, const PushMessage& message)>;

  static int AddTokenReceived(TokenHandler fn);      // thread-safe
  static int AddMessageReceived(MessageHandler fn);  // thread-safe
  static void Remove(int id);
  static int subscribers();

  static void DeliverToken(const std::string& sender, const std::string& token);
  static void DeliverMessage(const std::string& sender, const PushMessage& message);
  static void Reset();  // tests: no subscribers
};

}  // namespace engine::sdk
