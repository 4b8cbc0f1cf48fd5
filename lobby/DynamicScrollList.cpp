/*
 * Fills a scrolling stage grid with a fixed set of buttons and moves them ahead of the view. Start
 * measures a button and calls PopulateList, which lays out the rows around the player's level;
 * after that CheckRecycle compares the row in view with MyPos and lets RecycleBtn move rows from
 * one end to the other. A button's stage number is worked out from its position by ChangeBtnNum,
 * so a button must be placed before it is numbered. _LowLevel is the row index of the topmost
 * buttons, and sibling order matches the order on screen.
 */
#include "lobby/DynamicScrollList.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerData.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/io/Log.h"
#include "lobby/StageButton.h"
#include "play/StageManager.h"

using namespace engine;

namespace {
Vector2 SizeOf(const GameObject* go) {
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->size() : Vector2{0, 0};
}
}  // namespace

void DynamicScrollList::Start() {
  if (auto* scroll = gameObject().GetComponent<ScrollRect>()) scroll->SetContent(_myViewPort.get());
  // The size is read from a throwaway copy, because the layout needs it before a real button
  // exists.
  if (GameObject* probe = Instantiate(_stageButton, nullptr, false)) {
    StageButtonRect = SizeOf(probe);
    Destroy(*probe);
  }
  if (RectTransform* content = _myViewPort.get())
    Layout = Ref<ui::GridLayoutGroup>(content->gameObject().GetComponent<ui::GridLayoutGroup>());
  if (PlayerData* data = PlayerData::GetInstance()) MyLevel = data->PresentLevel() + 1;
  StarCnt = 1;
  totalStage = StageManager::TotalStage;
  StartSequence(SceneStart());
  PopulateList();
}

Sequence DynamicScrollList::SceneStart() { co_await EndOfFrame{}; }

float DynamicScrollList::RowHeight() const { return StageButtonRect.y + spacing_.y; }

// Lists the buttons in sibling order, top row first. RecycleBtn takes the front and back of this
// list as the ends of the grid, so the banner and the closing tile have to be left out.
std::vector<GameObject*> DynamicScrollList::ButtonChildren() const {
  std::vector<GameObject*> out;
  if (!_myViewPort.get()) return out;
  for (GameObject* c : _myViewPort->gameObject().children()) {
    if (_imageFrame.get() && c == &_imageFrame->gameObject()) continue;
    if (_tobeContinue.get() && c == &_tobeContinue->gameObject()) continue;
    if (c->isPendingDestroy()) continue;
    out.push_back(c);
  }
  return out;
}

