/*
 * Switches automatic play on and off with a button and shows the stages it goes through in a
 * label. BuildTemporaryScript makes the button, its caption and the label, and links them to the
 * script. A press flips the flag in EditorAutoModeControll, which other code shares, while Update
 * follows the stage list kept there.
 */
#include "play/TemporaryScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "play/EditorAutoMode.h"
#include "play/LogicManager.h"
#include "play/WaitUserInputLogic.h"

void TemporaryScript::Start() {
  // The list is static and outlives this object, so stages from an earlier run are dropped here,
  // and Count goes to 0 with it to stay in step.
  EditorAutoModeControll::TestStageList.clear();
  Count = 0;
  ShowLabel(false);
}

void TemporaryScript::Update() {
  const auto& list = EditorAutoModeControll::TestStageList;
  // Only the length is compared, which saves rebuilding the text each frame; replacing a stage
  // without changing the length does not refresh the label.
  if (static_cast<int>(list.size()) == Count) return;
  Count = static_cast<int>(list.size());
  std::string label = "Auto ";
  // Stages 3 and 7 give "Auto 3, 7".
  for (size_t i = 0; i < list.size(); ++i) label += (i ? ", " : "") + std::to_string(list[i]);
  if (engine::ui::Text* t = text.get()) t->SetText(label);
}

void TemporaryScript::OnClickAuto() {
  if (EditorAutoModeControll::_isAutoMode) {
    EditorAutoModeControll::_isAutoMode = false;
    ShowLabel(false);
    engine::Log::Info("auto mode off");
    return;
  }
  // The flag has to be on before the wait state is entered anew below, because that entry is what
  // leads to the first automatic move.
  EditorAutoModeControll::_isAutoMode = true;
  ShowLabel(true);
  engine::Log::Info("auto mode on");
  // A board already at rest gets its first move now rather than after the player's next one.
  if (LogicManager* lm = LogicManager::GetInstance(); lm && lm->GetStateName() == "WAITUSERINPUT")
    lm->Change<LogicStates::WaitUserInputLogic>();
}

void TemporaryScript::ShowLabel(bool on) {
  if (engine::ui::Text* t = text.get()) t->gameObject().SetActive(on);
}

TemporaryScript& BuildTemporaryScript(engine::GameObject& display) {
  using namespace engine;
  // Positions count from the display's lower left corner.
  auto place = [](GameObject& go, Vector2 pos, Vector2 size) {
    auto* rt = go.GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
  };
  GameObject& button = CreateUiObject("Auto", &display);
  place(button, {80, 290}, {120, 120});
  button.AddComponent<ui::Image>().SetSprite(Resources::LoadSprite("UI/Button_Round"));
  GameObject& caption = CreateUiObject("AutoCaption", &button);
  caption.GetComponent<RectTransform>()->SetSizeDelta({120, 60});
  auto& captionText = caption.AddComponent<ui::Text>();
  captionText.SetText("Auto");
  captionText.SetFontSize(34);
  captionText.SetAlignment(TextAnchor::MiddleCenter);
  // The caption lies over the button, so it must let the press through.
  captionText.SetRaycastTarget(false);

  GameObject& label = CreateUiObject("AutoLabel", &display);
  place(label, {320, 290}, {360, 70});
  auto& labelText = label.AddComponent<ui::Text>();
  labelText.SetText("Auto ");
  labelText.SetFontSize(44);
  labelText.SetAlignment(TextAnchor::MiddleLeft);
  labelText.SetRaycastTarget(false);
  labelText.gameObject().AddComponent<Outline>().SetEffectDistance({2, -2});

  auto& script = button.AddComponent<TemporaryScript>();
  script.text = Ref<ui::Text>(&labelText);
  Ref<TemporaryScript> self(&script);
  // The handler holds a Ref and tests it, so a press does nothing once the script is gone.
  button.AddComponent<ui::Button>().onClick.Add(button, [self] {
    if (TemporaryScript* s = self.get()) s->OnClickAuto();
  });
  return script;
}
