/*
 * Loads one map page into pooled scene objects and turns what the author made of them back into
 * two layout records. Start wires the buttons and opens the first page; choosing a theme or page
 * hides both pools and lays the stored entries out in objects taken from them. The scene objects
 * are the only working copy, so changes that were not saved are lost when a page is loaded. Being
 * hidden marks an object as free: it may be reused for another entry, or destroyed by
 * Deleteobjects.
 */
#include "editor/WorldMapEditorScroll.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "blocks/SpriteContainer.h"
#include "core/DataContainer.h"
#include "core/WorldMapLayout.h"
#include "editor/EditorTypes.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using UiImage = engine::ui::Image;

namespace {
void SetSize(GameObject& go, Vector2 size) {
  if (auto* rt = go.GetComponent<RectTransform>()) rt->SetSizeDelta(size);
}

// Sizes are written as a size delta but read back as the actual size. The two agree only while
// both anchors are one point, as the templates set them.
Vector2 SizeOf(const GameObject& go) {
  auto* rt = go.GetComponent<RectTransform>();
  return rt ? rt->size() : Vector2{};
}

// For i, for j from i, swap when entry j's key is smaller: the order the layout files have always had (not stable).
template <class T, class Key>
void ExchangeSort(std::vector<T>& list, Key key) {
  // Equal keys can change places: 2a, 2b, 1 becomes 1, 2b, 2a, because the 1 is swapped with 2a
  // across 2b. Replacing this by a library sort could therefore reorder entries with equal keys in
  // saved files.
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = i; j < list.size(); ++j)
      if (key(list[j]) < key(list[i])) std::swap(list[i], list[j]);
}

std::string PageName(int theme, int number) {
  char text[16];
  // Pads to two digits, so theme 3 and page 7 give "03_07". Output longer than the buffer would be
  // cut, not written past its end.
  std::snprintf(text, sizeof text, "%02d_%02d", theme, number);
  return text;
}
}  // namespace

// ---- EditorStageSort ----

void EditorStageSort::SetSortingNumber(int number) {
  sortingNumber = number;
  // Without a field the number and the object's own name are still updated.
  if (ui::InputField* field = inputField.get()) {
    field->SetText(std::to_string(number));
    field->gameObject().SetName("MapStageNumber_" + std::to_string(number));
  }
  gameObject().SetName("MapStage_" + std::to_string(number));  // scripts find a button by its number
}

void EditorStageSort::ChangedSortingNumber() {
  ui::InputField* field = inputField.get();
  // Going through the setter also rewrites the field, so typing "abc" leaves "0" there and names
  // the object MapStage_0. A missing field counts as 0 too.
  SetSortingNumber(field ? ParseIntOrZero(field->text()) : 0);
}

// ---- WorldMapEditorScroll ----

void WorldMapEditorScroll::Start() {
  rect = Ref<RectTransform>(GetComponent<RectTransform>());
  scrollRect = Ref<ScrollRect>(GetComponent<ScrollRect>());
  // The index is captured by value, and an empty entry keeps its slot, so the later buttons still
  // pick the right theme.
  for (size_t i = 0; i < worldThemeButton.size(); ++i)
    if (ui::Button* b = worldThemeButton[i].get()) b->onClick.Add(*this, [this, i] { SetWorldMapSprite(int(i)); });
  for (size_t i = 0; i < worldNumberButton.size(); ++i)
    if (ui::Button* b = worldNumberButton[i].get()) b->onClick.Add(*this, [this, i] { SetWorldNumber(int(i)); });
  if (RectTransform* content = viewPort.get()) {
    if (ScrollRect* scroll = scrollRect.get()) scroll->SetContent(content);
    if (RectTransform* page = worldMapImage.get()) content->SetSizeDelta(page->size());
    // View and content both have centred pivots, so zero puts the middle of the page in the middle
    // of the view.
    content->transform().SetLocalPosition({0, 0, 0});
  }
  SetWorldMapSprite(iWorldTheme);
  // The templates are built at local (0, 0) already.
  LoadWolrdMap();
}

