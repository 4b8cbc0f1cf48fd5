/*
 * Lays out shelves of stage buttons from the player's level on and reuses them while the list
 * scrolls. Start measures shelves and wallpaper and counts the slots before PopulateList works out
 * which shelf holds the level, places the banner above it and numbers the shelves. CheckRecycle
 * then moves the background and calls RecycleBtn when the shelf in view is no longer MyPos.
 * _LowLevel is the index of the topmost shelf, and RecycleBtn relies on the shelves' sibling order
 * running from top to bottom.
 */
#include "lobby/DynamicScrollList_Pebblin.h"

#include <algorithm>
#include <cmath>

#include "blocks/SpriteContainer.h"
#include "core/DataContainer.h"
#include "core/PlayerData.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/ScrollMoveParent.h"
#include "lobby/StageButton.h"
#include "play/StageManager.h"

using namespace engine;

void DynamicScrollList_Pebblin::Start() {
  if (auto* scroll = gameObject().GetComponent<ScrollRect>()) {
    scrollRect = Ref<ScrollRect>(scroll);
    scroll->SetContent(_myViewPort.get());
  }
  auto* own = gameObject().GetComponent<RectTransform>();
  RectTransform* parent = own ? own->parentRect() : nullptr;
  WallSpasing = own && parent ? own->rect().y - parent->rect().y : 0.f;
  // Twice the distance from pivot to lower edge is the full height for a centred pivot: a rect y
  // of -640 gives 1280. The second piece is then stacked one height above the first.
  if (!wallPaper.empty() && wallPaper[0].get()) wallPaperSize = std::fabs(2 * wallPaper[0]->rect().y);
  if (wallPaper.size() > 1 && wallPaper[1].get()) {
    Vector3 p = wallPaper[1]->transform().localPosition();
    wallPaper[1]->transform().SetLocalPosition({0, p.y + wallPaperSize, p.z});
  }
  if (RectTransform* wall = wallBackground.get())
    wallDefaultPosition = {wall->transform().localPosition().x, wall->transform().localPosition().y};
  if (DataContainer* data = DataContainer::GetInstance()) missionInfo = data->missionID;
  if (GameObject* store = GameObject::Find("SpriteContainer"))
    container = Ref<SpriteContainer>(store->GetComponent<SpriteContainer>());
  if (!MoveParents.empty() && MoveParents[0].get())
    if (auto* rt = MoveParents[0]->gameObject().GetComponent<RectTransform>()) MoveParentSize = rt->size();
  if (PlayerData* data = PlayerData::GetInstance()) MyLevel = data->PresentLevel() + 1;
  totalStage = StageManager::TotalStage;
  for (auto& shelf : MoveParents)
    if (shelf.get()) SaveToTotalButtonCount += shelf->GetButtonCount();
  // Taken before PopulateList scrolls the content, because shelf positions and the wallpaper limit
  // are measured from this resting place.
  defaultViewPortPositionY = mViewPosY = ContentY();
  PopulateList();
}

DynamicScrollList_Pebblin::SpritePtr DynamicScrollList_Pebblin::GetStageSprites(int num) const {
  if (num == 1) return At(StageImage, 1);
  if (num == 2) return At(StageImage, 2);
  if (num == 3) return At(StageImage, 3);
  return At(StageImage, 0);
}

DynamicScrollList_Pebblin::SpritePtr DynamicScrollList_Pebblin::GetDecoImage(int num) const {
  return At(DecoImage, (num >= 1 && num <= 3) ? size_t(num) : 0);
}

DynamicScrollList_Pebblin::SpritePtr DynamicScrollList_Pebblin::GetStarSprites(int num) const {
  if (num == 1) return At(StarImage, 1);
  if (num == 2) return At(StarImage, 2);
  if (num == 3) return nullptr;
  return At(StarImage, 0);
}

// Gives the first inactive box, or null if all are in use. The box is not activated here, so until
// the caller does that the next call returns the same one.
GameObject* DynamicScrollList_Pebblin::GetRewardBox() const {
  for (auto& box : rewardBoxs)
    if (GameObject* go = box.get(); go && !go->activeSelf()) return go;
  return nullptr;
}

