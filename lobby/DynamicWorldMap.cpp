/*
 * Shows a long stage map with only two page pictures. Set-up places them on the page of the next
 * stage and the one above, fills them, then lets RecycleWorldMap adjust them to the view. LoadMap
 * takes its page from the shared LoadMapTheme and LoadMapNumber, so these must be right before it
 * runs, while beforeNumber remembers the page of the last placement. Decorations, buttons and
 * clouds come from pools where an inactive object counts as free, so switching off a page's
 * children is what returns them.
 */
#include "lobby/DynamicWorldMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "blocks/SpriteContainer.h"
#include "core/DataContainer.h"
#include "core/PlayerData.h"
#include "core/WorldMapLayout.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/StageButton.h"
#include "lobby/WorldMapNavigatorManager.h"
#include "lobby/WorldMapPlayer.h"
#include "play/StageManager.h"
#include "play/StageStatus.h"

using namespace engine;

namespace {
float RectHeight(const GameObject* go) {
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->size().y : 0.f;
}

void SetSize(GameObject& go, Vector2 size) {
  if (auto* rt = go.GetComponent<RectTransform>()) rt->SetSizeDelta(size);
}

// Without a profile the level is 0, which makes stage 1 the next stage.
int PresentLevel() {
  PlayerData* data = PlayerData::GetInstance();
  return data ? data->PresentLevel() : 0;
}

int StarsOf(int s) {
  PlayerData* data = PlayerData::GetInstance();
  return data ? data->GetLevelStartCount(s) : 0;
}
}  // namespace

// The popup host reloads the map by name after a cloud load replaced the profile.
void DynamicWorldMap::Awake() { BindEvent("LoadData", &DynamicWorldMap::LoadData); }

void DynamicWorldMap::Start() { SetUp(); }

void DynamicWorldMap::LoadData() { SetUp(); }

float DynamicWorldMap::PageHeight() const { return RectHeight(WorldMapImage_0.get()); }

float DynamicWorldMap::ViewHeight() const { return RectHeight(&gameObject()); }

// The content rests at 0 on the lowest page and goes negative as the view climbs, hence the
// absolute value in RecycleWorldMap.
void DynamicWorldMap::SetViewY(float y) {
  if (RectTransform* content = viewPort.get()) content->transform().SetLocalPosition({0, y, 0});
}

