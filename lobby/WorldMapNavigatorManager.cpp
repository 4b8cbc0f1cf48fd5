/*
 * Fills the theme list with one entry per theme, stacks the entries upward and sizes the scroll
 * content from their count; a button press then plays the slide animation. Init reuses the
 * children the content already has and copies the template for the rest, so a repeated call
 * refreshes the entries instead of adding a second set. The references to the content, the map and
 * the template must be set before Init runs.
 */
#include "lobby/WorldMapNavigatorManager.h"

#include <string>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/DynamicWorldMap.h"
#include "lobby/WorldMapNavigator.h"

using namespace engine;

void WorldMapNavigatorManager::Init() {
  if (viewPort.get() && scrollRect.get()) scrollRect->SetContent(viewPort.get());
  RectTransform* content = viewPort.get();
  if (dynamicWorldMap.get() && content) {
    const int count = dynamicWorldMap->GetWorldMapThemeCount();
    for (int i = 0; i < count; ++i) {
      GameObject* entry = nullptr;
      if (i < content->transform().childCount())
        entry = &content->transform().GetChild(i)->gameObject();
      else
        entry = Instantiate(worldMapNavigatorMaster, &content->transform(), true);
      // When no copy can be made the loop ends here, and the entries placed so far stay in use.
      if (!entry) break;
      entry->SetName("WorldMapTheme_" + std::to_string(i));
      if (auto* nav = entry->GetComponent<WorldMapNavigator>()) {
        if (!nav->dynamicWorldMap.get()) nav->dynamicWorldMap = dynamicWorldMap;
        nav->SetWorldThemeNumber(i, GetWorldMapThemeSprite(i));
      }
      auto* rt = entry->GetComponent<RectTransform>();
      const float h = rt ? rt->size().y : 0.f;
      // With entries 120 high, a spacing of 10 and a bottom padding of 10, entry 0 lies at y 10
      // and entry 2 at 130 * 2 + 10 = 270.
      entry->transform().SetLocalPosition({0, (h + float(YSpasing)) * float(i) + float(YPadding_Bottom), 0});
      entry->SetActive(true);
    }
  }
  if (content && content->transform().childCount() > 0) {
    auto* first = content->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    const float h = first ? first->size().y : 0.f;
    const int n = content->transform().childCount();
    content->SetSizeDelta({content->size().x, (h + float(YSpasing)) * float(n) - float(YSpasing)});
  }
}

std::shared_ptr<const Sprite> WorldMapNavigatorManager::GetWorldMapThemeSprite(int num) const {
  if (num >= 0 && num < int(worldMapThemeSprites.size())) return worldMapThemeSprites[size_t(num)];
  return nullptr;
}

void WorldMapNavigatorManager::AnimatorValueChange() {
  if (ClickDelay > 0) return;
  if (Animator* a = animator.get()) a->SetTrigger("Click");
  if (SoundManager* sound = SoundManager::GetInstance()) {
    sound->Play(sound->ButtonPush);
    sound->Play(sound->Popup);
  }
  StartSequence(AnimatorValueDelay());
}

Sequence WorldMapNavigatorManager::AnimatorValueDelay() {
  while (ClickDelay > 0) {
    ClickDelay -= Time::deltaTime();
    co_await EndOfFrame{};
  }
}
