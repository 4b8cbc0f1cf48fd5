#pragma once
// The weighted choices of the special spawn cells, indexed by the cell's extra value. Set by the game scene's
// builder from the tunable "SpecialTileItemList".
#include <optional>
#include <string_view>
#include <vector>

#include "core/BlockInfo.h"
#include "core/Singleton.h"
#include "engine/io/Json.h"

struct SpecialItemStatus {
  BlockInfo blockInfo;  // the block to make
  int persent = 0;      // its chance in percent
};
ENGINE_RECORD(SpecialItemStatus, blockInfo, persent)

struct SpecialItemList {
  std::vector<SpecialItemStatus> specialItemStatuses;
};
ENGINE_RECORD(SpecialItemList, specialItemStatuses)

class SpecialTileItemList : public Singleton<SpecialTileItemList> {
 public:
  std::vector<SpecialItemList> specialItemLists;

  // A fresh copy of list EtcValue, so the caller may change it; nullopt for a negative or too large index.
  std::optional<std::vector<SpecialItemStatus>> GetSpecialItems(int EtcValue) const;

  // Replaces the lists with the resource's; keeps them (logged) when it is missing or broken.
  bool LoadTunables(std::string_view resource = "SpecialTileItemList");
};

// Root of the tunable resource.
struct SpecialTileItemTable {
  std::vector<SpecialItemList> specialItemLists;
};
ENGINE_RECORD(SpecialTileItemTable, specialItemLists)