void DynamicScrollList::PopulateList() {
  RectTransform* content = _myViewPort.get();
  if (!content) return;
  // With every stage cleared no button equals MyLevel, so nothing would claim the marker.
  if (StageManager::TotalStage < MyLevel)
    if (GameObject* tint = _stageButton_Tint.get()) tint->SetActive(false);
  // Zero-based row of the current level: level 10 gives int(2.25) = 2, the row of stages 9 to 12.
  const int r = int((MyLevel - 1) * 0.25);
  _LowLevel = _BannerLevel = r;
  if (ui::GridLayoutGroup* grid = Layout.get()) {
    spacing_ = grid->spacing();
    cellHeight_ = grid->cellSize().y;
    top_ = float(grid->padding().top);
  }
  const float bw = StageButtonRect.x, bh = StageButtonRect.y, sx = spacing_.x, sy = spacing_.y;
  RectTransform* parent = gameObject().GetComponent<RectTransform>();
  const float W = parent ? parent->size().x : 0.f;
  // The leftover width is shared between margins and gaps. With W 1000, buttons 200 wide and
  // spacing 15, the padding is 70 and the gap (1000 - 800 - 140) / 3 = 20.
  mPaddingX = (W - 4 * bw - 4 * sx) * 0.5f;
  mSpacingX = (W - 4 * bw - 2 * mPaddingX) / 3;
  const float rowH = RowHeight();
  // Two rows more than the whole rows of stages: 100 stages give a height of 27 rows plus the top
  // padding.
  content->SetSizeDelta({mPaddingX + (bw + mSpacingX) * 4, rowH * float(totalStage / 4 + 2) + top_});
  mViewPosY = ContentY();
  banner_ = _imageFrame.get() ? _imageFrame->size() : Vector2{0, 0};
  BannerRectYSpacing = (banner_.y - bh) / 2;
  if (RectTransform* banner = _imageFrame.get()) banner->transform().SetParent(&content->transform(), false);
  if (RectTransform* tile = _tobeContinue.get()) tile->transform().SetParent(&content->transform(), false);
  const float B = BannerRectYSpacing;
  for (int i = 0; i < kButtons; ++i) {
    const int idx = 4 * r + i;
    float y = -rowH * float(idx / 4) - top_;
    GameObject* go = Instantiate(_stageButton, &content->transform(), true);
    if (!go) break;
    // The first button's row, before it is shifted, is where the banner goes; the shift below
    // reads that position, so this has to happen first.
    if (i == 0)
      if (RectTransform* banner = _imageFrame.get())
        banner->transform().SetLocalPosition(
            {((4 * bw + 2 * mSpacingX) - banner_.x) * 0.5f + mPaddingX + mSpacingX, y, 0});
    const float bannerY = _imageFrame.get() ? _imageFrame->transform().localPosition().y : 0.f;
    if (y - B <= bannerY + B)
      y -= bh + 1.5f * B - sy;
    else
      y -= banner_.y + sy;
    // Position first, number second: ChangeBtnNum reads the stage from these coordinates.
    go->transform().SetLocalPosition({mPaddingX + (bw + mSpacingX) * float(idx % 4), y, 0});
    if (auto* b = go->GetComponent<StageButton>()) ChangeBtnNum(*b);
  }
  SetContentY(mViewPosY + rowH * float(r - 1));
  MyPos = int((ContentY() - mViewPosY) / rowH) + 1;
  FollowBar(false);
  if (RectTransform* tile = _tobeContinue.get())
    tile->transform().SetLocalPosition({((4 * bw + 2 * mSpacingX) - tile->size().x) * 0.5f + mPaddingX + mSpacingX,
                                        bh - content->size().y + sy, 0});
}

// Derives the stage from the local position, then sets the look for cleared, current or later
// stages. With a row height of 110, a banner 140 high and _BannerLevel 2, a button at y -340 gives
// k = 3; that is below the banner, so one row is taken off, and the first column makes it 8 + 1 =
// stage 9.
void DynamicScrollList::ChangeBtnNum(StageButton& Btn) {
  const Vector3 p = Btn.transform().localPosition();
  const float bw = StageButtonRect.x, bh = StageButtonRect.y, rowH = RowHeight();
  if (rowH == 0 || bw == 0) return;
  const float q = bh <= banner_.y ? p.y / rowH : (p.y - (banner_.y + spacing_.y)) / rowH;
  const int k = int(std::fabs(q));
  int n = 4 * k;
  // The banner takes up about a row, so rows below it count one too many.
  if (4 * k > 4 * _BannerLevel) n -= 4;
  n += int((p.x - mPaddingX) / bw + 1);
  Btn.Set_getStageNum(n);
  Btn.gameObject().SetName("GridStage_" + std::to_string(n));  // scripts press a stage by name
  GameObject& go = Btn.gameObject();
  // Slots past the last stage stay in the grid but hidden, so that rows keep four children.
  if (n < 0 || n > totalStage) {
    go.SetActive(false);
    return;
  }
  go.SetActive(true);
  GameObject* tint = _stageButton_Tint.get();
  if (n < MyLevel) {
    Btn.SetButtonSprite(At(StageImage, 1));
    Btn.SetInteractable(true);
    // A cleared stage shows at least one star, which also keeps the index StarCnt - 1 from going
    // below zero.
    if (PlayerData* data = PlayerData::GetInstance()) StarCnt = std::max(data->GetLevelStartCount(n), 1);
    // A recycled button may still carry the marker from its earlier stage; it is hidden only if it
    // hangs on this button.
    if (tint && tint->transform().parent() == &Btn.transform()) tint->SetActive(false);
    Btn.SetStars(At(StarImage, size_t(StarCnt - 1)));
  } else if (n == MyLevel) {
    Btn.SetButtonSprite(At(StageImage, 1));
    Btn.SetInteractable(true);
    if (tint) {
      tint->transform().SetParent(&Btn.transform(), true);
      tint->SetActive(true);
      tint->transform().SetLocalPosition({0, 0, 0});
      tint->transform().SetAsLastSibling();
    }
    Btn.SetStars(nullptr);
  } else {
    if (tint && tint->transform().parent() == &Btn.transform() && tint->activeSelf()) tint->SetActive(false);
    Btn.SetButtonSprite(At(StageImage, 0));
    Btn.SetInteractable(StageOpen);
    Btn.SetStars(nullptr);
  }
}

