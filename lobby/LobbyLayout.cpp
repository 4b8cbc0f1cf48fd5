/*
 * Gives the scene builders one call each for placing a rect, adding a picture and building a curve
 * from time and value pairs.
 */
#include "lobby/LobbyLayout.h"

#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace lobbylayout {

RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt) rt = &go.AddComponent<RectTransform>();  // a template's root
  // Both anchors on one point keep the rect from stretching with its parent, so the size delta is
  // the full size.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return *rt;
}

ui::Image& Picture(GameObject& go, const char* sprite, bool raycast) {
  auto& image = go.AddComponent<ui::Image>();
  if (sprite) image.SetSprite(Resources::LoadSprite(sprite));
  image.SetRaycastTarget(raycast);
  return image;
}

AnimationCurve Curve(std::initializer_list<std::pair<float, float>> keys) {
  AnimationCurve c;
  for (auto [t, v] : keys) c.AddKey(t, v);
  return c;
}

}  // namespace lobbylayout
