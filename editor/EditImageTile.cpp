/*
 * Runs an on-screen editor cell: it paints into the cell's own EditTile, keeps the sprites in step
 * with it and copies the result to the editor. A press raises the editor's IsMouseDown, and the
 * hover handler then calls PaintStep, which acts by editor mode and writes the cell back with
 * SetTileInfo. isMouseActive limits this to one completed step until the pointer leaves or is
 * released. Object sprites are paired with their records in a list that has to change together
 * with the layers of the EditTile. The rail, tunnel count and sprite lookup parts only update
 * their own pictures and text.
 */
#include "editor/EditImageTile.h"

#include <algorithm>

#include "editor/EditorRail.h"
#include "editor/MapEditor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector2Int;

namespace {
// Sorting order a child was placed with; children without one (the cell's own pictures) count as 0.
struct SortKey : engine::Component {
  int order = 0;
};
}  // namespace

void PlaceBySortingOrder(GameObject& child, int order) {
  // A repeated call reuses the key, so a child can be moved to another order later.
  SortKey* key = child.GetComponent<SortKey>();
  if (!key) key = &child.AddComponent<SortKey>();
  key->order = order;
  engine::Transform* parent = child.transform().parent();
  if (!parent) return;
  // After every sibling of a lower or equal order: later children draw on top.
  int index = 0;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* t = parent->GetChild(i);
    if (&t->gameObject() == &child) continue;
    SortKey* k = t->gameObject().GetComponent<SortKey>();
    if ((k ? k->order : 0) <= order) index = i + 1;
  }
  int mine = child.transform().siblingIndex();
  // Taking the child out shifts the later siblings down by one. With the child first and siblings
  // of order 0, 0 and 3, order 1 finds index 3, which becomes 2: after both zeros and before the
  // 3.
  if (mine < index) --index;
  child.transform().SetSiblingIndex(index);
}

void EditImageTile::Init() {
  if (engine::ui::Image* g = gravityRenderer.get()) gravityTransform = engine::Ref<engine::Transform>(&g->transform());
}

void EditImageTile::Setting(Vector2Int matrix, ETileKind kind, EDirection direction) {
  editTile.Setting(matrix, kind, direction);
  ApplyImage();
}

void EditImageTile::ApplyImage() {
  MapEditor* editor = MapEditor::GetInstance();
  if (engine::ui::Image* img = tileImage.get()) {
    // Stays empty for a kind not listed below, and the picture and its size are then left as they
    // are.
    std::optional<EEditImage> key;
    engine::Vector2 size{80, 80};
    switch (editTile.TileKind()) {
      case ETileKind::NORMAL: key = EEditImage::TILE_NORMAL; break;
      case ETileKind::VOID: key = EEditImage::TILE_EMPTY; break;
      case ETileKind::START: key = EEditImage::TILE_START; size = {80, 100}; break;
      case ETileKind::END: key = EEditImage::TILE_END; size = {80, 100}; break;
      case ETileKind::LADDER: key = EEditImage::TILE_LADDER; break;
    }
    if (key) {
      img->SetSprite(editor ? editor->GetSpriteOrNull(*key) : nullptr);
      if (auto* rt = img->rectTransform()) rt->SetSizeDelta(size);
    }
  }
  if (engine::ui::Image* arrow = gravityRenderer.get()) {
    // Angles count from an arrow that points down at 0: 90 is right, 180 up and 270 left.
    float angle = 0;
    engine::Color color = engine::Color::white();
    switch (editTile.DropDirection()) {
      case EDirection::UP: angle = 180; color = engine::Color::yellow(); break;
      case EDirection::LEFT: angle = 270; color = engine::Color::red(); break;
      case EDirection::RIGHT: angle = 90; color = engine::Color::green(); break;
      case EDirection::DOWN: angle = 0; color = engine::Color::white(); break;
      default: return;  // diagonals and NONE keep the arrow as it is
    }
    arrow->transform().SetLocalEulerAngles({0, 0, angle});
    arrow->SetColor(color);
  }
}

// Destroys the object sprites along with the layers. The place, kind and direction of the cell
// stay, so it can be filled again without another Setting.
void EditImageTile::Clear() {
  editTile.Clear();
  for (auto& [info, sprite] : objects)
    if (EditFieldObject* f = sprite.get()) engine::Destroy(f->gameObject());
  objects.clear();
}

void EditImageTile::SetGravityTopMode(bool top) {
  // Order 1 puts the arrow just above the cell's own pictures, which count as 0; order 1000 lifts
  // it over siblings of lower orders.
  if (engine::ui::Image* arrow = gravityRenderer.get()) PlaceBySortingOrder(arrow->gameObject(), top ? 1000 : 1);
}

