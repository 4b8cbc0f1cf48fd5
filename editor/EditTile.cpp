/*
 * Stores and copies the object layers of an editor cell and parses numbers typed as text. A layer
 * has to be popped before another object can go in.
 */
#include "editor/EditTile.h"

#include <charconv>
#include <string_view>

bool EditTile::InputBlock(EDepth depth, BlockRef block) {
  if (IsExistBlock(depth)) return false;
  blockDictionary_.emplace(depth, std::move(block));
  return true;
}

BlockRef EditTile::GetObjectOrNull(EDepth depth) const {
  auto it = blockDictionary_.find(depth);
  return it == blockDictionary_.end() ? nullptr : it->second;
}

BlockRef EditTile::PopBlockOrNull(EDepth depth) {
  auto it = blockDictionary_.find(depth);
  if (it == blockDictionary_.end()) return nullptr;
  BlockRef b = it->second;
  blockDictionary_.erase(depth);
  return b;
}

void EditTile::Clone(const EditTile& other) {
  // Copying onto itself would otherwise empty the layers before they are read.
  if (&other == this) return;
  blockDictionary_.clear();
  for (const auto& [depth, block] : other.blockDictionary_) blockDictionary_.emplace(depth, block);
  Setting(other.matrix_, other.kind_, other.direction_);
}

bool ParseStrictInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') return false;
  int v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole text has to be a number in int range: "-5" passes, "12a" and " 7" fail. On failure
  // `out` keeps its old value.
  if (ec != std::errc() || ptr != last) return false;
  out = v;
  return true;
}

int ParseIntOrZero(std::string_view text) {
  int v = 0;
  return ParseStrictInt(text, v) ? v : 0;
}