// Can run again through LoadData, so it frees both pictures first. The order matters:
// PlayerDataCheck picks the page, the first LoadMap centres the view on the next stage, and
// AdvanceLoadPage names the page above for the second picture.
void DynamicWorldMap::SetUp() {
  // Despite its name, viewPort refers to the scroll rect's moving content, not to the visible
  // window.
  if (ScrollRect* scroll = rect.get()) viewPort = Ref<RectTransform>(scroll->content());
  GameObject* store = GameObject::Find("SpriteContainer");
  spriteContainer = Ref<SpriteContainer>(store ? store->GetComponent<SpriteContainer>() : nullptr);
  if (!spriteContainer.get()) Log::Once("worldmap-sprites", LogLevel::Warning, "DynamicWorldMap: no SpriteContainer");
  if (RectTransform* content = viewPort.get())
    content->SetSizeDelta({0, PageHeight() * float(WorldMapThemeCount * WorldMapNumberCount)});
  if (!WorldMapImage_0.get() || !WorldMapImage_1.get()) {
    Log::Warning("DynamicWorldMap: page pictures missing");
    return;
  }
  FreePages();
  PlayerDataCheck();
  Log::Info("world map: next stage " + std::to_string(PresentLevel() + 1));
  LoadMap(*WorldMapImage_0, true, 0);
  AdvanceLoadPage();
  LoadMap(*WorldMapImage_1, false, 0);
  // Centring can leave the offset on the page below. With P = 2000, a view height of 1000 and the
  // next stage at y 300 on page 1, the offset is 500 - 2300 = -1800, so k is 0 and the upper
  // picture drops from page 2 to page 0.
  RecycleWorldMap();

  if (StageStatus::isStageClear) {
    StageStatus::isStageClear = false;
    // The search comes after RecycleWorldMap because the cleared stage may lie one page lower:
    // after stage 40 the next is 41, the first of page 2, while 40 closes page 1.
    const int cleared = PresentLevel();
    // Only a button on a page counts: a free one keeps the number of the stage it last showed.
    for (auto& ref : DynamicMapStageObject) {
      GameObject* go = ref.get();
      if (!go || !go->activeSelf()) continue;
      auto* button = go->GetComponent<StageButton>();
      if (!button || button->_getStageNum() != cleared) continue;
      Transform* page = go->transform().parent();
      if (WorldMapPlayer* player = Player.get()) {
        Log::Info("world map: the marker travels from stage " + std::to_string(cleared));
        // The button's position counts from its page, so the page's own height goes along with it.
        player->StageClearMove(go->transform().localPosition(), page ? page->localPosition().y : 0.f);
      }
      go->transform().SetAsLastSibling();
      break;
    }
  }

  int i = 0;
  for (auto& a : butterflyMoveAnimator) {
    // The counter also moves on for empty slots, so an animator's state depends on its place in
    // the list alone: M0, M1, M2, then M0 again.
    if (Animator* anim = a.get()) {
      std::string state = "M" + std::to_string(i);
      anim->SetTrigger(state);
      anim->Play(state, Random::Effects().Range(0.f, 10.f));  // looks only: the stages' deals keep their draws
    }
    i = (i + 1) % 3;
  }
  i = 0;
  for (auto& a : butterflyColorAnimator) {
    if (Animator* anim = a.get()) anim->SetTrigger("C" + std::to_string(i));
    i = (i + 1) % 3;
  }
  if (WorldMapNavigatorManager* nav = worldMapNavigatorManager.get()) nav->Init();
}

// Pages count from 0 across all themes: level 215 gives g = 10, which is theme 1, page 0, with the
// pictures on pages 10 and 11. beforeNumber is set too, so the next recycling compares against
// where they really are.
void DynamicWorldMap::PlayerDataCheck() {
  const int g = PresentLevel() / kStagesPerPage;
  const float P = PageHeight();
  WorldMapImage_0->transform().SetLocalPosition({0, P * float(g), 0});
  WorldMapImage_1->transform().SetLocalPosition({0, P * float(g + 1), 0});
  iTheme = LoadMapTheme = g / WorldMapNumberCount;
  iNumber = LoadMapNumber = g % WorldMapNumberCount;
  beforeNumber = g;
}

// Both pictures are refilled: what the other one holds is free first, so the pools stay at two pages.
void DynamicWorldMap::FreePages() {
  for (GameObject* page : {WorldMapImage_0.get(), WorldMapImage_1.get()})
    if (page)
      for (GameObject* child : std::vector<GameObject*>(page->children())) child->SetActive(false);
}

// Theme 0, page 9 is followed by theme 1, page 0. The theme may run past the last one here;
// LoadMap checks for that.
void DynamicWorldMap::AdvanceLoadPage() {
  if (++LoadMapNumber >= WorldMapNumberCount) {
    LoadMapNumber = 0;
    ++LoadMapTheme;
  }
}

// The pool grows only when it has no inactive object. A reused object is still inactive on return,
// so the caller must activate it before asking again or it gets the same one twice.
GameObject* DynamicWorldMap::TakeFree(std::vector<Ref<GameObject>>& pool, const TemplateRef& templ) {
  for (auto& ref : pool)
    if (GameObject* go = ref.get(); go && !go->activeSelf()) return go;
  GameObject* made = Instantiate(templ, &transform(), false);
  if (!made) return nullptr;
  pool.emplace_back(made);
  return made;
}

GameObject* DynamicWorldMap::GetWorldMapDecoObject() { return TakeFree(DynamicMapDecoObject, worldMapDecoObject); }
GameObject* DynamicWorldMap::GetWorldMapStageObject() { return TakeFree(DynamicMapStageObject, worldMapStageObject); }
GameObject* DynamicWorldMap::GetCloudObject() { return TakeFree(DynamicCloudObject, worldMapCloudobject); }

