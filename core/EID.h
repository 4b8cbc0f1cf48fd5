#pragma once
// Identity of every block, special, obstacle and map feature. Values are stored in stage files.
#include <optional>
#include <string_view>

#define LUMORIA_EID_VALUES(V)                                                                      \
  V(NONE, -1) V(NORMAL, 0) V(HORIZONTAL, 1) V(VERTICAL, 2) V(RHOMBUS, 3) V(X, 4) V(COLOR_BOMB, 5)  \
  V(FISH, 6) V(BLANK, 7) V(BOX, 8) V(OAK, 9) V(GOLD, 10) V(JAM, 11) V(ICE, 12) V(BOX_COLOR, 13)    \
  V(GLASS_COLOR, 14) V(SPECIAL_TILE, 15) V(BIG_SIDE, 16) V(BIG_SIDE_COLOR, 17)                     \
  V(BIG_SIDE_DIRECTION, 18) V(LAVA, 19) V(JAIL, 20) V(TIMEBOMB_ICE, 21) V(TIMEBOMB_LAVA, 22)       \
  V(BANDAGE, 23) V(GIFTBOX, 24) V(DROP_RELIC1, 25) V(DROP_RELIC2, 26) V(TARGET_RELIC, 27)          \
  V(TABLET_FLOOR, 32) V(BARRICADE, 33) V(TUNNEL_ENTRANCE, 34) V(TUNNEL_EXIT, 35) V(CHAMELEON, 36)  \
  V(RAIL, 37) V(SHIELD, 38) V(RELIC_IN_INVISIBLE_BOX, 39) V(INVISIBLE_BOX, 40) V(GEAR, 41)         \
  V(GEAR_CORE, 42) V(TABLET, 43) V(DROP_RELIC3, 44) V(ACTINIARIA, 45) V(CLAM, 46) V(RAIL_COVER, 47) \
  V(METAL_BOX, 48) V(TURN_BOX, 49) V(FIZZ, 50) V(DOUBLE, 51) V(CONNECTION, 52) V(CREATOR_LAVA, 53) \
  V(CREATOR_BOMB, 54)

enum class EID : int {
#define LUMORIA_EID_ENUM(name, value) name = value,
  LUMORIA_EID_VALUES(LUMORIA_EID_ENUM)
#undef LUMORIA_EID_ENUM
};

// Every defined value, NONE first, in ascending order.
inline constexpr EID kAllEIDs[] = {
#define LUMORIA_EID_LIST(name, value) EID::name,
    LUMORIA_EID_VALUES(LUMORIA_EID_LIST)
#undef LUMORIA_EID_LIST
};

// The value's name ("COLOR_BOMB"); "" for a number that is no EID.
std::string_view EIDName(EID id);
// Exact, case-sensitive name to value.
std::optional<EID> EIDFromName(std::string_view name);
// True when v is one of the defined values (28 to 31 and anything above 54 are not).
bool IsEIDValue(int v);