void WorldMapEditorScroll::SetWorldMapSprite(int num) {
  // Stored first, because LoadWolrdMap and SaveWorldMap take the theme from the field. A theme
  // without a picture is still selected and its records are still loaded; only the background is
  // cleared.
  iWorldTheme = num;
  if (RectTransform* page = worldMapImage.get())
    if (auto* image = page->gameObject().GetComponent<UiImage>()) {
      if (num >= 0 && num < int(worldMapSprite.size()))
        image->SetSprite(worldMapSprite[size_t(num)]);
      else {
        Log::Warning("world map editor: no page picture for theme " + std::to_string(num));
        image->SetSprite(nullptr);
      }
    }
  LoadMapObject(num, iWorldNumber);
  LoadWolrdMap();
}

// The background depends on the theme alone, so it is left as it is.
void WorldMapEditorScroll::SetWorldNumber(int num) {
  iWorldNumber = num;
  LoadMapObject(iWorldTheme, num);
  LoadWolrdMap();
}

// Loads nothing: it only repaints both button rows to mark the selection. With page 2 selected,
// button 2 gets buttonImage[1] and the others get buttonImage[0].
void WorldMapEditorScroll::LoadMapObject(int Theme, int Number) {
  auto look = [this](std::vector<Ref<ui::Button>>& buttons, int selected) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      ui::Button* b = buttons[i].get();
      auto* image = b ? dynamic_cast<UiImage*>(b->targetGraphic()) : nullptr;
      size_t which = int(i) == selected ? 1 : 0;
      // Buttons whose graphic is not an image, or a picture list that is too short, leave the old
      // look in place.
      if (image && which < buttonImage.size()) image->SetSprite(buttonImage[which]);
    }
  };
  look(worldThemeButton, Theme);
  look(worldNumberButton, Number);
}

void WorldMapEditorScroll::LoadWolrdMap() {
  // Has to come first: it frees the pooled objects for this page, and decorations of the previous
  // page left visible would be saved into this one. It also empties the page when there is no data
  // container.
  ObjectsActiveFails();
  DataContainer* data = DataContainer::GetInstance();
  if (!data) {
    Log::Once("worldmap-editor-data", LogLevel::Warning, "world map editor: no DataContainer, pages stay empty");
    return;
  }
  Log::Info("world map editor: page " + PageName(iWorldTheme, iWorldNumber));
  if (auto deco = data->LoadWorldMapDecoData(iWorldTheme, iWorldNumber); deco && DecoParent) {
    const WorldMapDecoData& d = *deco;
    // An entry is spread over parallel lists that share the index i.
    const size_t count = DecoCount(d, iWorldTheme, iWorldNumber);
    for (size_t i = 0; i < count; ++i) {
      GameObject* go = GetWorldMapDecoObject();
      if (!go) break;
      LayOutDecoration(*go, DecoParent->transform(), d, i,
                       spriteContainer ? spriteContainer->GetWorldMapObjectImageOrNull(d.SpriteName[i]) : nullptr);
      go->SetName("MapDeco_" + std::to_string(i));
      // A reused object still carries the name from its last use. Were it not replaced, a
      // decoration without a sprite would be saved under the wrong name.
      if (auto* name = go->GetComponent<EditorDecoName>()) name->loadedName = d.SpriteName[i];
    }
  }
  if (auto stages = data->LoadWorldMapStageData(iWorldTheme, iWorldNumber); stages && StageParent) {
    const WorldMapStageData& d = *stages;
    const size_t count = StageCount(d, iWorldTheme, iWorldNumber);
    for (size_t i = 0; i < count; ++i) {
      GameObject* go = GetWorldMapStageObject();
      if (!go) break;
      // Shown before the next round, since TakeFree gives out hidden objects and would return this
      // one again.
      go->SetActive(true);
      go->transform().SetParent(&StageParent->transform(), false);
      if (auto* sort = go->GetComponent<EditorStageSort>())
        sort->SetSortingNumber(d.Stage_SortNumber[i]);
      else
        Log::Once("worldmap-editor-sort", LogLevel::Warning, "world map editor: stage template without EditorStageSort");
      // Set after the parent, so that the stored numbers count from the layer's bottom centre.
      go->transform().SetLocalPosition({float(d.Stage_XPositions[i]), float(d.Stage_YPositions[i]), 0});
      SetSize(*go, {float(d.Stage_XSizeDeltas[i]), float(d.Stage_YSizeDeltas[i])});
    }
  }
}