void DynamicScrollList_Pebblin::returnRewardBox(GameObject* obj) {
  if (!obj) return;
  // Taken off its shelf before it is hidden, so it no longer travels with it; being inactive is
  // what marks it as free.
  obj->transform().SetParent(&transform(), true);
  obj->SetActive(false);
}

// Stage numbers start at 1 and the table at 0. The last entry is not used: with 10 entries stage 9
// reads index 8, while stage 10 falls back to id 0.
DynamicScrollList_Pebblin::SpritePtr DynamicScrollList_Pebblin::GetMissionSprite(int StageNumber) const {
  int id = 0;
  if (DataContainer::GetInstance() && StageNumber >= 1 && StageNumber <= int(missionInfo.size()) - 1)
    id = missionInfo[size_t(StageNumber - 1)];
  SpriteContainer* store = container.get();
  return store ? store->GetMissionImage(id) : nullptr;
}

// Lists only children that have a ScrollMoveParent, which lets RecycleBtn use that component
// without a null check.
std::vector<GameObject*> DynamicScrollList_Pebblin::ShelfChildren() const {
  std::vector<GameObject*> out;
  if (!_myViewPort.get()) return out;
  for (GameObject* c : _myViewPort->gameObject().children()) {
    bool fixed = false;
    for (auto* r : {bannerParent.get(), tobeContinueParent.get(), tobeContinueTopSpriteObj.get()})
      if (r && c == &r->gameObject()) fixed = true;
    if (!fixed && c->GetComponent<ScrollMoveParent>()) out.push_back(c);
  }
  return out;
}

