/*
 * Works out the strip's alpha anew on each update, about 0.75 while a popup or the tutorial's root
 * is active and 0 otherwise, and logs only when that state flips.
 */
#include "board/NotchHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"

void NotchHighlight::Update() {
  engine::ui::Image* strip = image.get();
  engine::GameObject* tuto = tutoObj.get();
  if (!strip || !tutoBackground || !tuto) return;
  const bool dim = isPopupActive || tuto->activeSelf();
  engine::Color c = strip->color();
  c.a = dim ? 191.f / 255.f : 0.f;
  strip->SetColor(c);
  if (dim != dimmed_) engine::Log::Info(dim ? "notch dimmed" : "notch clear");
  dimmed_ = dim;
}