// The last hidden object of the list, else a new copy made under this component.
GameObject* WorldMapEditorScroll::TakeFree(std::vector<Ref<GameObject>>& pool, const TemplateRef& templ) {
  // With three hidden objects the third is given out first, and the second once the third is
  // shown. A reused object comes back hidden and in its last state, so the caller must show it and
  // overwrite whatever matters.
  for (auto it = pool.rbegin(); it != pool.rend(); ++it)
    if (GameObject* go = it->get(); go && !go->activeSelf()) return go;
  GameObject* made = Instantiate(templ, &transform(), true);
  if (!made) {
    Log::Once("worldmap-editor-template-" + templ.name, LogLevel::Warning,
              "world map editor: no template " + templ.name);
    return nullptr;
  }
  made->transform().SetLocalPosition({0, 0, 0});  // where the templates sit
  // Listed at once, so that later hiding, reuse and deletion can find it.
  pool.emplace_back(made);
  return made;
}

GameObject* WorldMapEditorScroll::GetWorldMapDecoObject() { return TakeFree(DynamicMapDecoObject, worldMapObject); }
GameObject* WorldMapEditorScroll::GetWorldMapStageObject() { return TakeFree(DynamicMapStageObject, LevelButtonBase); }

int WorldMapEditorScroll::ShownDecorations() const {
  int n = 0;
  for (const auto& ref : DynamicMapDecoObject)
    if (GameObject* go = ref.get(); go && go->activeSelf()) ++n;
  return n;
}

void WorldMapEditorScroll::GetDecobutton_Editor() {
  if (!DecoParent) return;
  // Counted before an object is taken, so the new one is not included. After MapDeco_0 to
  // MapDeco_2 the next is MapDeco_3.
  const int shown = ShownDecorations();
  GameObject* go = GetWorldMapDecoObject();
  if (!go) return;
  go->SetActive(true);
  // A new copy keeps its place in the middle of the view, while a reused decoration reappears
  // where it was last, with its last picture and size.
  go->transform().SetParent(&DecoParent->transform(), true);  // stays where the author sees it
  go->SetName("MapDeco_" + std::to_string(shown));
}

void WorldMapEditorScroll::GetStagebutton_Editor() {
  if (!StageParent) return;
  GameObject* go = GetWorldMapStageObject();
  if (!go) return;
  go->SetActive(true);
  go->transform().SetParent(&StageParent->transform(), true);
  // Nothing picks a new number here: a reused button keeps its last one until the author types
  // another.
  if (auto* sort = go->GetComponent<EditorStageSort>()) sort->SetSortingNumber(sort->SortingNumber());  // named by it
}

// Hides without removing: the objects keep their parents and stay in the pools.
void WorldMapEditorScroll::ObjectsActiveFails() {
  for (auto* list : {&DynamicMapDecoObject, &DynamicMapStageObject})
    for (auto& ref : *list)
      if (GameObject* go = ref.get()) go->SetActive(false);
}

void WorldMapEditorScroll::Deleteobjects() {
  // Entries leave the pools before their objects are destroyed, so TakeFree cannot hand out an
  // object that is about to go. Visible objects are kept.
  std::vector<GameObject*> hidden;
  for (auto* list : {&DynamicMapDecoObject, &DynamicMapStageObject})
    std::erase_if(*list, [&hidden](const Ref<GameObject>& ref) {
      GameObject* go = ref.get();
      if (!go) return true;  // destroyed elsewhere
      if (go->activeSelf()) return false;
      hidden.push_back(go);
      return true;
    });
  for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) Destroy(**it);
}

