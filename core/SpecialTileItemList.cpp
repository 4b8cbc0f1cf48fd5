/*
 * Lookup and loading share one vector, so a load changes later lookups but not the copies already
 * handed out.
 */
#include "core/SpecialTileItemList.h"

#include "core/ResourceLoader.h"
#include "engine/io/Log.h"

std::optional<std::vector<SpecialItemStatus>> SpecialTileItemList::GetSpecialItems(int EtcValue) const {
  if (EtcValue < 0 || static_cast<size_t>(EtcValue) >= specialItemLists.size()) return std::nullopt;
  return specialItemLists[static_cast<size_t>(EtcValue)].specialItemStatuses;
}

bool SpecialTileItemList::LoadTunables(std::string_view resource) {
  auto table = ResourceLoader<SpecialTileItemTable>::LoadResource(resource);
  if (!table) {
    engine::Log::Warning(std::string(resource) + ": missing or unreadable; special spawn cells keep their lists");
    return false;
  }
  // LoadResource returns a copy of the cached record, so moving its lists out leaves the cache
  // intact.
  specialItemLists = std::move(table->specialItemLists);
  return true;
}