DynamicWorldMap::SpritePtr DynamicWorldMap::GetWorldMapThemeSprite(int num) const {
  if (num >= 0 && num < int(worldMapThemeSprites.size())) return worldMapThemeSprites[size_t(num)];
  return worldMapThemeSprites.empty() ? nullptr : worldMapThemeSprites[0];
}

DynamicWorldMap::SpritePtr DynamicWorldMap::GetStageSprites(int num) const {
  size_t i = num == 1 ? 1 : 0;
  return i < stageSprites.size() ? stageSprites[i] : nullptr;
}

// Numbers other than 1 and 2, negative ones included, get picture 0.
DynamicWorldMap::SpritePtr DynamicWorldMap::GetStarSprites(int num) const {
  size_t i = (num == 1 || num == 2) ? size_t(num) : 0;
  return i < starSprites.size() ? starSprites[i] : nullptr;
}

// Switches the old children off first, so the pools can hand them out again within the same call.
// isFirst marks the picture that may place the player marker and centre on StartStage.
void DynamicWorldMap::LoadMap(GameObject& page, bool isFirst, int StartStage) {
  for (GameObject* child : std::vector<GameObject*>(page.children())) child->SetActive(false);
  // With page 49 in the lower picture the upper one is page 50, which would be theme 5 of 0 to 4,
  // so it stays without children.
  if (LoadMapTheme >= WorldMapThemeCount) return;
  DataContainer* data = DataContainer::GetInstance();
  std::shared_ptr<WorldMapDecoData> deco = data ? data->LoadWorldMapDecoData(LoadMapTheme, LoadMapNumber) : nullptr;
  std::shared_ptr<WorldMapStageData> stages =
      data ? data->LoadWorldMapStageData(LoadMapTheme, LoadMapNumber) : nullptr;
  if (!stages)
    Log::Once("worldmap-stages-" + std::to_string(LoadMapTheme) + "_" + std::to_string(LoadMapNumber),
              LogLevel::Warning,
              "DynamicWorldMap: no stage layout for page " + std::to_string(LoadMapTheme) + "_" +
                  std::to_string(LoadMapNumber));
  const Vector3 pagePos = page.transform().localPosition();
  if (LoadMapTheme > 0 && LoadMapNumber == 0)
    if (GameObject* cloud = secretCloud.get()) cloud->transform().SetLocalPosition({pagePos.x, pagePos.y - 200, 0});
  if (auto* image = page.GetComponent<ui::Image>()) image->SetSprite(GetWorldMapThemeSprite(LoadMapTheme));

  if (deco) {
    const WorldMapDecoData& d = *deco;
    const size_t count = DecoCount(d, LoadMapTheme, LoadMapNumber);
    for (size_t i = 0; i < count; ++i) {
      GameObject* go = GetWorldMapDecoObject();
      if (!go) break;
      LayOutDecoration(*go, page.transform(), d, i,
                       spriteContainer ? spriteContainer->GetWorldMapObjectImageOrNull(d.SpriteName[i]) : nullptr);
    }
  }

  if (stages) {
    const WorldMapStageData& d = *stages;
    const size_t count = StageCount(d, LoadMapTheme, LoadMapNumber);
    for (size_t i = 0; i < count; ++i) {
      GameObject* go = GetWorldMapStageObject();
      if (!go) break;
      // Must happen before the next round asks the pool, or TakeFree would return this same button
      // again.
      go->SetActive(true);
      go->transform().SetParent(&page.transform(), false);
      auto* button = go->GetComponent<StageButton>();
      if (!button) {
        Log::Once("worldmap-button", LogLevel::Warning, "DynamicWorldMap: stage template without StageButton");
        continue;
      }
      button->Set_getStageNum(d.Stage_SortNumber[i]);
      go->SetName("StageButton_" + std::to_string(d.Stage_SortNumber[i]));  // scripts press a stage by name
      go->transform().SetLocalPosition({float(d.Stage_XPositions[i]), float(d.Stage_YPositions[i]), 0});
      SetSize(*go, {float(d.Stage_XSizeDeltas[i]), float(d.Stage_YSizeDeltas[i])});
      const int s = d.Stage_SortNumber[i];
      // At level 45 n is 46: 47 and up are locked, 46 is current, 45 and below are cleared. On the
      // first picture a cleared StartStage is handled as current too, so that the view centres on
      // it.
      const int n = PresentLevel() + 1;
      if (s > n)
        SetLocked(*button, s);
      else if (s == n || (isFirst && s == StartStage))
        SetCurrent(*button, s, n, isFirst, d.Stage_YPositions[i]);
      else
        SetCleared(*button, s);
    }
  }

  for (int j = 1; j <= 2; ++j) {
    GameObject* cloud = GetCloudObject();
    if (!cloud) break;
    cloud->SetActive(true);
    const char* side = j == 1 ? "Left" : "Right";
    if (auto* anim = cloud->GetComponent<Animator>()) {
      anim->SetTrigger(side);
      anim->Play(side, Random::Range(0.f, 15.f));
    }
    cloud->transform().SetParent(&page.transform(), false);
    cloud->transform().SetLocalPosition({0, RectHeight(&page) / 3 * float(j), 0});
  }
}