std::vector<MapDecoData> WorldMapEditorScroll::GetDecoObjects() const {
  std::vector<MapDecoData> out;
  if (!DecoParent) return out;
  // Walks the layer's children, not the pool, so only decorations placed on the page count. Hidden
  // ones are left out, which makes hiding plus saving the way to remove an entry from the record.
  for (GameObject* child : DecoParent->children()) {
    if (!child->activeSelf() || child->isPendingDestroy() || !child->GetComponent<RectTransform>()) continue;
    auto* image = child->GetComponent<UiImage>();
    if (!image || child->GetComponent<EditorStageSort>()) continue;
    MapDecoData d;
    if (image->sprite())
      d.spriteName = image->sprite()->name();
    else if (auto* name = child->GetComponent<EditorDecoName>())
      d.spriteName = name->loadedName;  // a name the container lacks: kept, not lost
    const Vector3 pos = child->transform().localPosition();
    const Vector2 size = SizeOf(*child);
    // Counted among all children, hidden ones included, so the saved values can have gaps: after
    // two hidden children the first entry has 2.
    d.SiblingIndex = child->transform().siblingIndex();
    // Conversion to int drops the fraction toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    d.XPosition = int(pos.x);
    d.YPosition = int(pos.y);
    d.XSizeDelta = int(size.x);
    d.YSizeDelta = int(size.y);
    d.XScale = int(child->transform().localScale().x);
    out.push_back(std::move(d));
  }
  // Siblings have distinct indexes, so the unstable sort cannot shuffle decorations here.
  ExchangeSort(out, [](const MapDecoData& d) { return d.SiblingIndex; });
  return out;
}

std::vector<MapStageData> WorldMapEditorScroll::GetStageObjects() const {
  std::vector<MapStageData> out;
  if (!StageParent) return out;
  for (EditorStageSort* sort : StageParent->GetComponentsInChildren<EditorStageSort>()) {
    GameObject& go = sort->gameObject();
    // The layer itself is excluded, so a component on it would not count as a button.
    if (&go == StageParent.get() || go.isPendingDestroy() || !go.GetComponent<RectTransform>()) continue;
    const Vector3 pos = go.transform().localPosition();
    const Vector2 size = SizeOf(go);
    // The values must follow the order in which MapStageData declares its fields.
    out.push_back({sort->SortingNumber(), int(pos.x), int(pos.y), int(size.x), int(size.y)});
  }
  // Numbers are typed by hand and may repeat; buttons with equal numbers end up in the order
  // ExchangeSort gives them.
  ExchangeSort(out, [](const MapStageData& d) { return d.StageSortNumber; });
  return out;
}

bool WorldMapEditorScroll::SaveWorldMap() {
  WorldMapDecoData deco;
  deco.WorldMapTheme = iWorldTheme;
  deco.WorldMapNumber = iWorldNumber;
  // Each pass must append to every list once, because loading reads one decoration by the same
  // index from all of them.
  for (const MapDecoData& d : GetDecoObjects()) {
    deco.SpriteName.push_back(d.spriteName);
    deco.SiblingIndex.push_back(d.SiblingIndex);
    deco.Deco_XPositions.push_back(d.XPosition);
    deco.Deco_YPositions.push_back(d.YPosition);
    deco.Deco_XSizeDeltas.push_back(d.XSizeDelta);
    deco.Deco_YSizeDeltas.push_back(d.YSizeDelta);
    deco.Deco_XScale.push_back(d.XScale);
  }
  WorldMapStageData stages;
  stages.WorldMapTheme = iWorldTheme;
  stages.WorldMapNumber = iWorldNumber;
  for (const MapStageData& d : GetStageObjects()) {
    stages.Stage_SortNumber.push_back(d.StageSortNumber);
    stages.Stage_XPositions.push_back(d.XPosition);
    stages.Stage_YPositions.push_back(d.YPosition);
    stages.Stage_XSizeDeltas.push_back(d.XSizeDelta);
    stages.Stage_YSizeDeltas.push_back(d.YSizeDelta);
  }
  DataContainer* data = DataContainer::GetInstance();
  // Serves the messages only; the container is given the records, not this name.
  const std::string page = PageName(iWorldTheme, iWorldNumber) + ".json";
  // Written one after the other: a failed decoration file does not keep the buttons from being saved.
  const bool decoSaved = data && data->SaveWorldMapDecoData(deco);
  const bool stagesSaved = data && data->SaveWorldMapStageData(stages);
  std::string said;
  if (decoSaved && stagesSaved) {
    said = "Saved WorldMapDecoData/" + page + " and WorldMapStageData/" + page;
    Log::Info(said);
  } else {
    said = "Save failed:";
    if (!decoSaved) said += " WorldMapDecoData/" + page;
    if (!stagesSaved) said += " WorldMapStageData/" + page;
    said += " not written";
    Log::Error(said);
  }
  if (ui::Text* t = statusText.get()) t->SetText(said);
  return decoSaved && stagesSaved;
}
