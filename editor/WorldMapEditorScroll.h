#pragma once
// The world-map layout editor: one page of the lobby's map (theme, page number) shown with its decorations and
// stage buttons as objects the author moves, adds and hides; saving writes the page's two layout records.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine
class SpriteContainer;

// One decoration while saving.
struct MapDecoData {
  std::string spriteName;
  int SiblingIndex = 0, XPosition = 0, YPosition = 0, XSizeDelta = 0, YSizeDelta = 0, XScale = 0;
};

// One stage button while saving.
struct MapStageData {
  int StageSortNumber = 0, XPosition = 0, YPosition = 0, XSizeDelta = 0, YSizeDelta = 0;
};

// The stage number typed on one of the editor's stage buttons.
class EditorStageSort : public engine::Component {
 public:
  int sortingNumber = 0;
  engine::Ref<engine::ui::InputField> inputField;

  int SortingNumber() const { return sortingNumber; }
  void SetSortingNumber(int number);  // also shown in the field
  void ChangedSortingNumber(int temp) { SetSortingNumber(temp); }
  void ChangedSortingNumber();  // the field's text as a whole number, 0 when it is none
};

// The sprite name a decoration was laid out with: a decoration whose sprite the container lacks shows nothing
// but is saved under this name, so the page loses no entry.
class EditorDecoName : public engine::Component {
 public:
  std::string loadedName;
};

class WorldMapEditorScroll : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  engine::Ref<engine::ui::RectTransform> rect;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RectTransform> viewPort, worldMapImage;
  engine::Ref<engine::GameObject> DecoParent, StageParent;
  engine::Ref<SpriteContainer> spriteContainer;
  engine::TemplateRef worldMapObject, LevelButtonBase;
  std::vector<SpritePtr> worldMapSprite;  // page background by theme
  std::vector<engine::Ref<engine::ui::Button>> worldThemeButton, worldNumberButton;
  std::vector<SpritePtr> buttonImage;  // [0] unselected, [1] selected
  int iWorldTheme = 0, iWorldNumber = 0;
  std::vector<engine::Ref<engine::GameObject>> DynamicMapDecoObject, DynamicMapStageObject;
  engine::Ref<engine::ui::Text> statusText;  // optional: says what the last save did

  void SetWorldMapSprite(int num);
  void SetWorldNumber(int num);
  void LoadMapObject(int Theme, int Number);
  void LoadWolrdMap();
  engine::GameObject* GetWorldMapDecoObject();
  engine::GameObject* GetWorldMapStageObject();
  void GetDecobutton_Editor();
  void GetStagebutton_Editor();
  void ObjectsActiveFails();
  void Deleteobjects();
  std::vector<MapDecoData> GetDecoObjects() const;
  std::vector<MapStageData> GetStageObjects() const;
  // False, logged, when a record could not be written.
  bool SaveWorldMap();
  void CheckRecycle() {}

 protected:
  void Start() override;

 private:
  engine::GameObject* TakeFree(std::vector<engine::Ref<engine::GameObject>>& pool, const engine::TemplateRef& templ);
  int ShownDecorations() const;
};
