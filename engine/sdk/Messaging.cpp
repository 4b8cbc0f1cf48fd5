/*
 * Keeps token and message subscribers in two lists behind one mutex and hands deliveries to them.
 * Adding a handler returns an id for Remove(); delivering copies the matching list under the lock
 * and then calls the handlers in the order they were added.
 */
#include "engine/sdk/Messaging.h"

#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace engine::sdk {

namespace {
struct State {
  std::mutex lock;
  // One counter serves both lists, so an id is unique across them and Remove() can search both
  // without knowing the kind.
  int next = 0;
  std::vector<std::pair<int, Messaging::TokenHandler>> tokens;
  std::vector<std::pair<int, Messaging::MessageHandler>> messages;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Messaging::AddTokenReceived(TokenHandler fn) {
  std::lock_guard l(S().lock);
  S().tokens.emplace_back(++S().next, std::move(fn));
  return S().next;
}

int Messaging::AddMessageReceived(MessageHandler fn) {
  std::lock_guard l(S().lock);
  S().messages.emplace_back(++S().next, std::move(fn));
  return S().next;
}

void Messaging::Remove(int id) {
  std::lock_guard l(S().lock);
  std::erase_if(S().tokens, [id](const auto& e) { return e.first == id; });
  std::erase_if(S().messages, [id](const auto& e) { return e.first == id; });
}

int Messaging::subscribers() {
  std::lock_guard l(S().lock);
  return static_cast<int>(S().tokens.size() + S().messages.size());
}

// Handlers run on a snapshot, outside the lock, so they may subscribe or unsubscribe.
void Messaging::DeliverToken(const std::string& sender, const std::string& token) {
  std::vector<std::pair<int, TokenHandler>> list;
  {
    std::lock_guard l(S().lock);
    list = S().tokens;
  }
  // A handler removed by another one during this loop is still called, because the copy holds it.
  for (auto& entry : list) Guard("Messaging token handler", [&] { entry.second(sender, token); });
}

void Messaging::DeliverMessage(const std::string& sender, const PushMessage& message) {
  std::vector<std::pair<int, MessageHandler>> list;
  {
    std::lock_guard l(S().lock);
    list = S().messages;
  }
  for (auto& entry : list) Guard("Messaging message handler", [&] { entry.second(sender, message); });
}

// The counter is left running, so an id from before the reset cannot remove a later subscriber.
void Messaging::Reset() {
  std::lock_guard l(S().lock);
  S().tokens.clear();
  S().messages.clear();
}

}  // namespace engine::sdk
