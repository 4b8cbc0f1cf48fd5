#pragma once
// Coarse kind of a block id and the constant identity tables the block registry builds from.
#include <array>
#include <span>
#include <string_view>

#include "core/EID.h"

enum class EBlockKind : int { NONE = 0, NORMAL = 1, BOMB = 2, OBSTACLE = 3 };

struct BlockKindList {
  EBlockKind kind;
  std::span<const EID> ids;
};

namespace block_tables {
inline constexpr EID kNormalKind[] = {EID::NORMAL};
inline constexpr EID kBombKind[] = {EID::HORIZONTAL, EID::VERTICAL, EID::X, EID::RHOMBUS, EID::COLOR_BOMB, EID::FISH};
inline constexpr EID kObstacleKind[] = {
    EID::OAK,          EID::BOX,           EID::BOX_COLOR, EID::GLASS_COLOR,  EID::LAVA,       EID::ICE,
    EID::BIG_SIDE,     EID::BIG_SIDE_COLOR, EID::BIG_SIDE_DIRECTION, EID::JAIL, EID::TIMEBOMB_ICE,
    EID::TIMEBOMB_LAVA, EID::SHIELD,       EID::ACTINIARIA, EID::CLAM,       EID::BANDAGE,    EID::CONNECTION};
}  // namespace block_tables

// The kind lists in their insertion order NORMAL, BOMB, OBSTACLE; an id in none of them is of kind NONE.
inline constexpr std::array<BlockKindList, 3> kBlockKindLists = {{
    {EBlockKind::NORMAL, block_tables::kNormalKind},
    {EBlockKind::BOMB, block_tables::kBombKind},
    {EBlockKind::OBSTACLE, block_tables::kObstacleKind},
}};

// First list holding id, as the registry answers it once its lists are built.
inline constexpr EBlockKind BlockKindOf(EID id) {
  for (const auto& list : kBlockKindLists)
    for (EID e : list.ids)
      if (e == id) return list.kind;
  return EBlockKind::NONE;
}

// Multi-cell objects with a fixed footprint, in registry order.
struct BigObjectEntry {
  EID id;
  int width;
  int height;
  std::string_view templateName;
};
inline constexpr std::array<BigObjectEntry, 4> kBigObjects = {{
    {EID::BIG_SIDE, 2, 2, "BigSideObj"},
    {EID::BIG_SIDE_COLOR, 2, 2, "BigSideColorObj"},
    {EID::BIG_SIDE_DIRECTION, 2, 2, "BigSideDirectionObj"},
    {EID::GEAR, 3, 3, "Gear"},
}};
// The tablet has a pool object but no fixed footprint (it comes from its tablet kind).
inline constexpr std::string_view kTabletTemplateName = "Tablet22";

// Kinds that never receive jam; a cell holding one counts as jam-protected.
inline constexpr std::array<EID, 13> kJamHaters = {EID::BOX,     EID::OAK,     EID::ICE,       EID::BOX_COLOR, EID::GLASS_COLOR,
                                                   EID::LAVA,    EID::JAIL,    EID::BANDAGE,   EID::GIFTBOX,   EID::CHAMELEON,
                                                   EID::SHIELD,  EID::CLAM,    EID::CONNECTION};

inline constexpr bool IsJamHaterId(EID id) {
  for (EID e : kJamHaters)
    if (e == id) return true;
  return false;
}

// Kinds whose drawn colour is replaced by one of the stage's colours (block mix and object records).
inline constexpr std::array<EID, 10> kRecolouredKinds = {EID::NORMAL,      EID::HORIZONTAL,   EID::VERTICAL,
                                                         EID::RHOMBUS,     EID::X,            EID::GLASS_COLOR,
                                                         EID::TIMEBOMB_ICE, EID::TIMEBOMB_LAVA, EID::GIFTBOX,
                                                         EID::CHAMELEON};

inline constexpr bool IsRecolouredKind(EID id) {
  for (EID e : kRecolouredKinds)
    if (e == id) return true;
  return false;
}