// Adds to the sprite list only when the editor supplies an object with an EditFieldObject.
// Otherwise the model can hold an object that has no sprite, a case InputObject handles.
void EditImageTile::MakeSprite(EDepth d, const BlockRef& obj) {
  MapEditor* editor = MapEditor::GetInstance();
  if (!editor) return;
  GameObject* go = editor->GetEditFieldObjectOrNull(*obj, gameObject());
  EditFieldObject* f = go ? go->GetComponent<EditFieldObject>() : nullptr;
  if (!f) return;
  f->Setting(gameObject(), d);
  // The offset has to follow Setting, which puts the sprite back at the cell's centre.
  if (obj->ID == EID::TARGET_RELIC) {
    f->SetSize({50, 44});
    f->SetPosition({0, -30});
  }
  objects.emplace_back(obj, engine::Ref<EditFieldObject>(f));
}

void EditImageTile::DestroySprite(size_t index) {
  if (EditFieldObject* f = objects[index].second.get()) engine::Destroy(f->gameObject());
  // Later indices shift down by one here, so callers leave their loop right after the call.
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index));
}

void EditImageTile::InputObject(EDepth d, BlockRef obj) {
  MapEditor* editor = MapEditor::GetInstance();
  if (!editor || !obj) return;
  // A rail on the cell keeps the floor layer closed, while the other layers are closed by a big
  // object on the same layer.
  if (d == EDepth::FLOOR && editor->CheckRailExist(Matrix(), -1)) return;
  if (d != EDepth::FLOOR && editor->IsBigObject(Matrix(), d)) return;
  if (BlockRef old = editTile.GetObjectOrNull(d)) {
    // Painting the same kind with the same HP again works as a switch and takes the object off.
    // Colour is not compared.
    if (old->ID == obj->ID && old->HP == obj->HP) {
      for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].first->ID == obj->ID) {
          editTile.PopBlockOrNull(d);
          DestroySprite(i);
          return;
        }
      // The layer holds the object but no sprite of that kind was found, so just the sprite is
      // made.
      MakeSprite(d, obj);
      return;
    }
    // The old object has to leave first, because InputBlock refuses a taken layer.
    editTile.PopBlockOrNull(d);
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i].first == old) {
        DestroySprite(i);
        break;
      }
    editTile.InputBlock(d, obj);
    if (!editor->IsBigMode) MakeSprite(d, obj);
    return;
  }
  editTile.InputBlock(d, obj);
  MakeSprite(d, obj);
}

void EditImageTile::ShowObject(EDepth d, BlockRef obj) {
  // A taken layer ends the call before a second sprite is made for it.
  if (!obj || !editTile.InputBlock(d, obj)) return;
  MakeSprite(d, obj);
}

void EditImageTile::RemoveObject() {
  editTile.Clear();
  Clear();
  if (MapEditor* editor = MapEditor::GetInstance()) editor->RemoveAtMatrix(Matrix());
}

void EditImageTile::PaintStep() {
  MapEditor* editor = MapEditor::GetInstance();
  if (!editor || !editor->IsMouseDown || isMouseActive) return;
  // A cell the view does not link to the model would copy a stale cell back over it.
  if (editor->GetImageTile(Matrix()) != this) return;
  switch (editor->mode) {
    case EEditorMode::GRAVITY:
      editTile.SetDropDirection(editor->dropDirection);
      ApplyImage();
      break;
    case EEditorMode::OBJECT: {
      const BlockInfo& sel = editor->blockInfo;
      // Leaves before isMouseActive is set, so nothing is written back and the next hover tests
      // the cell again.
      if (TileKind() == ETileKind::VOID || TileKind() == ETileKind::LADDER || sel.ID == EID::NONE || sel.HP == -1) return;
      if (editor->preRailData) {
        editor->TouchRail(*this);
      } else {
        // Each painted cell gets a record of its own, which matters because sprites are matched to
        // records by identity when an object is replaced.
        BlockRef copy = MakeBlock(sel.ID, sel.color, sel.HP, sel.ETC);
        if (editor->IsBigMode)
          editor->TileMouseEnter(*this);
        else if (sel.ID == EID::BARRICADE)
          editor->BarricadeActiveImage(*this, EDirection::NONE);
        else if (sel.ID == EID::TUNNEL_ENTRANCE)
          editor->TouchTunnel(*this, copy->color == EColor::RED);
        else if (sel.ID == EID::TUNNEL_EXIT)
          editor->TouchTunnel(*this, false);
        else
          InputObject(editor->depth, copy);
      }
      break;
    }
    case EEditorMode::TILE:
      editTile.SetTileKind(editor->tileKind);
      ApplyImage();
      // Has to come before the write-back below, so that the model receives a void cell without
      // objects.
      if (editor->tileKind == ETileKind::VOID) RemoveObject();
      break;
    case EEditorMode::NONE:
      break;
  }
  editor->SetTileInfo(Matrix(), editTile);
  // Set after the write-back. Without it the next hover event would repeat the step, and a just
  // painted object would be switched off again.
  isMouseActive = true;
  editor->ModifySpecialMission();
}

