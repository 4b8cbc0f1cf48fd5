/*
 * Answers purchases with one configured result held in an atomic. Configure() sets it from text,
 * and Purchase() posts it to the main-thread queue.
 */
#include "engine/sdk/Store.h"

#include <atomic>

#include "engine/core/MainThread.h"
#include "engine/io/Log.h"

namespace engine::sdk {

namespace {
std::atomic<PurchaseResult> gAnswer{PurchaseResult::Bought};
}

bool Store::Configure(std::string_view answer) {
  // Compares with Name(), so the accepted words are exactly those the log prints; "Bought" with a
  // capital is refused.
  for (PurchaseResult r : {PurchaseResult::Bought, PurchaseResult::Cancelled, PurchaseResult::Failed})
    if (answer == Name(r)) {
      gAnswer = r;
      return true;
    }
  return false;
}

PurchaseResult Store::answer() { return gAnswer; }

const char* Store::Name(PurchaseResult result) {
  switch (result) {
    case PurchaseResult::Bought: return "bought";
    case PurchaseResult::Cancelled: return "cancelled";
    case PurchaseResult::Failed: return "failed";
  }
  return "failed";
}

void Store::Purchase(std::string_view productId, std::function<void(PurchaseResult)> done) {
  // Fixed at the request, so a Configure() made before the answer arrives does not change this
  // purchase.
  const PurchaseResult result = gAnswer;
  std::string id(productId);
  Log::Info("Store: purchase " + id + " requested");
  MainThread::Post([id, result, done = std::move(done)] {
    Log::Info("Store: purchase " + id + " " + Name(result));
    if (done) done(result);
  });
}

void Store::Reset() { gAnswer = PurchaseResult::Bought; }

}  // namespace engine::sdk
