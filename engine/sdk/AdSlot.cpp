/*
 * Runs the timed loads and shows of ads on the main thread. A request checks and sets the slot's
 * flags, then queues an entry stamped with the time and frame. Step, hooked into the
 * MainThreadQueue phase by the first accepted request, collects the entries that are due. A
 * finished load marks its slot loaded and calls notifyLoaded directly, while a finished show hands
 * its callbacks to a worker. A slot must be loaded before it can be shown, and a show uses up that
 * load.
 */
#include "engine/sdk/AdSlot.h"

#include <mutex>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Workers.h"

namespace engine::sdk {

AdOverlay CurrentAdOverlay();
void ResetAdPump();

namespace {

struct PendingLoad {
  // Weak, so a waiting load does not keep an abandoned slot alive; Step drops the entry once
  // lock() gives null.
  std::weak_ptr<AdSlot> slot;
  double t0;
  int64_t frame;
  double delay;
};

struct PendingShow {
  std::shared_ptr<AdSlot> slot;  // kept: the reward is owed even if the ad object is replaced meanwhile
  double t0;
  int64_t frame;
  AdConfig config;
  std::function<void(double, std::string)> earned;
  std::function<void()> closed;
};

// Main thread only, like the ad objects themselves.
struct Pump {
  bool hooked = false;
  std::vector<PendingLoad> loads;
  std::vector<PendingShow> shows;
};

Pump& P() {
  static Pump p;
  return p;
}

bool Due(double t0, int64_t frame, double delay) {
  // The frame test holds back even a zero delay: a request made in frame 10 is due in frame 11 at
  // the earliest.
  return Time::frameCount() > frame && Time::unscaledTime() - t0 >= delay;
}

void Step() {
  auto& p = P();
  // Due entries leave the queues before handlers run, because a handler may request another load
  // or show, and a push_back during the walk could invalidate the iterators.
  std::vector<std::shared_ptr<AdSlot>> loaded;
  for (auto it = p.loads.begin(); it != p.loads.end();) {
    auto slot = it->slot.lock();
    // CancelLoad only clears the flag; the cancelled entry itself is removed here.
    if (!slot || !slot->loading) {
      it = p.loads.erase(it);
    } else if (Due(it->t0, it->frame, it->delay)) {
      loaded.push_back(std::move(slot));
      it = p.loads.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<PendingShow> ended;
  for (auto it = p.shows.begin(); it != p.shows.end();) {
    if (Due(it->t0, it->frame, Ads::kShowSeconds)) {
      ended.push_back(std::move(*it));
      it = p.shows.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& slot : loaded) {
    slot->loading = false;
    slot->loaded = true;
    Log::Info(slot->kind + " " + slot->unit + ": loaded");
    if (slot->notifyLoaded) {
      auto notify = slot->notifyLoaded;  // the handler may drop the ad object
      Guard(slot->kind + " onLoaded", notify);
    }
  }
  for (auto& show : ended) {
    show.slot->showing = false;
    std::string name = show.slot->kind + " " + show.slot->unit;
    // Worked out before earned is moved into the worker's lambda, since a moved-from function can
    // no longer be tested reliably.
    bool earns = show.config.earns && show.earned;
    Log::Info(name + (earns ? ": finished, reward earned" : ": closed"));
    Workers::Run([name, earns, amount = show.config.amount, type = show.config.type, earned = std::move(show.earned),
                  closed = std::move(show.closed)] {
      if (earns) Guard(name + " onEarned", [&] { earned(amount, type); });
      if (closed) Guard(name + " onClosed", closed);
    });
  }
}

void Hook() {
  auto& p = P();
  if (p.hooked) return;
  p.hooked = true;
  App::AddPhaseHook(Phase::MainThreadQueue, Step);
  Workers::JoinAtQuit();
}

}  // namespace

void AdSlot::RequestLoad(const std::shared_ptr<AdSlot>& slot) {
  std::string name = slot->kind + " " + slot->unit;
  if (slot->showing || slot->loading || slot->loaded) {
    Log::Info(name + ": load ignored (" +
              (slot->showing ? "showing" : slot->loading ? "already loading" : "already loaded") + ")");
    return;
  }
  Hook();
  AdConfig config = Ads::ConfigFor(slot->unit);
  slot->loading = true;
  if (config.load == AdLoad::Never) {
    Log::Info(name + ": load requested; this unit never fills");
    return;  // stays loading for ever, as an ad request with no fill does
  }
  double delay = config.load == AdLoad::After ? config.delaySeconds : 0;
  P().loads.push_back({slot, Time::unscaledTime(), Time::frameCount(), delay});
}

void AdSlot::CancelLoad(const std::shared_ptr<AdSlot>& slot) { slot->loading = false; }

void AdSlot::RequestShow(const std::shared_ptr<AdSlot>& slot, std::function<void(double, std::string)> earned,
                         std::function<void()> closed) {
  std::string name = slot->kind + " " + slot->unit;
  if (!slot->loaded || slot->showing) {
    Log::Warning(name + ": show refused, " + (slot->showing ? "already showing" : "not loaded"));
    return;
  }
  Hook();
  slot->loaded = false;  // an ad plays once
  slot->showing = true;
  Log::Info(name + ": showing");
  // The unit's settings are copied now, so changing them during the show does not alter how it
  // ends.
  P().shows.push_back({slot, Time::unscaledTime(), Time::frameCount(), Ads::ConfigFor(slot->unit), std::move(earned),
                       std::move(closed)});
}

AdOverlay CurrentAdOverlay() {
  auto& p = P();
  if (p.shows.empty()) return {};
  const auto& s = p.shows.back();
  // A show begun at 10 s has 1.8 s left at 11.2 s. Once the time has run out but Step has not yet
  // removed the entry, the result is held at 0.
  double left = Ads::kShowSeconds - (Time::unscaledTime() - s.t0);
  return {true, s.slot->unit, left < 0 ? 0 : left};
}

void ResetAdPump() {
  auto& p = P();
  // Dropped entries never run their callbacks. The hooked flag stays set, so a later request does
  // not register Step a second time.
  p.loads.clear();
  p.shows.clear();
}

}  // namespace engine::sdk