void DynamicScrollList_Pebblin::PopulateList() {
  RectTransform* content = _myViewPort.get();
  if (!content || MoveParents.empty()) return;
  if (StageManager::TotalStage < MyLevel) {
    if (GameObject* tint = _stageButton_Tint.get()) tint->SetActive(false);
    // With every stage cleared the list opens at the last stage, so the walk below ends on a shelf
    // that exists.
    MyLevel = StageManager::TotalStage;
  }
  BeforeYPosition = 0;
  _LowLevel = 0;
  _HighLevel = 1;
  _BannerLevel = 0;
  MyPos = 0;
  int FirstStage = 1, w = 0;
  const int shelves = int(MoveParents.size());
  if (SaveToTotalButtonCount <= 0) {
    // Shelves without a single button would never reach the next stage.
    Log::Once("shelves-no-buttons", LogLevel::Warning, "DynamicScrollList_Pebblin: no shelf has a stage slot");
    return;
  }
  // Walks the shelves in turn, taking off their slots until the level is used up. With shelves of
  // 5, 6 and 4 slots and level 13, m goes 8, 2, -2: the third shelf holds the level, _LowLevel is
  // 2 and FirstStage is 12.
  int m = MyLevel;
  for (int i = 0;; i = (i + 1) % shelves) {
    const int count = MoveParents[size_t(i)].get() ? MoveParents[size_t(i)]->GetButtonCount() : 0;
    m -= count;
    if (m <= 0) break;
    FirstStage += count;
    if (FirstStage > totalStage) FirstStage -= count;
    ++_LowLevel;
    ++_HighLevel;
    ++_BannerLevel;
    if (i == shelves - 1) ++w;
  }
  {
    // Counts the shelves needed for all stages: with the same three shelves and 20 stages the sums
    // are 5, 11, 15 and 20, so taken is 4 and _HighLevel 5. The loop ends because at least one
    // shelf has slots.
    int taken = 0, sum = 0;
    for (int i = 0;; i = (i + 1) % shelves) {
      ++taken;
      sum += MoveParents[size_t(i)].get() ? MoveParents[size_t(i)]->GetButtonCount() : 0;
      if (1 + sum > totalStage) break;
    }
    _HighLevel = 1 + taken;
  }
  const float shelfH = MoveParentSize.y;
  // One extra height for the banner and one for the closing tile, on top of the shelves counted
  // above.
  content->SetSizeDelta({MoveParentSize.x, shelfH * float(_HighLevel + 1)});
  viewPortSizeY = content->size().y;
  auto* own = gameObject().GetComponent<RectTransform>();
  const float c = (std::fabs(2 * (own ? own->rect().x : 0.f)) - MoveParentSize.x) * 0.5f;
  const float x0 = c + MoveParentSize.x * 0.5f;
  if (RectTransform* banner = bannerParent.get())
    banner->transform().SetLocalPosition({x0, -shelfH * float(_BannerLevel), 0});
  const float tileY = -(viewPortSizeY - shelfH);
  if (RectTransform* tile = tobeContinueParent.get()) tile->transform().SetLocalPosition({x0, tileY, 0});
  if (RectTransform* crown = tobeContinueTopSpriteObj.get()) crown->transform().SetLocalPosition({x0, 62 + tileY, 0});
  const float bannerY = bannerParent.get() ? bannerParent->transform().localPosition().y : 0.f;
  // Index of the shelf that holds the level. With 3 shelves and _LowLevel 7 two full rounds are
  // done, so it is 7 - 6 = 1.
  int start = ((_LowLevel - shelves * w) % shelves + shelves) % shelves;
  for (int i = 1; i <= shelves; ++i) {
    ScrollMoveParent* shelf = MoveParents[size_t((start + i - 1) % shelves)].get();
    if (!shelf) continue;
    shelf->scrollList = Ref<DynamicScrollList_Pebblin>(this);
    shelf->transform().SetParent(&content->transform(), false);
    shelf->transform().SetLocalPosition({x0, bannerY - shelfH * float(i), 0});
    shelf->CreateButtons();
    shelf->ChangeButtons(FirstStage);
    // Shelves are placed from the top down, so adding each at the end gives the sibling order
    // RecycleBtn needs.
    shelf->transform().SetAsLastSibling();
    // Near the end there are more shelves than stages left; those at or below the closing tile are
    // hidden.
    shelf->gameObject().SetActive(shelf->transform().localPosition().y > tileY);
    FirstStage += shelf->GetButtonCount();
  }
  const float ry = own ? own->rect().y : 0.f;
  // Normally the view starts one shelf above the banner. Within the last four levels it stops at a
  // fixed height, and at the very first shelf it starts at the top.
  if (_LowLevel != 0 && _BannerLevel < _HighLevel - 4)
    SetContentY(-(bannerY + ry) - shelfH);
  else if (_LowLevel != 0)
    SetContentY(shelfH * float(_HighLevel - 4) - ry);
  else
    SetContentY(bannerY - ry);
  MyPos = shelfH != 0 ? int((ContentY() - mViewPosY) / shelfH) + 1 : 0;
  // Set to the new position so that the CheckRecycle call below sees no scrolling and leaves the
  // wallpaper where it is.
  BeforeYPosition = ContentY();
  FollowBar(false);
  CheckRecycle();
}

// Shelf index at the top of the view. At and past the banner one is taken off for the height it
// occupies: with _BannerLevel 3, a distance of 5 shelves gives 4.
int DynamicScrollList_Pebblin::ShelfInView() const {
  const float shelfH = MoveParentSize.y;
  const int g = shelfH != 0 ? int((ContentY() - mViewPosY) / shelfH) : 0;
  return g < _BannerLevel ? g : std::max(g - 1, 0);
}