// Rows scrolled past since PopulateList stored mViewPosY. From the banner on, its own row is taken
// off: with _BannerLevel 2, three rows of scrolling give 2.
int DynamicScrollList::RowInView() const {
  const float rowH = RowHeight();
  int p = rowH != 0 ? int((ContentY() - mViewPosY) / rowH) : 0;
  if (p >= _BannerLevel) p = std::max(p - 1, 0);
  return p;
}

void DynamicScrollList::CheckRecycle() {
  FollowBar(true);
  const int p = RowInView();
  // A pull above the top can give a negative row, which is ignored.
  if (p >= 0 && p != MyPos) RecycleBtn();
}

void DynamicScrollList::RecycleBtn() {
  MyPos = RowInView();
  const float rowH = RowHeight(), bh = StageButtonRect.y;
  const float bannerY = _imageFrame.get() ? _imageFrame->transform().localPosition().y : 0.f;
  // On a long jump a row may be moved several times, and only its last place matters. Eight rows
  // exist, so a row moved while _LowLevel is more than 8 away from MyPos will move again and need
  // not be numbered yet.
  auto renumber = [&](GameObject* go) {
    if (std::abs(MyPos - _LowLevel) <= kRenumberRows)
      if (auto* b = go->GetComponent<StageButton>()) ChangeBtnNum(*b);
  };
  // Moves down only while more than the eight existing rows remain: with 100 stages, or 25 rows,
  // _LowLevel has to be below 17.
  if (_LowLevel < MyPos && totalStage * 0.25 - _LowLevel > 8) {
    do {
      auto kids = ButtonChildren();
      if (kids.size() < 4) return;
      float e = kids.back()->transform().localPosition().y - rowH;
      // A row that would land on the banner is pushed past it.
      if (std::fabs(std::fabs(e) - std::fabs(bannerY)) < bh) e -= banner_.y + spacing_.y;
      for (int j = 0; j < 4; ++j) {
        // Read anew each time, since the previous step changed the sibling order. All four share
        // the y computed before the loop.
        GameObject* first = ButtonChildren().front();
        first->transform().SetLocalPosition({first->transform().localPosition().x, e, 0});
        first->transform().SetAsLastSibling();
        renumber(first);
      }
      ++_LowLevel;
    } while (MyPos > _LowLevel);
  } else if (_LowLevel != 0 && MyPos < _LowLevel) {
    do {
      auto kids = ButtonChildren();
      if (kids.size() < 4) return;
      float e = kids.front()->transform().localPosition().y + rowH;
      if (std::fabs(std::fabs(e) - std::fabs(bannerY)) < banner_.y) e += banner_.y + spacing_.y;
      for (int j = 0; j < 4; ++j) {
        // Taking the last button and putting it first four times keeps the columns in order: the
        // fourth goes first, then the third in front of it.
        GameObject* last = ButtonChildren().back();
        last->transform().SetLocalPosition({last->transform().localPosition().x, e, 0});
        last->transform().SetAsFirstSibling();
        renumber(last);
      }
      --_LowLevel;
    } while (MyPos < _LowLevel);
  }
}

void DynamicScrollList::ResettingButton() {
  if (PlayerData* data = PlayerData::GetInstance()) {
    MyLevel = data->PresentLevel() + 1;
    auto kids = ButtonChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (auto* b = (*it)->GetComponent<StageButton>()) ChangeBtnNum(*b);
  }
  // Scrolls to the row of the new level: level 10 goes two rows below the start position.
  SetContentY(mViewPosY + (spacing_.y + cellHeight_) * float(int((MyLevel - 1) * 0.25)));
}
