#pragma once
// In-app purchase stand-in: no money ever changes hands. Each purchase answers on the main thread one frame later
// with what the configuration says (bought by default); every request and answer is logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine::sdk {

enum class PurchaseResult { Bought, Cancelled, Failed };

struct Store {
  // "bought", "cancelled" or "failed"; false (nothing changed) for anything else.
  static bool Configure(std::string_view answer);
  static PurchaseResult answer();
  static void Purchase(std::string_view productId, std::function<void(PurchaseResult)> done);
  static const char* Name(PurchaseResult result);
  static void Reset();  // tests
};

}  // namespace engine::sdk
