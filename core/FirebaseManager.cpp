/*
 * Starts analytics and push messaging in two steps: Init requests a dependency check, and its
 * callback logs the login event and registers the two push handlers. Those handlers only write to
 * the log.
 */
#include "core/FirebaseManager.h"

#include "engine/io/Log.h"
#include "engine/sdk/Analytics.h"

using engine::Log;
using engine::sdk::Analytics;
using engine::sdk::Messaging;

void FirebaseManager::Init() { Analytics::CheckDependencies(&FirebaseManager::OnDependencies); }

void FirebaseManager::OnDependencies(bool available) {
  // On failure the login event is not sent and no push handler is registered; nothing here
  // retries.
  if (!available) {
    Log::Error("FirebaseManager: could not resolve all analytics dependencies: Unavailable");
    return;
  }
  Log::Info("FirebaseManager: default application ready");
  Analytics::LogEvent("login");
  Messaging::AddTokenReceived(&FirebaseManager::OnTokenReceived);
  Messaging::AddMessageReceived(&FirebaseManager::OnMessageReceived);
}

// The token identifies the device to the push service: it stays out of the log.
void FirebaseManager::OnTokenReceived(const std::string&, const std::string&) {
  Log::Info("Received Registration Token: ");
}

void FirebaseManager::OnMessageReceived(const std::string& sender, const engine::sdk::PushMessage& e) {
  Log::Info("Received a new message from: " + sender);
  // The notification part is optional, so it is tested before its title and body are read.
  if (e.notification) {
    Log::Info("title: " + e.notification->title);
    Log::Info("body: " + e.notification->body);
  }
  if (!e.from.empty()) Log::Info("from: " + e.from);
  // An empty map prints no heading either.
  if (!e.data.empty()) {
    Log::Info("data:");
    for (const auto& [key, value] : e.data) Log::Info("  " + key + ": " + value);
  }
}
