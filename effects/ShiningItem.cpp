/*
 * Drives a shine by writing a width and a progress value into the materials of a sprite, an image
 * or both. StartShine finds the targets and starts Sweep, which opens the band, advances it each
 * frame and closes it after a pause.
 */
#include "effects/ShiningItem.h"

#include "engine/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void ShiningItem::FindTargets() {
  // A reference that is already set is kept; only an empty one is looked up on this object.
  if (!sr) sr = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  if (!image) image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
}

void ShiningItem::Start() { FindTargets(); }

// Sweep calls this afresh after every wait instead of holding raw pointers, so a renderer or
// material that has gone in between is left out.
ShiningItem::MaterialList ShiningItem::Materials() const {
  MaterialList out;
  if (engine::SpriteRenderer* r = sr.get())
    if (r->sharedMaterial()) out.list[out.count++] = r->sharedMaterial().get();
  if (image && imageMaterial) out.list[out.count++] = imageMaterial.get();
  return out;
}

void ShiningItem::StartShine() {
  // Repeated here because StartShine may be called before Start has run.
  FindTargets();
  engine::Log::Once("shine:" + gameObject().name(), engine::LogLevel::Info, "shine on " + gameObject().name());
  StartSequence(Sweep());   // a second call runs a second sweep alongside
}

engine::Sequence ShiningItem::Sweep() {
  float elapsed = 0;
  // Scales elapsed time to 0..1: a shiningTime of 2 gives 0.5, so one second in is halfway. Zero
  // or less uses 1, avoiding a division by zero.
  float speed = shiningTime > 0 ? 1 / shiningTime : 1;
  for (engine::Material* m : Materials()) m->SetFloat("_Width", width);
  while (elapsed <= shiningTime) {
    elapsed += engine::Time::deltaTime();
    for (engine::Material* m : Materials()) m->SetFloat("_TimeController", engine::Mathf::Lerp(0, 1, elapsed * speed));
    co_await engine::NextFrame{};
  }
  co_await engine::WaitSeconds{1};
  for (engine::Material* m : Materials()) m->SetFloat("_Width", 0);
}

void ShiningItem::OnDestroy() {
  // The materials are shared: leave them clean for the next user.
  for (engine::Material* m : Materials()) {
    m->SetFloat("_Width", 0.2f);
    m->SetFloat("_TimeController", 0);
  }
}