bool EditImageTile::OnPointerDown(const engine::PointerEvent&) {
  if (MapEditor* editor = MapEditor::GetInstance()) {
    // The press paints nothing by itself in this handler; it opens the gate that PaintStep tests
    // on hover.
    editor->IsMouseDown = true;
    editor->TileMouseDown(*this);
  }
  return true;
}

bool EditImageTile::OnPointerEnter(const engine::PointerEvent&) {
  MapEditor* editor = MapEditor::GetInstance();
  if (editor && editor->IsBigMode) editor->TileMouseEnter(*this);
  return true;
}

bool EditImageTile::OnPointerExit(const engine::PointerEvent&) {
  isMouseActive = false;
  return true;
}

bool EditImageTile::OnPointerOver(const engine::PointerEvent&) {
  PaintStep();
  return true;
}

bool EditImageTile::OnPointerUp(const engine::PointerEvent&) {
  // Releasing also arms the cell again, so a second press without leaving it paints once more.
  isMouseActive = false;
  if (MapEditor* editor = MapEditor::GetInstance()) editor->IsMouseDown = false;
  return true;
}

// ---- EditFieldObject ----

void EditFieldObject::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
  if (engine::ui::Image* img = objectRender.get()) img->SetSprite(std::move(sprite));
}

void EditFieldObject::Setting(GameObject& cell, EDepth d) {
  gameObject().transform().SetParent(&cell.transform(), false);
  gameObject().transform().SetLocalPosition({0, 0, 0});
  sortingOrder = static_cast<int>(d);
  // Needs the parent set above, since the place is worked out among the cell's children.
  PlaceBySortingOrder(gameObject(), sortingOrder);
}

void EditFieldObject::SetPosition(engine::Vector2 position) {
  gameObject().transform().SetLocalPosition({position.x, position.y, 0});
}

std::shared_ptr<const engine::Sprite> EditSpriteContainer::GetSpriteOrNull(EEditImage image) const {
  // The first entry with the key wins, and a missing key gives null.
  for (const EditSprites& e : list)
    if (e.editImage == image) return e.sprite;
  return nullptr;
}

// ---- EditorRail ----

void EditorRail::SetMainSprite(std::shared_ptr<const engine::Sprite> sprite) {
  if (engine::ui::Image* img = mainSprite.get()) {
    img->SetSprite(std::move(sprite));
    // A null picture switches the image off instead of leaving a plain tinted square.
    img->SetEnabled(img->sprite() != nullptr);
  }
}

engine::Color EditorRail::OrderColor(int o) {
  switch (o) {
    case 2: return engine::Color::yellow();
    case 3: return engine::Color::green();
    case 4: return engine::Color::blue();
    case 5: return engine::Color(0, 1, 1, 1);
    case 6: return engine::Color::red();
    case 7: return engine::Color(0.5f, 0.5f, 0.5f, 1);
    case 8: return engine::Color::black();
    default: return engine::Color::white();
  }
}

engine::Color EditorRail::OrderButtonColor(int o) {
  // Orders outside 1 to 8 get a fully transparent colour, unlike OrderColor, which falls back to
  // white. Order 1 takes that white at half opacity.
  if (o < 1 || o > 8) return engine::Color(0, 0, 0, 0);
  engine::Color c = OrderColor(o);
  return engine::Color(c.r, c.g, c.b, 0.5f);
}

void EditorRail::SetOrderSprite(int o) {
  // The order is kept even when the rail has no picture to tint.
  order = o;
  if (engine::ui::Image* img = mainSprite.get()) {
    engine::Color c = OrderColor(o);
    img->SetColor(engine::Color(c.r, c.g, c.b, alpha));
  }
}

void EditorRail::Setting(EDirection nextD, EDirection preD) {
  // A direction missing from the table leaves the arrow where it was.
  auto place = [](engine::ui::Image* arrow, const std::vector<DirectionPosition>& table, EDirection d) {
    if (!arrow) return;
    for (const DirectionPosition& p : table)
      if (p.direction == d) {
        arrow->transform().SetLocalPosition({p.position.x, p.position.y, 0});
        arrow->transform().SetLocalEulerAngles(p.rotation);
      }
  };
  place(nextDirection.get(), nextPosition, nextD);
  place(preDirection.get(), prePosition, preD);
}

void EditorTunnelCount::SetCount(int _count) {
  count = _count;
  if (engine::ui::Text* t = text.get()) t->SetText(std::to_string(_count));
}
