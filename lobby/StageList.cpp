/*
 * Converts between the content's y position and a 0 to 1 scroll value, in both directions, so that
 * a list and its scroll bar can drive each other. An unset content counts as height 0 and position
 * 0.
 */
#include "lobby/StageList.h"

#include "engine/sdk/Application.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyLinks.h"
#include "lobby/StageScrollBar.h"

using namespace engine;

float StageList::ContentY() const { return _myViewPort.get() ? _myViewPort->transform().localPosition().y : 0.f; }

void StageList::SetContentY(float y) {
  if (RectTransform* c = _myViewPort.get()) {
    Vector3 p = c->transform().localPosition();
    c->transform().SetLocalPosition({p.x, y, p.z});
  }
}

float StageList::ScrollValue() const {
  const float h = _myViewPort.get() ? _myViewPort->size().y : 0.f;
  const float span = h - 2 * mViewPosY;
  return span != 0 ? (ContentY() - mViewPosY) / span : 0.f;
}

void StageList::ScrollBarValueChange(float v) {
  const float h = _myViewPort.get() ? _myViewPort->size().y : 0.f;
  // Inverse of ScrollValue: with height 2000 and mViewPosY 100, 0.5 gives 0 * 100 + 1000 = 1000,
  // and (1000 - 100) / 1800 is 0.5 again.
  SetContentY((1 - 2 * v) * mViewPosY + h * v);
  if (GameObject* bar = _scrollBar.get())
    if (auto* b = bar->GetComponent<StageScrollBar>()) b->SetScrollActiveDelay(0);
}

void StageList::FollowBar(bool show) {
  GameObject* bar = _scrollBar.get();
  auto* b = bar ? bar->GetComponent<StageScrollBar>() : nullptr;
  if (!b) return;
  b->ScrollRectValueChange(ScrollValue());
  if (show) {
    if (!bar->activeSelf()) bar->SetActive(true);
    // A bar that hid itself still holds an expired delay; without this its next Update would hide
    // it again.
    b->SetScrollActiveDelay(0);
  }
}

void StageList::OnClickCrossBanner() { sdk::Application::OpenURL(LobbyLinks::kCrossPromotion); }
