// The popup host's gold registry: the counters on screen, refreshed and fixed together.
#include <algorithm>
#include <vector>

#include "play/PopupManager.h"
#include "play/UserGold.h"

void PopupManager::GoldAdd(UserGold* gold) {
  if (!gold) return;
  for (auto& g : golds)
    if (g.get() == gold) return;
  golds.emplace_back(gold);
}

// A counter that isn't in the list is left alone, without a StopCount.
void PopupManager::GoldRemove(UserGold* gold) {
  auto it = std::find_if(golds.begin(), golds.end(), [gold](const engine::Ref<UserGold>& g) { return g.get() == gold; });
  if (it == golds.end()) return;
  gold->StopCount();
  golds.erase(it);
}

// Walks a copy of the list, so a counter that adds or removes itself during the call cannot
// invalidate the loop. An entry whose counter is gone yields null and is skipped.
void PopupManager::GoldRefresh() {
  for (auto& g : std::vector<engine::Ref<UserGold>>(golds))
    if (UserGold* gold = g.get()) gold->Goldsynchronization();
}

void PopupManager::GoldFix() {
  for (auto& g : std::vector<engine::Ref<UserGold>>(golds))
    if (UserGold* gold = g.get()) gold->GoldFixed();
}
