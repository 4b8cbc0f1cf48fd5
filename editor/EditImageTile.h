#pragma once
// One of the 81 on-screen cells: shows one model cell of the shown SubMap (kind picture, drop arrow, one sprite
// per object) and turns pointer presses and drags into painting.
#include <utility>
#include <vector>

#include "editor/EditTile.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}
class EditFieldObject;

class EditImageTile : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> tileImage;        // the kind's picture, sized by kind
  engine::Ref<engine::ui::Image> gravityRenderer;  // the drop arrow; may be absent
  engine::Ref<engine::Transform> gravityTransform;
  std::vector<std::pair<BlockRef, engine::Ref<EditFieldObject>>> objects;  // keyed by record identity
  EditTile editTile;
  bool isMouseActive = false;
  int viewIndex = 0;  // local row * 9 + local column

  engine::Vector2Int Matrix() const { return editTile.Matrix(); }
  ETileKind TileKind() const { return editTile.TileKind(); }
  EDirection DropDirection() const { return editTile.DropDirection(); }

  void Init();
  void Setting(engine::Vector2Int matrix, ETileKind kind, EDirection direction);
  void ApplyImage();
  void Clear();
  void SetGravityTopMode(bool top);

  void InputObject(EDepth depth, BlockRef obj);
  // Shows an object the model already holds. Unlike painting it refuses nothing: a view cell that left an
  // object out would erase it from the model when it is copied back.
  void ShowObject(EDepth depth, BlockRef obj);
  bool IsBlockInputAble(EDepth depth) const { return !editTile.IsExistBlock(depth); }
  void RemoveObject();

  // The painting step of one pass of the pointer over the cell (the hover handler runs it).
  void PaintStep();
  // The rect that placed sprites, rails and markers go under.
  engine::GameObject& Rect() { return gameObject(); }

 protected:
  bool OnPointerDown(const engine::PointerEvent&) override;
  bool OnPointerEnter(const engine::PointerEvent&) override;
  bool OnPointerExit(const engine::PointerEvent&) override;
  bool OnPointerOver(const engine::PointerEvent&) override;
  bool OnPointerUp(const engine::PointerEvent&) override;

 private:
  void MakeSprite(EDepth depth, const BlockRef& obj);
  void DestroySprite(size_t index);
};

// The sprite of one placed object.
class EditFieldObject : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> objectRender;
  int sortingOrder = 0;

  void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
  // Under the cell at its centre; drawn above the cell's lower layers.
  void Setting(engine::GameObject& cell, EDepth depth);
  void SetPosition(engine::Vector2 position);
  void SetSize(engine::Vector2) {}
};

// The editor's own cell pictures by key.
class EditSpriteContainer : public engine::Component {
 public:
  struct EditSprites {
    EEditImage editImage = EEditImage::DIRECTION;
    std::shared_ptr<const engine::Sprite> sprite;
  };
  std::vector<EditSprites> list;
  std::shared_ptr<const engine::Sprite> GetSpriteOrNull(EEditImage image) const;
};

// Draws children of a cell in their sorting order (higher orders later, so on top).
void PlaceBySortingOrder(engine::GameObject& child, int order);
