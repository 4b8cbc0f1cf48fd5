#pragma once
// One breakable part of a big object; present while its object is active.
#include "core/EColor.h"
#include "core/EDirection.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class BigObjectSub : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> subRenderer;
  engine::Ref<engine::Animator> animator;
  EColor Color = EColor::NONE;
  engine::Vector2Int Matrix{0, 0};   // relative to the object's left-top cell
  EDirection Direction = EDirection::NONE;   // the side of its cell it faces
  bool Damaged = false;

  void SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* r = subRenderer.get()) r->SetSprite(std::move(sprite));
  }
  // The break: its animation ends by taking the part away; without one it goes at once.
  void Break() {
    Damaged = true;
    if (auto* a = animator.get()) a->SetTrigger("Damage");
    else gameObject().SetActive(false);
  }
};
