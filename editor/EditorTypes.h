#pragma once
// Small types shared by the stage editor's model, views and panels.
#include <memory>

#include "board/Rail.h"
#include "core/BlockInfo.h"

enum class EEditorMode : int { NONE = 0, GRAVITY = 1, OBJECT = 2, TILE = 3 };

// Keys of the editor's own cell pictures.
enum class EEditImage : int { DIRECTION = 0, TILE_START = 1, TILE_END = 2, TILE_NORMAL = 3, TILE_LADDER = 4, TILE_EMPTY = 5 };

// A placed object. Maps keyed by it go by identity: the model cell and the view's copy share the same record.
using BlockRef = std::shared_ptr<BlockInfo>;

inline BlockRef MakeBlock(EID id, EColor color, int hp, int etc) { return std::make_shared<BlockInfo>(id, color, hp, etc); }

// Two rails are the same when cell and all four properties agree.
inline bool SameRail(const RailOnMatrix& a, const RailOnMatrix& b) {
  return a.matrix == b.matrix && a.property.power == b.property.power && a.property.isRemove == b.property.isRemove &&
         a.property.order == b.property.order && a.property.railKind == b.property.railKind;
}

// Integer text as typed in a panel field: an optional minus and digits only, within int range.
bool ParseStrictInt(std::string_view text, int& out);
// The same, 0 for anything that is no number (the panels' reading of a bad field).
int ParseIntOrZero(std::string_view text);
