/*
 * Draws an outline as eight copies of a text, set around it in screen space. Start creates the
 * copies as children named "outline", and LateUpdate finds them by that name each frame, copies
 * the main text's properties and places them. Dead ends the effect and removes the component but
 * leaves its object.
 */
#include "effects/TextOutline.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldText.h"

using engine::Vector3;

namespace {
// Unit offsets clockwise from the top, multiplied by the thickness in pixels; a thickness of 2
// puts the top copy 2.4 pixels up.
constexpr float kOffsets[8][2] = {{0, 1.2f}, {1.2f, 1.2f}, {1.2f, 0}, {1.2f, -1.2f},
                                  {0, -1.2f}, {-1.2f, -1.2f}, {-1.2f, 0}, {-1.2f, 1.2f}};
}

void TextOutline::Start() {
  isDead = false;
  textMesh = engine::Ref<engine::WorldText>(GetComponent<engine::WorldText>());
  meshRenderer = textMesh;
  engine::WorldText* main = textMesh.get();
  for (int i = 0; i < 8; ++i) {
    engine::GameObject& copy = engine::CreateObject("outline", &transform());
    copy.transform().SetLocalScale({1, 1, 1});
    auto& text = copy.AddComponent<engine::WorldText>();
    if (main) {
      // Each copy gets its own clone, so a change to its material does not reach the main text.
      if (main->sharedMaterial()) text.SetSharedMaterial(std::make_shared<engine::Material>(*main->sharedMaterial()));
      text.SetSortingLayerName(main->sortingLayerName());
    }
    text.SetSortingOrder(correctionValue + 401);
  }
}

void TextOutline::LateUpdate() {
  if (isDead) return;
  engine::Camera* cam = engine::Camera::main();
  engine::WorldText* main = textMesh.get();
  if (!cam || !main) return;
  Vector3 screen = cam->WorldToScreenPoint(transform().position());
  // Squaring makes the outline fade faster than the text, hiding the overlapping copies: at alpha
  // 0.5 it has 0.25.
  outlineColor.a = main->color().a * main->color().a;
  float thickness = pixelSize;
  if (resolutionDependant && (engine::Screen::width() > doubleResolution || engine::Screen::height() > doubleResolution))
    thickness *= 2;
  int i = 0;
  for (engine::GameObject* child : gameObject().children()) {
    auto* text = child->GetComponent<engine::WorldText>();
    // Other children are skipped without advancing i, so they do not disturb which offset a copy
    // gets.
    if (!text || child->name() != "outline") continue;
    text->SetColor(outlineColor);
    text->SetText(main->text());
    text->SetAnchor(main->anchor());
    text->SetCharacterSize(main->characterSize());
    text->SetFont(main->font());
    text->SetFontSize(main->fontSize());
    const float* off = kOffsets[i % 8];
    // Offsetting in pixels and converting back at the same depth keeps the outline's width on
    // screen independent of camera zoom.
    child->transform().SetPosition(
        cam->ScreenToWorldPoint(Vector3(screen.x + off[0] * thickness, screen.y + off[1] * thickness, screen.z)));
    text->SetSortingLayerName(main->sortingLayerName());
    text->SetSortingOrder(correctionValue + 401);
    ++i;
  }
}

void TextOutline::Dead() {
  // Set first, so that a LateUpdate arriving before the destruction takes effect does nothing.
  isDead = true;
  // Removes every child, not just the outline copies.
  for (engine::GameObject* child : gameObject().children()) engine::Destroy(*child);
  engine::Destroy(*this);
}
