#pragma once
// One cell of the editor's model: where it is, its kind and drop direction, and at most one object per layer.
#include "core/EDepth.h"
#include "core/EDirection.h"
#include "core/ETileKind.h"
#include "editor/EditorTypes.h"
#include "engine/Math.h"
#include "engine/core/InsertionMap.h"

struct EDepthHash {
  size_t operator()(EDepth d) const { return std::hash<int>()(static_cast<int>(d)); }
};

class EditTile {
 public:
  using Layers = engine::InsertionMap<EDepth, BlockRef, EDepthHash>;

  engine::Vector2Int Matrix() const { return matrix_; }
  ETileKind TileKind() const { return kind_; }
  EDirection DropDirection() const { return direction_; }

  void Init() {}
  void Setting(engine::Vector2Int matrix, ETileKind kind, EDirection direction) {
    matrix_ = matrix;
    kind_ = kind;
    direction_ = direction;
  }
  void SetTileKind(ETileKind kind) { kind_ = kind; }
  void SetDropDirection(EDirection direction) { direction_ = direction; }

  bool IsExistBlock(EDepth depth) const { return blockDictionary_.contains(depth); }
  // False, and the first object stays, when the layer is taken.
  bool InputBlock(EDepth depth, BlockRef block);
  BlockRef GetObjectOrNull(EDepth depth) const;
  BlockRef PopBlockOrNull(EDepth depth);
  Layers& GetObjectDictionary() { return blockDictionary_; }
  const Layers& GetObjectDictionary() const { return blockDictionary_; }
  // Empties the layers; place, kind and direction stay.
  void Clear() { blockDictionary_.clear(); }
  // Becomes a copy of `other`, sharing its object records.
  void Clone(const EditTile& other);

 private:
  Layers blockDictionary_;
  engine::Vector2Int matrix_{0, 0};
  ETileKind kind_ = ETileKind::VOID;
  EDirection direction_ = EDirection::DOWN;
};