// A pooled button may have shown another kind of stage before, so tint, stars and colours are all
// reset. Numbers beyond TotalStage are switched off, which also frees the button.
void DynamicWorldMap::SetLocked(StageButton& button, int s) {
  if (s > StageManager::TotalStage) button.gameObject().SetActive(false);
  button.ReleaseTint();
  button.SetButtonSprite(GetStageSprites(0));
  button.SetStars(nullptr);
  button.ApplyColorSet(2);
  button.SetInteractable(stageOpen);
}

// Serves the next stage (s == n) and also a cleared stage that MoveWorldMap picked. The shared
// tint and the Level trigger belong to the next stage; for a picked one the tint is hidden.
void DynamicWorldMap::SetCurrent(StageButton& button, int s, int n, bool isFirst, int yPosition) {
  if (s > StageManager::TotalStage) button.gameObject().SetActive(false);
  button.SetButtonSprite(GetStageSprites(1));
  button.SetInteractable(true);
  GameObject* tint = stageButton_Tint.get();
  if (s == n && tint) {
    tint->transform().SetParent(&button.transform(), true);
    tint->transform().SetAsFirstSibling();
    tint->SetActive(true);
    button.SetTint(tint);
    tint->transform().SetLocalPosition({0, 0, 0});
  }
  button.SetStars(nullptr);
  button.ApplyColorSet(1);
  const float P = PageHeight();
  const int g = LoadMapNumber + LoadMapTheme * WorldMapNumberCount;
  // P * g + yPosition is the stage's height in the whole content, and half a view is kept below
  // it. The cap at 0 matters near the bottom: half a view of 500 and a stage at 100 would give
  // 400, lifting the map off its lower end.
  SetViewY(std::min(0.f, ViewHeight() / 2 - (P * float(g) + float(yPosition))));
  if (isFirst && s == n)
    if (WorldMapPlayer* player = Player.get()) {
      player->SetPosition(&viewPort->transform(), button.transform().position());
      player->SetParentAnimator(button.animator());
    }
  if (s == n) {
    button.SetTrigger("Level");
  } else {
    if (tint) tint->SetActive(false);
    button.SetTrigger("Clear");
  }
}

void DynamicWorldMap::SetCleared(StageButton& button, int s) {
  if (s < 0) button.gameObject().SetActive(false);
  button.ReleaseTint();
  button.SetButtonSprite(GetStageSprites(1));
  button.SetInteractable(true);
  button.ApplyColorSet(0);
  button.SetTrigger("Clear");
  // A cleared stage shows at least one star even if none is stored: 0 and 1 give picture 0, 3
  // gives picture 2.
  const int r = std::max(StarsOf(s), 1);
  button.SetStars(GetStarSprites(r - 1));
}