void DynamicScrollList_Pebblin::CheckRecycle() {
  const float y = ContentY();
  if (ScrollRect* scroll = scrollRect.get())
    scroll->SetMovementType(y > -viewPortSizeY / 2 ? ScrollRect::MovementType::Clamped
                                                   : ScrollRect::MovementType::Elastic);
  // The wallpaper moves only while the content is below its resting position; 50 units of
  // scrolling shift it by 5.
  if (y < defaultViewPortPositionY && wallPaperSize > 0) {
    float a = (BeforeYPosition - y) * 0.1f;
    // Whole wallpaper heights are taken off at once: the step keeps only the remainder.
    if (std::fabs(a) > wallPaperSize) a = std::fmod(a, wallPaperSize);
    for (auto& piece : wallPaper) {
      RectTransform* p = piece.get();
      if (!p) continue;
      Vector3 pos = p->transform().localPosition();
      pos.y += a;
      // A piece that leaves on one side jumps two heights to the other side of its partner. With
      // height 1280 and no offset, -1285 becomes 1275. One jump is enough because the step is at
      // most one height.
      if (pos.y < -(wallPaperSize - WallSpasing))
        pos.y += 2 * wallPaperSize;
      else if (pos.y > wallPaperSize + WallSpasing)
        pos.y -= 2 * wallPaperSize;
      p->transform().SetLocalPosition(pos);
    }
  }
  // Stored on each call, even when the wallpaper stood still, or the next step would contain all
  // the distance in between.
  BeforeYPosition = y;
  if (RectTransform* wall = wallBackground.get()) {
    float wy = y + WallSpasing * 0.5f;
    // The wall follows the content down but does not rise above where it started.
    if (wy > wallDefaultPosition.y) wy = wallDefaultPosition.y;
    wall->transform().SetLocalPosition({wallDefaultPosition.x, wy, 0});
  }
  FollowBar(true);
  if (ShelfInView() != MyPos) RecycleBtn();
}

void DynamicScrollList_Pebblin::RecycleBtn() {
  MyPos = ShelfInView();
  const float shelfH = MoveParentSize.y;
  const float bannerY = bannerParent.get() ? bannerParent->transform().localPosition().y : 0.f;
  const float bannerH = bannerParent.get() ? bannerParent->size().y : 0.f;
  // Moving down stops once _LowLevel is within 12 of _HighLevel, where the remaining shelves are
  // already placed.
  if (_LowLevel < MyPos && _HighLevel - _LowLevel >= 8 && _LowLevel <= _HighLevel - 12) {
    do {
      auto kids = ShelfChildren();
      if (kids.empty()) return;
      float e = kids.back()->transform().localPosition().y - shelfH;
      // A shelf that would land within one shelf height of the banner goes past it by the banner's
      // height.
      if (std::fabs(std::fabs(e) - std::fabs(bannerY)) < shelfH) e -= bannerH;
      GameObject* first = kids.front();
      // A shelf that lands on the closing tile or below stays hidden, as when the list was filled.
      const float tileY = tobeContinueParent.get() ? tobeContinueParent->transform().localPosition().y : e - 1;
      first->SetActive(e > tileY);
      first->transform().SetLocalPosition({first->transform().localPosition().x, e, 0});
      first->transform().SetAsLastSibling();
      first->GetComponent<ScrollMoveParent>()->PositionChange(1);
      ++_LowLevel;
    } while (MyPos > _LowLevel && _LowLevel <= _HighLevel - 12);
  } else if (_LowLevel != 0 && MyPos < _LowLevel) {
    do {
      auto kids = ShelfChildren();
      if (kids.empty()) return;
      float e = kids.front()->transform().localPosition().y + shelfH;
      if (std::fabs(std::fabs(e) - std::fabs(bannerY)) < shelfH) e += bannerH;
      GameObject* last = kids.back();
      // It may have been hidden below the closing tile; one moving to the top is above it.
      last->SetActive(true);
      last->transform().SetLocalPosition({last->transform().localPosition().x, e, 0});
      // Keeps the sibling order from top to bottom, so the next round finds the right ends.
      last->transform().SetAsFirstSibling();
      last->GetComponent<ScrollMoveParent>()->PositionChange(0);
      --_LowLevel;
    } while (_LowLevel != 0 && MyPos < _LowLevel);
  }
}

// Does the whole layout again, so the banner, the shelf order and the scroll position follow the
// new level, and PopulateList limits MyLevel again.
void DynamicScrollList_Pebblin::ResettingButton() {
  if (PlayerData* data = PlayerData::GetInstance()) MyLevel = data->PresentLevel() + 1;
  PopulateList();
}
