#pragma once
// Special-item codes: distinct powers of four, so the sum of two codes names the unordered pair.
#include "core/EID.h"

enum class EItem : int {
  HORIZONTAL_BOMB = 1,
  VERTICAL_BOMB = 4,
  RHOMBUS_BOMB = 16,
  X_BOMB = 64,
  COLOR_BOMB = 256,
  FISH = 1024,
  NONE = 4096
};

// Only NORMAL and the six specials (ids 0 to 6) have an item code.
inline constexpr bool HasItemCode(EID id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) <= 6; }

// Item code of ids 0..6 (NORMAL gives NONE); NONE for every other id too, so test HasItemCode first.
inline constexpr EItem ItemCodeOf(EID id) {
  switch (id) {
    case EID::HORIZONTAL: return EItem::HORIZONTAL_BOMB;
    case EID::VERTICAL: return EItem::VERTICAL_BOMB;
    case EID::RHOMBUS: return EItem::RHOMBUS_BOMB;
    case EID::X: return EItem::X_BOMB;
    case EID::COLOR_BOMB: return EItem::COLOR_BOMB;
    case EID::FISH: return EItem::FISH;
    default: return EItem::NONE;
  }
}

// The id a shape's item code makes (NONE gives NORMAL); EID::NONE for a value that is no single code.
inline constexpr EID EIDOfItem(EItem item) {
  switch (item) {
    case EItem::HORIZONTAL_BOMB: return EID::HORIZONTAL;
    case EItem::VERTICAL_BOMB: return EID::VERTICAL;
    case EItem::RHOMBUS_BOMB: return EID::RHOMBUS;
    case EItem::X_BOMB: return EID::X;
    case EItem::COLOR_BOMB: return EID::COLOR_BOMB;
    case EItem::FISH: return EID::FISH;
    case EItem::NONE: return EID::NORMAL;
  }
  return EID::NONE;
}