// Keeps the pictures on pages k and k + 1, where k is the page at the current offset. While k
// stays the same nothing is reloaded.
void DynamicWorldMap::RecycleWorldMap() {
  GameObject* pic0 = WorldMapImage_0.get();
  GameObject* pic1 = WorldMapImage_1.get();
  RectTransform* content = viewPort.get();
  const float P = PageHeight();
  if (!pic0 || !pic1 || !content || P <= 0) return;
  const int k = int(std::fabs(content->transform().localPosition().y / P));
  iTheme = k / WorldMapNumberCount;
  iNumber = k % WorldMapNumberCount;
  if (std::abs(k - beforeNumber) > 1) {
    // A fling past more than one page: one leapfrog would leave a gap, so both pictures are placed anew.
    FreePages();
    pic0->transform().SetLocalPosition({0, P * float(k), 0});
    pic1->transform().SetLocalPosition({0, P * float(k + 1), 0});
    pic0->transform().SetSiblingIndex(0);
    pic1->transform().SetSiblingIndex(1);
    LoadMapTheme = iTheme;
    LoadMapNumber = iNumber;
    LoadMap(*pic0, false, 0);
    AdvanceLoadPage();
    LoadMap(*pic1, false, 0);
  } else if (k != beforeNumber) {
    const bool up = k > beforeNumber;
    GameObject* lower = pic0->transform().localPosition().y < pic1->transform().localPosition().y ? pic0 : pic1;
    GameObject* upper = lower == pic0 ? pic1 : pic0;
    GameObject* moved = up ? lower : upper;
    Vector3 p = moved->transform().localPosition();
    // From pages 3 and 4, a step up to k = 4 sends the lower picture from 3 to 5, and a step down
    // to k = 2 sends the upper one from 4 to 2. Going up, the page to load is k + 1, hence
    // AdvanceLoadPage.
    moved->transform().SetLocalPosition({p.x, p.y + (up ? 2 : -2) * P, p.z});
    LoadMapTheme = iTheme;
    LoadMapNumber = iNumber;
    if (up) AdvanceLoadPage();
    moved->transform().SetSiblingIndex(up ? 1 : 0);
    LoadMap(*moved, false, 0);
  }
  beforeNumber = k;
}

// Jumps to the next stage if the player has reached exactly this theme, otherwise to the theme's
// first stage with fewer than three stars, or to its first stage when there is none.
void DynamicWorldMap::MoveWorldMap(int Theme) {
  GameObject* pic0 = WorldMapImage_0.get();
  GameObject* pic1 = WorldMapImage_1.get();
  if (!pic0 || !pic1) return;
  const int present = PresentLevel();
  const int themeStages = WorldMapNumberCount * kStagesPerPage;
  int a;
  if (Theme == present / themeStages) {
    a = present + 1;
  } else {
    // 200 equals themeStages at ten pages of twenty. For theme 1 the search covers 201 to 400; if
    // it stops at 257, g is 256 / 20 = 12, so the jump lands on theme 1, page 2.
    a = 200 * Theme + 1;
    for (int s = 200 * Theme + 1; s <= 200 * Theme + 200; ++s)
      if (StarsOf(s) < 3) {
        a = s;
        break;
      }
  }
  const int g = (a - 1) / kStagesPerPage;
  const float P = PageHeight();
  FreePages();
  pic0->transform().SetLocalPosition({0, P * float(g), 0});
  pic1->transform().SetLocalPosition({0, P * float(g + 1), 0});
  // LoadMap refines this offset through SetCurrent when stage a is open. A locked target does not
  // get there, so the view then stays at the start of the page.
  SetViewY(-pic0->transform().localPosition().y);
  iTheme = LoadMapTheme = g / WorldMapNumberCount;
  iNumber = LoadMapNumber = g % WorldMapNumberCount;
  beforeNumber = g;
  LoadMap(*pic0, true, a);
  AdvanceLoadPage();
  LoadMap(*pic1, false, 0);
  RecycleWorldMap();
}
